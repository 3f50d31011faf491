// zelkori1.cpp - the main window TForm1: layout, start-up, input check, calculation and display.
#include "zelkori1.h"

#include "field_model_choice.h"

#include "manual_window.h"
#include "zelkor_status.h"

#include "call_args.h"
#include "date_text.h"
#include "format_float.h"
#include "model_path.h"
#include "number_text.h"
#include "platform/date_format.h"
#include "platform/focus.h"
#include "platform/framed_value.h"
#include "platform/group_box_style.h"
#include "platform/handler_guard.h"
#include "platform/mask_edit.h"
#include "platform/messages.h"
#include "platform/program_settings.h"
#include "platform/window_placement.h"
#include "platform/window_setup.h"
#include "position_text.h"
#include "program_path.h"
#include "real48.h"
#include "result_text.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

TForm1* Form1 = nullptr;
std::uint16_t ModelYear = 0;
Real48 Latitude = {};
Real48 Longitude = {};
TDateArg DateArg = {};
TModelArg ModelArg = {};
TFieldResult FieldRes = {};

namespace {

using norvane::Store;
using norvane::Widen;

const QString kInvalidInput = QStringLiteral("Value or format invalid");

std::string Std(const QString& text) {
    return text.toStdString();
}

QString Pattern(const char* pattern, long double value) {
    return QString::fromStdString(
        norvane::FormatFloat(pattern, value, norvane::ProgramSettings().DecimalSeparator));
}

// A label sizes itself to its caption, as the designer's labels do.
void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}

// A result value in its frame: its digits on the designed baseline, 8 pixels from the frame's left
// edge, whatever the ascent and descent of the font at hand (the designed label's top, 16, plus
// the 12-pixel ascent of the designed 13-pixel font); a value too wide for the frame moves left
// or gets a smaller size.
constexpr int kResultLeft = 8;
constexpr int kResultBaseline = 16 + 12;

void SetResultText(QLabel* label, const QString& text) {
    norvane::SetFramedText(label, text, label->parentWidget()->font(), kResultLeft,
                           kResultBaseline);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    SetCaption(label, caption);
    return label;
}

norvane::TMaskEdit* MakeMaskEdit(QWidget* parent, const char* name, const QString& mask,
                                 QRect geometry) {
    auto* edit = new norvane::TMaskEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMask(mask, QLatin1Char(norvane::ProgramSettings().DateSeparator));
    edit->setGeometry(geometry);
    return edit;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    norvane::UseClassicFrame(box);
    box->setGeometry(geometry);
    return box;
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry, bool checked) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Wide enough for indicator and caption in the font at hand.
    geometry.setWidth(std::max(geometry.width(), button->sizeHint().width()));
    button->setGeometry(geometry);
    button->setChecked(checked);
    return button;
}

// Runs one step of the input check: a conversion that fails counts as a failed step.
template <class Step> bool Passes(Step&& step) {
    try {
        return step();
    } catch (...) {
        return false;
    }
}

// The steps of the input check. Each runs under its own guard: a conversion that fails counts as
// a failed step. Every value is held as a Real48 between operations.

// The date field reads as a date by the program's short date format.
bool DatePasses(const norvane::TMaskEdit* field) {
    const auto& settings = norvane::ProgramSettings();
    return Passes([&] {
        return norvane::ReadDate(Std(field->Text()), settings.ShortDateFormat,
                                 settings.DateSeparator, QDate::currentDate().year())
            .has_value();
    });
}

// value := the degree field as a whole number; it must not exceed limit.
bool DegreesPass(Real48& value, const norvane::TMaskEdit* field, long double limit) {
    return Passes([&] {
        value = Store(norvane::ReadFieldWhole(Std(field->Text())));
        return Widen(value) <= limit;
    });
}

// value := the degrees plus the minutes field / 60; the minutes must lie from 0 to 60, the sum
// must not exceed limit.
bool MinutesPass(Real48& value, const norvane::TMaskEdit* minutesField,
                 const norvane::TMaskEdit* degreesField, long double limit) {
    return Passes([&] {
        const long double minutes = norvane::ReadFieldDecimal(
            Std(minutesField->Text()), norvane::ProgramSettings().DecimalSeparator);
        const auto sum = norvane::DegreesPlusMinutes(
            norvane::ReadFieldWhole(Std(degreesField->Text())), minutes);
        if (!sum) {
            return false;
        }
        value = *sum;
        return Widen(value) <= limit;
    });
}

} // namespace

std::array<QString, 7> ResultTexts(const TFieldResult& result, char decimalSeparator) {
    const auto component = [decimalSeparator](const Real48& value) {
        return QString::fromStdString(norvane::ComponentText(Widen(value), decimalSeparator));
    };
    return {
        QString::fromStdString(norvane::VariationText(Widen(result.Variation), decimalSeparator)),
        component(result.BR),
        component(result.BTheta),
        component(result.BPhi),
        component(result.BX),
        component(result.BY),
        component(result.BZ)};
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    FieldModel = new norvane::TFieldModelChoice(this);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Norvane"));
    setFont(norvane::DesignedFont());
    BuildLayout();
    BuildMenu();
}

void TForm1::BuildLayout() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    Label16 = MakeLabel(client, "Label16", QStringLiteral("MODEL"), {344, 0, 49, 16});
    Label1 = MakeLabel(client, "Label1", QStringLiteral("Date......"), {8, 24, 54, 16});
    const bool yearFirst = norvane::IsYearFirst(norvane::ProgramSettings().ShortDateFormat);
    MaskEdit2 = MakeMaskEdit(client, "MaskEdit2",
                             yearFirst ? QStringLiteral("9999/99/99;1;_")
                                       : QStringLiteral("99/99/9999;1;_"),
                             {64, 16, 89, 24});
    MaskEdit2->SetText(QStringLiteral("  /  /    "));
    Label2 = MakeLabel(client, "Label2", QStringLiteral("Type......"), {224, 24, 56, 16});
    ComboBox1 = new QComboBox(client);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->addItems({QStringLiteral("IGRF"), QStringLiteral("WMM")});
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setGeometry(280, 16, 89, 24);
    Label3 = MakeLabel(client, "Label3", QStringLiteral("Year......"), {376, 24, 55, 16});
    MaskEdit1 = MakeMaskEdit(client, "MaskEdit1", QStringLiteral("9999;0;_"), {432, 16, 41, 24});

    GroupBox1 = MakeGroupBox(client, "GroupBox1", QStringLiteral("Latitude"), {8, 56, 169, 64});
    MaskEdit3 = MakeMaskEdit(GroupBox1, "MaskEdit3", QStringLiteral("99;0;_"), {8, 24, 32, 24});
    Label4 = MakeLabel(GroupBox1, "Label4", QStringLiteral("\u00b0 "), {44, 23, 8, 15});
    MaskEdit4 =
        MakeMaskEdit(GroupBox1, "MaskEdit4", QStringLiteral("cccccc;0;_"), {57, 24, 64, 24});
    Label5 = MakeLabel(GroupBox1, "Label5", QStringLiteral("' "), {124, 24, 8, 12});
    RadioButton1 =
        MakeRadioButton(GroupBox1, "RadioButton1", QStringLiteral("N"), {133, 17, 29, 17}, true);
    RadioButton2 =
        MakeRadioButton(GroupBox1, "RadioButton2", QStringLiteral("S"), {133, 38, 30, 17}, false);

    GroupBox2 = MakeGroupBox(client, "GroupBox2", QStringLiteral("Longitude"), {192, 56, 169, 64});
    MaskEdit5 = MakeMaskEdit(GroupBox2, "MaskEdit5", QStringLiteral("999;0;_"), {8, 24, 32, 24});
    Label6 = MakeLabel(GroupBox2, "Label6", QStringLiteral("\u00b0 "), {44, 23, 8, 15});
    MaskEdit6 =
        MakeMaskEdit(GroupBox2, "MaskEdit6", QStringLiteral("cccccc;0;_"), {57, 24, 64, 24});
    Label7 = MakeLabel(GroupBox2, "Label7", QStringLiteral("' "), {124, 24, 8, 12});
    RadioButton3 =
        MakeRadioButton(GroupBox2, "RadioButton3", QStringLiteral("E"), {133, 17, 29, 17}, true);
    RadioButton4 =
        MakeRadioButton(GroupBox2, "RadioButton4", QStringLiteral("W"), {133, 38, 30, 17}, false);

    GroupBox3 = MakeGroupBox(client, "GroupBox3", QStringLiteral("Elevation"), {376, 56, 105, 64});
    MaskEdit7 = MakeMaskEdit(GroupBox3, "MaskEdit7", QStringLiteral("999;0;_"), {8, 24, 41, 24});
    Label8 = MakeLabel(GroupBox3, "Label8", QStringLiteral("Km. "), {59, 30, 29, 16});

    Button1 = new QPushButton(QStringLiteral("Go!"), client);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(192, 136, 89, 33);

    struct ResultBox {
        QGroupBox*& Box;
        QLabel*& Label;
        const char* BoxName;
        const char* LabelName;
        const char* Caption;
        QPoint At;
    };
    const ResultBox results[] = {
        {GroupBox4, Label9, "GroupBox4", "Label9", "Variation", {40, 176}},
        {GroupBox5, Label10, "GroupBox5", "Label10", "B_r", {152, 176}},
        {GroupBox6, Label11, "GroupBox6", "Label11", "BTheta", {248, 176}},
        {GroupBox7, Label12, "GroupBox7", "Label12", "B_Phi", {344, 176}},
        {GroupBox8, Label13, "GroupBox8", "Label13", "Bx", {152, 216}},
        {GroupBox9, Label14, "GroupBox9", "Label14", "By", {248, 216}},
        {GroupBox10, Label15, "GroupBox10", "Label15", "Bz", {344, 216}},
    };
    for (const ResultBox& r : results) {
        r.Box = MakeGroupBox(client, r.BoxName, QLatin1String(r.Caption), {r.At, QSize(73, 34)});
        r.Label = MakeLabel(r.Box, r.LabelName, QString(13, QLatin1Char(' ')), {8, 16, 52, 16});
        SetResultText(r.Label, r.Label->text());
    }

    // Tab order: the form's controls in the designed order, each group box's controls within it.
    QWidget* const tabOrder[] = {MaskEdit2,    ComboBox1,    MaskEdit1, MaskEdit3, MaskEdit4,
                                 RadioButton1, RadioButton2, MaskEdit5, MaskEdit6, RadioButton3,
                                 RadioButton4, MaskEdit7,    Button1};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    norvane::ConnectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    MaskEdit1->OnChange = norvane::GuardedHandler(this, &TForm1::MaskEdit1Change);

    // An open Field Details says when the fields no longer hold the calculation it shows.
    for (norvane::TMaskEdit* edit :
         {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4, MaskEdit5, MaskEdit6, MaskEdit7})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::FieldsEdited);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::FieldsEdited);
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        connect(button, &QRadioButton::toggled, this, &TForm1::FieldsEdited);
}

QStringList TForm1::FieldsState() const {
    QStringList state;
    for (const norvane::TMaskEdit* edit :
         {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4, MaskEdit5, MaskEdit6, MaskEdit7})
        state << edit->Text();
    state << ComboBox1->currentText();
    for (const QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        state << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return state;
}

void TForm1::FieldsEdited() {
    if (FieldDetails != nullptr)
        FieldDetails->ShowFieldsChanged(!DetailsCurrent || FieldsState() != CalculatedFields);
}

void TForm1::BuildMenu() {
    File1 = menuBar()->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    SeeMap1 = File1->addAction(QStringLiteral("See &Map"));
    SeeMap1->setObjectName(QStringLiteral("SeeMap1"));
    FieldDetails1 = File1->addAction(QStringLiteral("Field &Details\u2026"));
    FieldDetails1->setObjectName(QStringLiteral("FieldDetails1"));
    FieldDetails1->setEnabled(false);
    Exit1 = File1->addAction(QStringLiteral("E&xit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    About1 = Help1->addAction(QStringLiteral("&About"));
    About1->setObjectName(QStringLiteral("About1"));
    norvane::AddHelpContents(Help1, About1, this); // Help, Contents (F1): the manual

    norvane::ConnectHandler(SeeMap1, &QAction::triggered, this, &TForm1::SeeMap1Click);
    norvane::ConnectHandler(FieldDetails1, &QAction::triggered, this, &TForm1::FieldDetails1Click);
    norvane::ConnectHandler(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    norvane::ConnectHandler(About1, &QAction::triggered, this, &TForm1::About1Click);
}

void TForm1::SetClientSize(int width, int height) {
    resize(width, height + menuBar()->sizeHint().height());
    norvane::CentreOnScreen(this);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    norvane::RunHandler([this] { FormShow(this); });
}

void TForm1::FormCreate(QObject*) {
    SetClientSize(GroupBox3->x() + GroupBox3->width() + 10,
                  GroupBox10->y() + GroupBox10->height() + 10);
    ChgDateFmt();
    const auto& settings = norvane::ProgramSettings();
    const QDate today = QDate::currentDate();
    MaskEdit2->SetText(
        QString::fromStdString(norvane::FormatDate(settings.ShortDateFormat, settings.DateSeparator,
                                                   today.year(), today.month(), today.day())));
    ModelYear = static_cast<std::uint16_t>(today.year());
    MaskEdit1->SetText(QString::number(ModelYear));
    MaskEdit3->SetText(QStringLiteral("00"));
    MaskEdit4->SetText(Pattern("000.000", 0));
    MaskEdit5->SetText(QStringLiteral("000"));
    MaskEdit6->SetText(MaskEdit4->Text());
    MaskEdit7->SetText(QStringLiteral("000"));
    ComboBox1->setCurrentIndex(0);
}

void TForm1::FormShow(QObject*) {
    MaskEdit3->setFocus(Qt::OtherFocusReason);
}

void TForm1::ChgDateFmt() {
    norvane::NormaliseProgramShortDateFormat();
}

void TForm1::MaskEdit1Change(QObject*) {
    MaskEdit1->OnChange = nullptr;
    try {
        ModelYear = static_cast<std::uint16_t>(norvane::ReadFieldWhole(Std(MaskEdit1->Text())));
        if (ModelYear >= 1000) {
            ModelYear = static_cast<std::uint16_t>(ModelYear / 5 * 5);
            MaskEdit1->SetText(QString::number(ModelYear));
            norvane::FocusControl(Button1);
        }
    } catch (...) {
        // A year still being typed, or the focus move before the window is shown: nothing to do.
    }
    MaskEdit1->OnChange = norvane::GuardedHandler(this, &TForm1::MaskEdit1Change);
}

bool TForm1::Controlls() {
    auto fail = [](QWidget* field) {
        field->setFocus(Qt::OtherFocusReason);
        norvane::ShowErrorMessage(kInvalidInput);
        return false;
    };
    if (!DatePasses(MaskEdit2)) {
        return fail(MaskEdit2);
    }
    if (!DegreesPass(Latitude, MaskEdit3, 90)) {
        return fail(MaskEdit3);
    }
    if (!MinutesPass(Latitude, MaskEdit4, MaskEdit3, 90)) {
        return fail(MaskEdit4);
    }
    if (!DegreesPass(Longitude, MaskEdit5, 180)) {
        return fail(MaskEdit5);
    }
    if (!MinutesPass(Longitude, MaskEdit6, MaskEdit5, 180)) {
        return fail(MaskEdit6);
    }
    return true;
}

void TForm1::Button1Click(QObject*) {
    if (!Controlls()) {
        return;
    }
    if (RadioButton2->isChecked()) {
        Latitude = Store(-Widen(Latitude));
    }
    if (RadioButton4->isChecked()) {
        Longitude = Store(-Widen(Longitude));
    }
    FillCallArgs();
    // An elevation that is not a whole number ends the click here, with the general error report.
    const Real48 elevation = Store(norvane::ReadFieldWhole(Std(MaskEdit7->Text())));

    FieldRes = ZELKORC(DateArg, Latitude, Longitude, elevation, ModelArg);

    if (FieldRes.Status == norvane::kStatusOk) {
        ShowResult();
        LastCalculation = {{DateArg, Latitude, Longitude, elevation, ModelArg}, FieldRes};
        FieldDetails1->setEnabled(true);
        CalculatedFields = FieldsState();
        if (FieldDetails != nullptr && FieldDetails->isVisible()) {
            // The open window follows; when it cannot, it keeps what it showed, with the note.
            DetailsCurrent = FieldDetails->Prepare(LastCalculation);
            FieldsEdited();
        }
    } else if (const char* message = norvane::StatusMessage(FieldRes.Status)) {
        norvane::ShowErrorMessage(QString::fromLatin1(message));
    }
}

std::string TForm1::FillCallArgs() {
    const std::string path =
        norvane::ModelPath(norvane::ProgramDirectory(), Std(ComboBox1->currentText()),
                           Std(MaskEdit1->Text()))
            .substr(0, norvane::kMaxModelPath);
    ModelArg = norvane::CutModelArg(path);
    DateArg = norvane::CutDateArg(Std(MaskEdit2->Text()));
    return path;
}

void TForm1::ShowResult() {
    const std::array<QString, 7> texts =
        ResultTexts(FieldRes, norvane::ProgramSettings().DecimalSeparator);
    QLabel* const labels[] = {Label9, Label10, Label11, Label12, Label13, Label14, Label15};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SetResultText(labels[i], texts[i]);
    }
}

void TForm1::SeeMap1Click(QObject*) {
    if (Controlls()) {
        Form3->exec();
    }
}

void TForm1::FieldDetails1Click(QObject*) {
    if (FieldDetails == nullptr) {
        FieldDetails = new TFieldDetails(this);
        FieldDetails->setModal(false);
        FieldDetails->UseModelChoice(FieldModel);
        // A window of its own on the desktop, not one that goes with this one: minimised, it
        // leaves this window as it was (the main window still owns and destroys it).
        FieldDetails->winId();
        if (QWindow* handle = FieldDetails->windowHandle())
            handle->setTransientParent(nullptr);
    }
    DetailsCurrent = FieldDetails->Prepare(LastCalculation);
    if (!DetailsCurrent) {
        return;
    }
    FieldsEdited();
    if (!FieldDetails->isVisible())
        norvane::PlaceBeside(FieldDetails, this); // beside this window, never over it
    FieldDetails->show();
    FieldDetails->raise();
    FieldDetails->activateWindow();
}

void TForm1::Exit1Click(QObject*) {
    close();
}

void TForm1::About1Click(QObject*) {
    AboutBox->exec();
}
