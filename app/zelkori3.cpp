// zelkori3.cpp - the map window TForm3: layout, set-up, activation and the pointer readout.
#include "zelkori3.h"

#include "chart_view.h"
#include "field_model_choice.h"
#include "format_float.h"
#include "full_model_choice.h"
#include "full_model_overlay.h"
#include "group_thousands.h"
#include "manual_window.h"
#include "map_click.h"
#include "map_overlay.h"
#include "number_text.h"
#include "overlay_job.h"
#include "platform/date_format.h"
#include "platform/handler_guard.h"
#include "platform/image_control.h"
#include "platform/load_cursor.h"
#include "platform/mask_edit.h"
#include "platform/messages.h"
#include "platform/program_settings.h"
#include "platform/window_setup.h"
#include "program_path.h"
#include "real48.h"
#include "result_text.h"
#include "usable_cores.h"
#include "zelkor_status.h"
#include "zelkori1.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <thread>

TForm3* Form3 = nullptr;
Real48 MapTopMin = {};
Real48 MapBottomMin = {};
Real48 MapLatSpan = {};
Real48 MapLeftLon = {};
Real48 MapLonSpan = {};
std::string MapModelPath;

namespace {

using norvane::Store;
using norvane::Widen;

// The designed client area: the panel's 33 pixels over a 632 x 314 picture.
constexpr int kPanelHeight = 33;
constexpr int kDesignedClientWidth = 632;
constexpr int kDesignedClientHeight = kPanelHeight + 314;

// A non-negative value by pattern, in the regional number style (grouped integer digits).
QString Number(const char* pattern, long double value) {
    const auto& settings = norvane::ProgramSettings();
    return QString::fromStdString(
        norvane::GroupThousands(norvane::FormatFloat(pattern, value, settings.DecimalSeparator),
                                settings.DecimalSeparator, settings.ThousandSeparator));
}

// Whole degrees and minutes of an angle, without sign: "45° 54.000'".
QString DegreesAndMinutes(Real48 angle) {
    const long double v = Widen(angle);
    const long double whole = std::trunc(v);
    const long double minutes = std::fabs((v - whole) * 60);
    return Number("0", std::fabs(whole)) + QStringLiteral("\u00b0 ") + Number("0.000", minutes) +
           QLatin1Char('\'');
}

} // namespace

Real48 DegToMin(Real48 value) {
    return Store(Widen(value) * 60);
}

Real48 MinToDeg(Real48 value) {
    return Store(Widen(value) / 60);
}

TMapPosition PointerPosition(int X, int Y, int width, int height) {
    const Real48 latOffset = Store(Widen(MapLatSpan) * Y / height);
    const Real48 latMinutes = Store(Widen(MapTopMin) - Widen(latOffset));
    const Real48 lonOffset = Store(Widen(MapLonSpan) * X / width);
    return {MinToDeg(latMinutes), Store(Widen(MapLeftLon) + Widen(lonOffset))};
}

QString ReadoutLine(Real48 latitude, Real48 longitude, Real48 variation) {
    const long double declination = Widen(variation);
    return QStringLiteral("Lat. ") + DegreesAndMinutes(latitude) +
           (Widen(latitude) >= 0 ? QStringLiteral(" N") : QStringLiteral(" S")) +
           QStringLiteral("    Lon. ") + DegreesAndMinutes(longitude) +
           (Widen(longitude) >= 0 ? QStringLiteral(" E") : QStringLiteral(" W")) +
           QStringLiteral("    Var. ") + Number("0.0", std::fabs(declination)) +
           QStringLiteral("\u00b0 ") +
           (declination >= 0 ? QStringLiteral(" E") : QStringLiteral(" W"));
}

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    // The picture and the cursor live in the program's resources; registering them here also
    // holds when the windows are linked from a library.
    Q_INIT_RESOURCE(zelkori);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Norvane"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setFont(norvane::DesignedFont());
    BuildLayout();
}

TForm3::~TForm3() = default;

void TForm3::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Exit1 = File1->addAction(QStringLiteral("E&xit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    View1 = MainMenu1->addMenu(QStringLiteral("&View"));
    View1->setObjectName(QStringLiteral("View1"));
    IsogonicLines1 = View1->addAction(QStringLiteral("&Isogonic Lines"));
    IsogonicLines1->setObjectName(QStringLiteral("IsogonicLines1"));
    IsogonicLines1->setCheckable(true);
    AnnualChangeLines1 = View1->addAction(QStringLiteral("Annual &Change Lines"));
    AnnualChangeLines1->setObjectName(QStringLiteral("AnnualChangeLines1"));
    AnnualChangeLines1->setCheckable(true);
    LinesModel1 = View1->addMenu(QStringLiteral("Lines &Model"));
    LinesModel1->setObjectName(QStringLiteral("LinesModel1"));
    LinesModels = new QActionGroup(this);
    LinesModels->setExclusive(true);
    QAction* asMain = LinesModel1->addAction(QStringLiteral("As the &Main Window"));
    asMain->setData(QString());
    for (const std::string& name : norvane::ShippedFullModels(norvane::ProgramDirectory()))
        LinesModel1->addAction(QString::fromStdString(name))->setData(QString::fromStdString(name));
    for (QAction* action : LinesModel1->actions()) {
        action->setCheckable(true);
        LinesModels->addAction(action);
    }
    asMain->setChecked(true);
    // The choice Field Details shares: a change there checks its item here and redraws.
    if (Form1 != nullptr && Form1->FieldModel != nullptr)
        connect(Form1->FieldModel, &norvane::TFieldModelChoice::changed, this,
                [this] { norvane::RunHandler([this] { FieldModelChanged(); }); });
    View1->addSeparator();
    Legend1 = View1->addAction(QStringLiteral("&Legend"));
    Legend1->setObjectName(QStringLiteral("Legend1"));
    Legend1->setCheckable(true);
    Legend1->setChecked(true);
    layout->setMenuBar(MainMenu1);
    MainMenu1->installEventFilter(this);
    norvane::AddHelpKey(this); // F1: the manual

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFixedHeight(kPanelHeight);
    // A long readout is cut at the window's edge; it never widens the window.
    Panel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(Panel1);

    Image1 = new norvane::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetPictureFile(QStringLiteral(":/worldmap.bmp")); // decoded when first painted
    Image1->setMinimumSize(1, 1);
    layout->addWidget(Image1, 1);

    Overlay = new norvane::TMapOverlay(Image1);
    Overlay->hide();
    Charts = new norvane::TChartView(Image1, View1, File1, Exit1);
    Charts->SetOverlay(Overlay);
    new norvane::TMapClick(this); // a click opens Field Details for that point
    OverlayProgress = new QProgressBar(Image1);
    OverlayProgress->setObjectName(QStringLiteral("OverlayProgress"));
    OverlayProgress->setRange(0, 100);
    OverlayProgress->setFormat(QStringLiteral("Lines %p%"));
    QFont small = font();
    small.setPixelSize(10);
    OverlayProgress->setFont(small);
    OverlayProgress->setFixedSize(96, 15);
    OverlayProgress->setAttribute(Qt::WA_TransparentForMouseEvents);
    OverlayProgress->hide();
    Image1->installEventFilter(this);
    OverlayJob = new norvane::TOverlayJob(this);
    connect(OverlayJob, &norvane::TOverlayJob::progressed, OverlayProgress,
            &QProgressBar::setValue);
    connect(OverlayJob, &norvane::TOverlayJob::finished, this,
            [this](std::shared_ptr<const norvane::OverlayLayers> layers) {
                OverlayFinished(std::move(layers));
            });
    norvane::ConnectHandler(IsogonicLines1, &QAction::triggered, this,
                            &TForm3::IsogonicLines1Click);
    norvane::ConnectHandler(AnnualChangeLines1, &QAction::triggered, this,
                            &TForm3::AnnualChangeLines1Click);
    norvane::ConnectHandler(LinesModels, &QActionGroup::triggered, this, &TForm3::LinesModel1Click);
    norvane::ConnectHandler(Legend1, &QAction::triggered, this, &TForm3::Legend1Click);

    resize(kDesignedClientWidth, kDesignedClientHeight + MainMenu1->sizeHint().height());

    norvane::ConnectHandler(Exit1, &QAction::triggered, this, &TForm3::Exit1Click);
    connect(Image1, &norvane::TImage::MouseMoved, this, [this](int x, int y) {
        norvane::RunHandler(
            [this, x, y] { Image1MouseMove(Image1, QGuiApplication::keyboardModifiers(), x, y); });
    });
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Activation may come only after the window is on screen; the buffers must be ready for the
    // first movement in any case.
    norvane::RunHandler([this] { FormActivate(this); });
}

void TForm3::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        norvane::RunHandler([this] { FormActivate(this); });
    }
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    // A menu chosen by the keyboard leaves the focus on the menu bar, the map holding no other
    // control that takes it: Escape there, with no menu item highlighted, closes the map as it
    // does from anywhere else in the window.
    if (watched == MainMenu1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
        MainMenu1->activeAction() == nullptr) {
        reject();
        return true;
    }
    // The progress of the lines sits in the picture's top-right corner, never over the readout
    // however narrow the window.
    if (watched == Image1 && event->type() == QEvent::Resize)
        OverlayProgress->move(Image1->width() - OverlayProgress->width() - 4, 4);
    // Once the map is first painted (the call is queued behind the painting), the lines' thread
    // opens their module, so that the first lines asked for do not wait for it and neither the
    // main window's start-up nor the map's first picture waits for the module.
    if (watched == Image1 && event->type() == QEvent::Paint && !ModuleAhead) {
        ModuleAhead = true;
        QMetaObject::invokeMethod(OverlayJob, &norvane::TOverlayJob::OpenModuleAhead,
                                  Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::FormCreate(QObject*) {
    setCursor(norvane::LoadCursorResource(QStringLiteral("LBKCUR")));
    norvane::CentreOnScreen(this);
    ChgDateFmt();
    MapTopMin = DegToMin(Store(85));
    MapBottomMin = DegToMin(Store(-85));
    MapLatSpan = Store(Widen(MapTopMin) - Widen(MapBottomMin));
    MapLeftLon = Store(-180);
    MapLonSpan = Store(360);
}

void TForm3::ChgDateFmt() {
    norvane::NormaliseProgramShortDateFormat();
}

void TForm3::FormActivate(QObject*) {
    MapModelPath = Form1->FillCallArgs();
    // The lines over the map are for the same model file and date, and the elevation the main
    // window holds now; an elevation that does not read leaves them out (the readout reports it).
    OverlayFor.reset();
    try {
        const Real48 elevation = Store(norvane::ReadFieldDecimal(
            Form1->MaskEdit7->Text().toStdString(), norvane::ProgramSettings().DecimalSeparator));
        OverlayFor = std::make_unique<norvane::OverlayInput>(
            norvane::OverlayInput{ModelArg.Text, DateArg.Text, elevation, LinesModelPath()});
    } catch (const std::exception&) {
    }
    Charts->SetInput(OverlayFor ? std::optional(*OverlayFor) : std::nullopt);
    UpdateOverlay();
}

void TForm3::IsogonicLines1Click(QObject*) {
    UpdateOverlay();
}

void TForm3::AnnualChangeLines1Click(QObject*) {
    UpdateOverlay();
}

void TForm3::LinesModel1Click(QObject*) {
    const QAction* chosen = LinesModels->checkedAction();
    const std::string name = chosen ? chosen->data().toString().toStdString() : std::string();
    if (Form1 != nullptr && Form1->FieldModel != nullptr && Form1->FieldModel->File() != name)
        Form1->FieldModel->Choose(name); // FieldModelChanged follows
    else
        FieldModelChanged();
}

void TForm3::FieldModelChanged() {
    const std::string file = Form1 != nullptr && Form1->FieldModel != nullptr
                                 ? Form1->FieldModel->File()
                                 : std::string();
    for (QAction* action : LinesModels->actions())
        if (action->data().toString().toStdString() == file)
            action->setChecked(true);
    if (OverlayFor) {
        OverlayFor->FullModelPath = LinesModelPath();
        Charts->SetInput(*OverlayFor);
    }
    UpdateOverlay();
}

std::string TForm3::LinesModelPath() const {
    const QAction* chosen = LinesModels->checkedAction();
    const std::string name = chosen ? chosen->data().toString().toStdString() : std::string();
    return name.empty() ? name : norvane::ProgramDirectory() + name;
}

void TForm3::Legend1Click(QObject*) {
    Overlay->SetLegendWanted(Legend1->isChecked());
}

void TForm3::UpdateOverlay() {
    const bool isogonic = IsogonicLines1->isChecked();
    const bool annualChange = AnnualChangeLines1->isChecked();
    Overlay->SetKinds(isogonic, annualChange);
    Overlay->setVisible(isogonic || annualChange);
    if (!(isogonic || annualChange) || !OverlayFor) {
        OverlayJob->Stop();
        OverlayProgress->hide();
        if (!OverlayFor)
            Overlay->SetLayers(nullptr);
        Overlay->SetProblem(OverlayFor ? QString() : QStringLiteral("the elevation does not read"));
        return;
    }
    Overlay->SetProblem(QString());
    norvane::OverlayRequest request;
    request.Input = *OverlayFor;
    request.AnnualChange = annualChange;
    if (!OverlayFor->FullModelPath.empty()) {
        // The full-degree engine runs on every core at once (the library's calls take turns).
        request.Engine = norvane::FullModelEngine(norvane::ProgramSettings());
        request.Jobs = norvane::UsableCores();
    } else if (LinesByLibraryRows) {
        request.ByLibraryRows = true;
        request.Jobs = norvane::UsableCores();
    }
    const auto& shown = Overlay->Layers();
    if (shown && norvane::OverlayCovers(*shown, request)) {
        OverlayJob->Stop();
        OverlayProgress->hide();
        return;
    }
    const bool current = shown && shown->Input == *OverlayFor;
    if (!current)
        Overlay->SetLayers(nullptr);
    // A computation that also brings what is asked for goes on.
    if (OverlayJob->Running() && norvane::OverlayCovers(OverlayJob->RunningRequest(), request))
        return;
    OverlayProgress->setValue(0);
    OverlayProgress->show();
    if (annualChange)
        request.Later = norvane::RateDateFor(OverlayFor->DateText, norvane::ProgramSettings(),
                                             QDate::currentDate().year());
    if (current)
        request.Base = shown;
    OverlayJob->Request(std::move(request));
}

void TForm3::OverlayFinished(std::shared_ptr<const norvane::OverlayLayers> layers) {
    OverlayProgress->hide();
    Overlay->SetLayers(std::move(layers));
}

void TForm3::Exit1Click(QObject*) {
    reject();
}

void TForm3::Image1MouseMove(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    const TMapPosition at = PointerPosition(X, Y, Image1->width(), Image1->height());
    // The elevation is read as a decimal number at every movement; a text that does not convert
    // ends the movement here, with the general error report.
    const Real48 elevation = Store(norvane::ReadFieldDecimal(
        Form1->MaskEdit7->Text().toStdString(), norvane::ProgramSettings().DecimalSeparator));

    FieldRes = ZELKORC(DateArg, at.Latitude, at.Longitude, elevation, ModelArg);

    if (const char* message = norvane::StatusMessage(FieldRes.Status)) {
        norvane::ShowErrorMessage(QString::fromLatin1(message));
        reject();
    }
    if (FieldRes.Status != norvane::kStatusOk) {
        return;
    }
    Panel1->setText(ReadoutLine(at.Latitude, at.Longitude, FieldRes.Variation));
}
