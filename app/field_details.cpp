// field_details.cpp - the Field Details window: the inputs and every field element of the main
// window's last successful calculation, their annual change, the grid angles, the warnings and
// the declination diagram.
#include "field_details.h"

#include "bearing_converter.h"

#include "date_year.h"
#include "declination_diagram.h"
#include "elements_call.h"
#include "elements_text.h"
#include "field_model_choice.h"
#include "format_float.h"
#include "full_model_choice.h"
#include "model_open.h"
#include "platform/handler_guard.h"
#include "platform/messages.h"
#include "platform/program_settings.h"
#include "program_path.h"
#include "real48.h"
#include "result_text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

const QString kWarningStyle =
    QStringLiteral("QLabel { color: #a00000; background: #fff2b0; font-weight: bold; }");

// A position as the main window takes it: whole degrees, minutes with three decimals, the side.
std::string PositionText(long double degrees, const char* positive, const char* negative) {
    const long double magnitude = std::fabs(degrees);
    const long double whole = std::floor(magnitude);
    const char point = norvane::ProgramSettings().DecimalSeparator;
    return norvane::FormatFloat("0", whole, point) + "\u00b0" +
           norvane::FormatFloat("00.000", (magnitude - whole) * 60, point) + "\u2032 " +
           (degrees < 0 ? negative : positive);
}

QString FileName(const TModelArg& model) {
    return QFileInfo(QString::fromLocal8Bit(model.Text, static_cast<int>(strnlen(model.Text, 255))))
        .fileName();
}

} // namespace

TFieldDetails::TFieldDetails(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FieldDetails"));
    setWindowTitle(QStringLiteral("Field Details"));
    setSizeGripEnabled(true);

    Values = new QWidget(this);
    Grid = new QGridLayout(Values);
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->setHorizontalSpacing(12);
    Grid->setVerticalSpacing(2);
    Diagram = new norvane::TDeclinationDiagram(this);
    Bearings = new norvane::TBearingConverter(this);

    ModelChoice = new QComboBox(this);
    ModelChoice->setObjectName(QStringLiteral("ModelChoice"));
    ModelChoice->addItem(QStringLiteral("As the main window"));
    for (const std::string& name : norvane::ShippedFullModels(norvane::ProgramDirectory()))
        ModelChoice->addItem(QString::fromStdString(name));
    auto* modelLabel = new QLabel(QStringLiteral("&Model:"), this);
    modelLabel->setBuddy(ModelChoice);

    CopyButton = new QPushButton(QStringLiteral("&Copy"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    SaveButton = new QPushButton(QStringLiteral("&Save Diagram\u2026"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);

    FieldsNote = new QLabel(
        QStringLiteral("The main window's fields have changed since this calculation; press Go! "
                       "to update."),
        this);
    FieldsNote->setObjectName(QStringLiteral("FieldsNote"));
    FieldsNote->setWordWrap(true);
    FieldsNote->setStyleSheet(kWarningStyle);
    FieldsNote->hide();

    auto* content = new QHBoxLayout;
    content->addWidget(Values, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(Diagram, 1);
    right->addWidget(Bearings);
    content->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyButton);
    buttons->addWidget(SaveButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* choice = new QHBoxLayout;
    choice->addWidget(modelLabel);
    choice->addWidget(ModelChoice);
    choice->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(FieldsNote);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);

    norvane::ConnectHandler(ModelChoice, &QComboBox::currentIndexChanged, this,
                            &TFieldDetails::ModelChoiceChange);
    norvane::ConnectHandler(CopyButton, &QPushButton::clicked, this,
                            &TFieldDetails::CopyButtonClick);
    norvane::ConnectHandler(SaveButton, &QPushButton::clicked, this,
                            &TFieldDetails::SaveButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(780, 540);
}

void TFieldDetails::AddLine(const QString& caption, const QString& value, bool heading,
                            bool warning) {
    const int row = Grid->rowCount();
    auto* captionLabel = new QLabel(caption, Values);
    if (heading) {
        QFont bold = captionLabel->font();
        bold.setBold(true);
        captionLabel->setFont(bold);
        if (row > 0)
            captionLabel->setContentsMargins(0, 6, 0, 0);
        Grid->addWidget(captionLabel, row, 0, 1, 2);
        return;
    }
    captionLabel->setContentsMargins(10, 0, 0, 0);
    auto* valueLabel = new QLabel(value, Values);
    valueLabel->setObjectName(QStringLiteral("Value: ") + caption);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (warning)
        valueLabel->setStyleSheet(kWarningStyle);
    Grid->addWidget(captionLabel, row, 0);
    Grid->addWidget(valueLabel, row, 1);
}

void TFieldDetails::UseModelChoice(norvane::TFieldModelChoice* choice) {
    if (choice == nullptr || Choice != nullptr)
        return;
    Choice = choice;
    const auto follow = [this] {
        const int index = Choice->File().empty()
                              ? 0
                              : ModelChoice->findText(QString::fromStdString(Choice->File()));
        if (index < 0 || index == ModelChoice->currentIndex())
            return;
        {
            const QSignalBlocker quiet(ModelChoice);
            ModelChoice->setCurrentIndex(index);
        }
        if (isVisible() && !Show())
            BackToTables();
    };
    connect(Choice, &norvane::TFieldModelChoice::changed, this, follow);
    follow();
}

void TFieldDetails::BackToTables() {
    {
        const QSignalBlocker quiet(ModelChoice);
        ModelChoice->setCurrentIndex(0);
    }
    if (Choice)
        Choice->Choose({});
}

bool TFieldDetails::Prepare(const TCalculation& c) {
    Calculation = c;
    bool shown = Show();
    if (!shown && ModelChoice->currentIndex() != 0) {
        // The full model chosen before cannot show this calculation: the main window's model can.
        BackToTables();
        shown = Show();
    }
    if (shown)
        ShowFieldsChanged(false);
    return shown;
}

void TFieldDetails::ShowFieldsChanged(bool changed) {
    FieldsNote->setVisible(changed);
}

void TFieldDetails::ModelChoiceChange(QObject*) {
    if (!Show() && ModelChoice->currentIndex() != 0) {
        BackToTables(); // back to the main window's model
        Show();
        return;
    }
    if (Choice)
        Choice->Choose(ModelChoice->currentIndex() == 0 ? std::string()
                                                        : ModelChoice->currentText().toStdString());
}

bool TFieldDetails::Show() {
    const TCalculation& c = Calculation;
    const norvane::RegionalSettings& settings = norvane::ProgramSettings();
    const norvane::CallArgs& a = c.Args;
    const norvane::ElementsOutcome outcome = norvane::CompleteElements(
        c.Record, a, settings, QDate::currentDate().year(), [](const norvane::CallArgs& later) {
            return ZELKORC(later.Date, later.Latitude, later.Longitude, later.Elevation,
                           later.Model);
        });
    if (!outcome.Elements) {
        const char* message = norvane::StatusMessage(outcome.Status);
        norvane::ShowErrorMessage(QString::fromLatin1(message ? message : "Data error"));
        return false;
    }

    while (QLayoutItem* item = Grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto u = [](const std::string& s) { return QString::fromStdString(s); };
    const char point_ = settings.DecimalSeparator;
    std::vector<norvane::ElementLine> inputs = {
        {"Inputs", "", false},
        {"Date", norvane::TextOf(a.Date), false},
        {"Latitude", PositionText(norvane::Widen(a.Latitude), "N", "S"), false},
        {"Longitude", PositionText(norvane::Widen(a.Longitude), "E", "W"), false},
        {"Elevation", norvane::FormatFloat("0", norvane::Widen(a.Elevation), point_) + " km",
         false},
        {"Model file", FileName(a.Model).toStdString(), false},
    };
    std::vector<norvane::ElementLine> lines = norvane::ElementsLines(*outcome.Elements, point_);
    double declination = outcome.Elements->D, convergence = outcome.Elements->Convergence;
    double horizontal = outcome.Elements->H;
    std::optional<double> sigmaDeclination;
    bool hasSigma = false;
    if (ModelChoice->currentIndex() > 0) {
        // The same point from an official file at its full degree, on WGS84, at the exact
        // decimal year of the date.
        const std::string file = ModelChoice->currentText().toStdString();
        try {
            auto& model = FullModels[file];
            if (!model)
                model = norvane::fullmodel::OpenFieldModel(norvane::ProgramDirectory() + file);
            const auto year = norvane::fullmodel::YearOfDateText(norvane::TextOf(a.Date), settings,
                                                                 QDate::currentDate().year());
            if (!year)
                throw std::runtime_error("Data error");
            const norvane::fullmodel::FieldEvaluator evaluator(model);
            const norvane::fullmodel::FullResult full = norvane::fullmodel::Evaluate(
                evaluator, {static_cast<double>(norvane::Widen(a.Latitude)),
                            static_cast<double>(norvane::Widen(a.Longitude)),
                            static_cast<double>(norvane::Widen(a.Elevation)) * 1000.0, *year});
            lines = norvane::FullModelLines(full, point_);
            declination = full.Elements.D;
            convergence = full.Elements.Convergence;
            hasSigma = full.Sigma.has_value();
            horizontal = full.Elements.H;
            if (full.Sigma)
                sigmaDeclination = full.Sigma->D;
            // The file the values come from, and the model it holds.
            inputs.back().Value = file;
            inputs.push_back({"Full model", norvane::FullModelCaption(*model), false});
        } catch (const std::exception& e) {
            FullModels.erase(file);
            norvane::ShowErrorMessage(QString::fromStdString(e.what()));
            return false;
        }
    }
    // A saved diagram says where, when and by which model it holds.
    const auto input = [&](const char* caption) {
        for (const norvane::ElementLine& line : inputs)
            if (line.Caption == caption)
                return u(line.Value);
        return QString();
    };
    DiagramTitle = {
        QStringLiteral("Declination diagram, %1, %2").arg(input("Latitude"), input("Longitude")),
        QStringLiteral("%1, elevation %2, %3")
            .arg(input("Date"), input("Elevation"),
                 input("Full model").isEmpty() ? input("Model file") : input("Full model"))};
    lines.insert(lines.begin(), inputs.begin(), inputs.end());
    // Copy takes the listing norvane-calc writes; the window says too that a model without an
    // error model gives no sigma, under the seven where one would give each its sigma.
    Copied = u(norvane::LinesText(lines));
    if (!hasSigma)
        norvane::AddNoSigmaLine(lines);
    for (const norvane::ElementLine& line : lines)
        AddLine(u(line.Caption), u(line.Value), line.Value.empty(), line.Warning);
    Diagram->SetAngles(declination, convergence);
    Bearings->SetAngles({declination, convergence, sigmaDeclination, horizontal});
    return true;
}

QString TFieldDetails::Text() const {
    return Copied;
}

QLabel* TFieldDetails::ValueLabel(const QString& caption) const {
    return Values->findChild<QLabel*>(QStringLiteral("Value: ") + caption);
}

void TFieldDetails::CopyButtonClick(QObject*) {
    QApplication::clipboard()->setText(Text());
}

void TFieldDetails::SaveButtonClick(QObject*) {
    QFileDialog dialog(this, QStringLiteral("Save Diagram"));
    dialog.setObjectName(QStringLiteral("SaveDiagramDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const norvane::DiagramType& type : norvane::DiagramTypes())
        filters << type.Filter;
    dialog.setNameFilters(filters);
    if (!LastFolder.isEmpty())
        dialog.setDirectory(LastFolder);
    dialog.selectFile(QStringLiteral("declination.png"));
    // The width in pixels, below the dialog's own rows; the height follows the diagram's shape.
    auto* widthLabel = new QLabel(QStringLiteral("&Width (pixels):"), &dialog);
    auto* width = new QSpinBox(&dialog);
    width->setObjectName(QStringLiteral("DiagramWidth"));
    width->setRange(16, 16384);
    width->setValue(DiagramPixelWidth());
    widthLabel->setBuddy(width);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(widthLabel, row, 0);
        grid->addWidget(width, row, 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    LastFolder = QFileInfo(path).absolutePath();
    const norvane::DiagramSave save =
        SaveDiagram(path, dialog.selectedNameFilter(), width->value());
    if (!save.Written)
        norvane::ShowErrorMessage(QStringLiteral("Cannot write ") + save.Path +
                                  QStringLiteral(": ") + save.Error);
}

int TFieldDetails::DiagramPixelWidth() const {
    const QSize size = Diagram->size().expandedTo(Diagram->sizeHint());
    return static_cast<int>(std::lround(size.width() * Diagram->devicePixelRatioF()));
}

norvane::DiagramSave TFieldDetails::SaveDiagram(const QString& path, const QString& chosenFilter,
                                                int width) const {
    const QSize size = Diagram->size().expandedTo(Diagram->sizeHint());
    const norvane::DiagramGeometry shown = Diagram->GeometryAt(size);
    return norvane::SaveDiagramFile(path, chosenFilter, shown.Declination, shown.Convergence, size,
                                    Diagram->font(), width > 0 ? width : DiagramPixelWidth(),
                                    DiagramTitle);
}
