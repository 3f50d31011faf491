// chart_view.cpp - the map's charts drawn over the map picture, their View items, the time slider
// and File, Export Map and Print.
#include "chart_view.h"

#include "chart_budget.h"
#include "chart_export.h"
#include "chart_job.h"
#include "chart_labels.h"
#include "map_overlay.h"
#include "model_open.h"
#include "platform/image_control.h"
#include "platform/messages.h"
#include "platform/program_settings.h"

#include "calendar.h"
#include "date_text.h"
#include "model_path.h"
#include "real48.h"
#include "usable_cores.h"

#include <QActionGroup>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace norvane {
namespace {

QString Title(ChartElement e) {
    return ChartElementTitle(static_cast<int>(e));
}

QString Interval(ChartElement e, double interval) {
    return QString::fromStdString(ChartIntervalText(e, interval));
}

// The legends' lines of the poles' tracks and the zones, where drawn.
QStringList MarksLines(const ChartLayers& layers) {
    QStringList lines;
    if (layers.Request.Poles && !layers.Tracks.empty())
        lines << QStringLiteral("Dip poles (magenta) and geomagnetic poles (teal), %1–%2")
                     .arg(layers.TrackFrom)
                     .arg(layers.TrackTo);
    if (layers.Request.Zones)
        lines << QStringLiteral("Blackout: H below 2000 nT (red); caution: below 6000 nT "
                                "(orange)");
    return lines;
}

} // namespace

TChartView::TChartView(TImage* picture, QMenu* view, QMenu* file, QAction* before)
    : QWidget(picture), Picture(picture) {
    setObjectName(QStringLiteral("ChartView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(picture->rect());
    picture->installEventFilter(this);

    Items = AddChartMenus(this, view, file, before);
    Poles = Items.Poles;
    Zones = Items.Zones;
    TimeSlider = Items.TimeSlider;
    connect(Items.Elements, &QActionGroup::triggered, this, [this](QAction* a) {
        ShowElement(a == Items.NoLines
                        ? std::nullopt
                        : std::optional(static_cast<ChartElement>(a->data().toInt())));
    });
    connect(Items.Interval, &QAction::triggered, this, [this] { AskInterval(); });
    connect(Poles, &QAction::toggled, this, [this](bool on) { ShowPoles(on); });
    connect(Zones, &QAction::toggled, this, [this](bool on) { ShowZones(on); });
    connect(TimeSlider, &QAction::toggled, this, [this](bool on) { ShowTimeSlider(on); });
    connect(Items.Export, &QAction::triggered, this, [this] { AskExport(); });
    connect(Items.Print, &QAction::triggered, this, [this] { PrintMap(); });

    Job = new TChartJob(this);
    connect(Job, &TChartJob::finished, this,
            [this](std::shared_ptr<const ChartLayers> layers) { Finished(std::move(layers)); });

    Legend = new QLabel(this);
    Legend->setObjectName(QStringLiteral("ChartLegend"));
    Legend->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(255,255,255,225); border: 1px solid #777; padding: 3px; }"));
    QFont small = font();
    small.setPixelSize(11);
    Legend->setFont(small);
    Legend->hide();

    // The time bar lives on the picture itself, so that it takes pointer clicks while the
    // charts let every pointer event through.
    TimeBar = new QWidget(picture);
    TimeBar->setObjectName(QStringLiteral("TimeBar"));
    TimeBar->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(TimeBar);
    bar->setContentsMargins(4, 2, 4, 2);
    Play = new QToolButton(TimeBar);
    Play->setObjectName(QStringLiteral("PlayButton"));
    Play->setText(QStringLiteral("Play"));
    Play->setCheckable(true);
    Years = new QSlider(Qt::Horizontal, TimeBar);
    Years->setObjectName(QStringLiteral("YearSlider"));
    Years->setPageStep(10);
    YearLabel = new QLabel(TimeBar);
    YearLabel->setObjectName(QStringLiteral("YearLabel"));
    YearLabel->setMinimumWidth(YearLabel->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    bar->addWidget(Play);
    bar->addWidget(Years, 1);
    bar->addWidget(YearLabel);
    TimeBar->hide();
    // Ctrl+Q quits the program from the map window: the map closes, then the program ends.
    auto* quit = new QAction(QStringLiteral("Quit"), window());
    quit->setObjectName(QStringLiteral("QuitShortcut"));
    // Ctrl+Q itself: the platform's standard Quit keys are empty on some platforms.
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    window()->addAction(quit);
    connect(quit, &QAction::triggered, this, [this] {
        window()->close();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    Player = new QTimer(this);
    Player->setInterval(150);
    connect(Player, &QTimer::timeout, this, [this] { Step(); });
    connect(Play, &QToolButton::toggled, this, [this](bool on) {
        Play->setText(on ? QStringLiteral("Pause") : QStringLiteral("Play"));
        if (on) {
            if (Years->value() == Years->maximum())
                Years->setValue(Years->minimum());
            Player->start();
        } else {
            Player->stop();
        }
    });
    connect(Years, &QSlider::valueChanged, this, [this](int year) {
        YearLabel->setText(QString::number(year));
        if (TimeBar->isVisible())
            Recompute();
    });
    hide();
}

TChartView::~TChartView() = default;

bool TChartView::Busy() const {
    return Job->Running();
}

std::vector<QString> TChartView::Labels() const {
    std::vector<QString> texts;
    for (const ChartLabel& label : Placed)
        texts.push_back(label.Text);
    return texts;
}

void TChartView::ShowTimeSlider(bool on) {
    if (TimeSlider->isChecked() != on)
        TimeSlider->setChecked(on);
    if (!on) {
        Play->setChecked(false);
        TimeBar->hide();
        Recompute();
        return;
    }
    int now = QDate::currentDate().year();
    RegionalSettings settings = ProgramSettings();
    if (Input)
        if (const auto day =
                ReadDate(Input->DateText, settings.ShortDateFormat, settings.DateSeparator, now))
            now = DateOfDayNumber(*day).Year;
    const auto [from, to] = SliderSpan();
    {
        const QSignalBlocker quiet(Years);
        Years->setRange(from, to);
        Years->setValue(std::clamp(now, from, to));
    }
    YearLabel->setText(QString::number(Years->value()));
    TimeBar->show();
    TimeBar->raise();
    PlaceBars();
    Recompute();
}

std::optional<int> TChartView::SliderYear() const {
    if (!TimeBar->isVisible() && !TimeSlider->isChecked())
        return std::nullopt;
    return Years->value();
}

void TChartView::Step() {
    if (Busy())
        return; // the frame before is still being computed
    if (Years->value() >= Years->maximum()) {
        Play->setChecked(false);
        return;
    }
    Years->setValue(Years->value() + 1);
}

std::optional<OverlayInput> TChartView::DrawnInput() const {
    const auto year = SliderYear();
    if (!Input || !year)
        return Input;
    const auto span = TrackSpanOf(Input->ModelPath);
    const RegionalSettings& settings = ProgramSettings();
    const auto day = ReadDate(Input->DateText, settings.ShortDateFormat, settings.DateSeparator,
                              QDate::currentDate().year());
    if (!span || !day)
        return Input;
    const CivilDate d = DateOfDayNumber(*day);
    const int dayOfMonth = d.Month == 2 && d.Day == 29 ? 28 : d.Day;
    OverlayInput input = *Input;
    input.DateText = WriteDate(*year, d.Month, dayOfMonth, OrderOf(settings.ShortDateFormat),
                               settings.DateSeparator);
    if (span->Name == "IGRF") {
        int epoch = std::min(*year - *year % 5, 2025);
        input.ModelPath = ModelPath(span->Directory, span->Name, std::to_string(epoch));
    }
    return input;
}

void TChartView::PlaceBars() {
    const int barHeight = TimeBar->sizeHint().height();
    TimeBar->setGeometry(0, parentWidget()->height() - barHeight, parentWidget()->width(),
                         barHeight);
    const int foot = TimeBar->isVisible() ? barHeight : 0;
    Legend->move(6, height() - Legend->height() - 6 - foot);
    update(); // the labels keep clear of the bar where it now is
}

std::pair<int, int> TChartView::SliderSpan() const {
    // An official file chosen for the map: the years it is meant for.
    if (Input && !Input->FullModelPath.empty()) {
        auto& span = FullModelSpans[Input->FullModelPath];
        if (span.first == 0) {
            try {
                const auto model = fullmodel::OpenFieldModel(Input->FullModelPath);
                span = {static_cast<int>(std::ceil(model->ValidFrom)),
                        static_cast<int>(std::floor(model->ValidTo))};
            } catch (const std::exception&) {
                span = {1900, 2030}; // the charts say why the file does not read
            }
        }
        return span;
    }
    // The model series of the main window's file: IGRF 1900-2030, a WMM file its five years.
    if (Input)
        if (const auto span = TrackSpanOf(Input->ModelPath))
            return {span->From, span->To};
    return {1900, 2030};
}

void TChartView::SetInput(const std::optional<OverlayInput>& input) {
    const bool otherModel = !Input || !input || Input->ModelPath != input->ModelPath ||
                            Input->FullModelPath != input->FullModelPath;
    Input = input;
    if (otherModel && TimeBar->isVisible()) {
        // The slider over the new model's years, its year kept where it can be.
        const auto [from, to] = SliderSpan();
        const QSignalBlocker quiet(Years);
        const int year = std::clamp(Years->value(), from, to);
        Years->setRange(from, to);
        Years->setValue(year);
        YearLabel->setText(QString::number(year));
    }
    Recompute();
}

void TChartView::ShowElement(std::optional<ChartElement> element) {
    if (element != Element)
        ChosenInterval = 0; // each element starts at its own default
    Element = element;
    Recompute();
}

void TChartView::SetInterval(double interval) {
    ChosenInterval = interval;
    Recompute();
}

void TChartView::ShowPoles(bool on) {
    WithPoles = on;
    if (Poles->isChecked() != on)
        Poles->setChecked(on);
    Recompute();
}

void TChartView::ShowZones(bool on) {
    WithZones = on;
    if (Zones->isChecked() != on)
        Zones->setChecked(on);
    Recompute();
}

void TChartView::Recompute() {
    const bool any = Element || WithPoles || WithZones;
    const std::optional<OverlayInput> drawn = DrawnInput();
    setVisible(any);
    if (!any || !drawn) {
        Job->Drop();
        Shown.reset();
        UpdateLegend();
        update();
        return;
    }
    ChartRequest request;
    request.Input = *drawn;
    request.Element = Element;
    request.Interval = ChosenInterval;
    request.Poles = WithPoles;
    request.Zones = WithZones;
    request.DateOrderFormat = ProgramSettings().ShortDateFormat;
    request.DateSeparator = ProgramSettings().DateSeparator;
    request.Later = RateDateFor(drawn->DateText, ProgramSettings(), QDate::currentDate().year());
    request.Jobs = norvane::UsableCores();
    if (Shown && Shown->Request == request) {
        Job->Drop(); // what runs is no longer wanted
        UpdateLegend();
        return;
    }
    if (!(Job->Running() && Job->RunningRequest() == request))
        Job->Request(request);
    UpdateLegend();
}

void TChartView::Finished(std::shared_ptr<const ChartLayers> layers) {
    Shown = std::move(layers);
    UpdateLegend();
    update();
    emit computed();
}

void TChartView::AskInterval() {
    if (!Element) {
        QMessageBox::information(
            window(), QStringLiteral("Norvane"),
            QStringLiteral("Choose an element under View, Chart Lines first."));
        return;
    }
    const ChartElement e = *Element;
    const double scale = IsMinutesChart(e) ? 60 : 1; // dD and dI in minutes of arc a year
    const IntervalRange range = ChartIntervalRange(e);
    const double shown = ChosenInterval > 0 ? ChosenInterval : DefaultChartInterval(e);
    bool ok = false;
    const double value = QInputDialog::getDouble(
        window(), QStringLiteral("Chart Interval"),
        QStringLiteral("Lines of %1 every (%2 to %3):")
            .arg(Title(e), Interval(e, range.Least), Interval(e, range.Greatest)),
        shown * scale, 0.001, 100000, 3, &ok);
    if (!ok)
        return;
    const double interval = value / scale;
    // Outside the range, nothing is computed: finer lines than the map can draw at once, or
    // coarser than any chart has.
    if (interval < range.Least * (1 - 1e-9) || interval > range.Greatest * (1 + 1e-9)) {
        ShowWarningMessage(
            window(), QStringLiteral("Chart Interval"),
            QStringLiteral("Lines of %1 can be drawn every %2 to %3; every %4 is not drawn.")
                .arg(Title(e), Interval(e, range.Least), Interval(e, range.Greatest),
                     Interval(e, interval)));
        return;
    }
    SetInterval(interval);
}

QString TChartView::InputLine(const OverlayInput& input) const {
    return InputText(input);
}

QStringList TChartView::SceneLegend() const {
    QStringList lines;
    const OverlayInput* input = Shown ? &Shown->Request.Input : Input ? &*Input : nullptr;
    if (input)
        lines << InputLine(*input);
    if (Lines && Lines->isVisible())
        lines << Lines->Description();
    if (Shown) {
        const ChartRequest& r = Shown->Request;
        if (r.Element && Shown->Interval > 0)
            lines << Title(*r.Element) + QStringLiteral(" every ") +
                         Interval(*r.Element, Shown->Interval);
        lines << MarksLines(*Shown);
    }
    return lines;
}

QString TChartView::Heading() const {
    // The model, date and elevation, then the chart's element (else the first kind of line or
    // mark drawn); the legend below the map lists them all.
    const QStringList drawn = SceneLegend();
    if (drawn.isEmpty())
        return QStringLiteral("Norvane: world map");
    QString what = drawn.size() > 1 ? drawn[1] : QString();
    if (Shown && Shown->Request.Element && Shown->Interval > 0)
        what = Title(*Shown->Request.Element) + QStringLiteral(" every ") +
               Interval(*Shown->Request.Element, Shown->Interval);
    return QStringLiteral("Norvane: ") + drawn.first() +
           (what.isEmpty() ? QString() : QStringLiteral("; ") + what);
}

bool TChartView::ExportMap(const QString& path, int width, int height) const {
    const MapScene scene{Picture, Lines && Lines->isVisible() ? Lines : nullptr,
                         isVisible() ? Shown : nullptr, SceneLegend()};
    return ExportMapScene(scene, path, width, height);
}

bool TChartView::PrintMap(const QString& pdfPath) {
    const MapScene scene{Picture, Lines && Lines->isVisible() ? Lines : nullptr,
                         isVisible() ? Shown : nullptr, SceneLegend()};
    return PrintMapScene(scene, Heading(), window(), pdfPath);
}

void TChartView::AskExport() {
    const QString path = QFileDialog::getSaveFileName(
        window(), QStringLiteral("Export Map"), QStringLiteral("map.png"),
        QStringLiteral("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"));
    if (path.isEmpty())
        return;
    bool ok = false;
    const int width = QInputDialog::getInt(window(), QStringLiteral("Export Map"),
                                           QStringLiteral("Width in pixels (the height follows):"),
                                           2 * parentWidget()->width(), 100, 20000, 100, &ok);
    if (!ok)
        return;
    const int height = static_cast<int>(std::lround(
        static_cast<double>(width) * parentWidget()->height() / parentWidget()->width()));
    if (!ExportMap(path, width, height))
        QMessageBox::warning(window(), QStringLiteral("Norvane"),
                             QStringLiteral("The map could not be written to %1.").arg(path));
}

QString TChartView::LevelLabel(ChartElement e, double level) {
    return LevelText(e, level);
}

void TChartView::UpdateLegend() {
    QStringList lines;
    const auto year = SliderYear();
    if (Busy())
        lines << (year ? QStringLiteral("computing %1…").arg(*year)
                       : QStringLiteral("Computing the charts…"));
    if (Shown && year)
        // The year of the picture drawn, which may lag the slider while a frame is computed.
        lines << QStringLiteral("Year %1: %2, %3")
                     .arg(static_cast<int>(std::floor(Shown->Year)))
                     .arg(QString::fromStdString(Shown->Request.Input.DateText),
                          QFileInfo(QString::fromStdString(Shown->Request.Input.ModelPath))
                              .fileName());
    if (Shown) {
        const ChartRequest& r = Shown->Request;
        if (!year)
            lines << InputLine(r.Input);
        if (r.Element && Shown->Interval > 0) { // none when the lines could not be made
            const ChartElement e = *r.Element;
            QString line = Title(e) + QStringLiteral(", every ") + Interval(e, Shown->Interval);
            if (e == ChartElement::I)
                line += QStringLiteral("; the dip equator heavy");
            else if (IsAnnualChange(e))
                line += QStringLiteral("; zero change heavy");
            line += QStringLiteral("; every fifth line heavier");
            if (e == ChartElement::D)
                line += QStringLiteral("; none where H < 2000 nT (grey)");
            else if (e == ChartElement::DDot)
                line += QStringLiteral("; none where H < 6000 nT (grey)");
            lines << line;
        }
        lines << MarksLines(*Shown);
        if (!Shown->Problem.empty())
            lines << QStringLiteral("No charts: ") + QString::fromStdString(Shown->Problem);
    }
    Legend->setText(lines.join(QLatin1Char('\n')));
    Legend->setVisible(!lines.isEmpty());
    Legend->adjustSize();
    PlaceBars();
}

bool TChartView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        PlaceBars();
    }
    return QWidget::eventFilter(watched, event);
}

void TChartView::paintEvent(QPaintEvent*) {
    Placed.clear();
    if (!Shown)
        return;
    QPainter painter(this);
    // Labels inside the picture and clear of the time bar over its foot.
    QRectF area = rect();
    if (TimeBar->isVisible())
        area.setBottom(TimeBar->geometry().top());
    Placed = PaintChart(painter, *Shown, {QSizeF(size()), area, font()});
}

} // namespace norvane
