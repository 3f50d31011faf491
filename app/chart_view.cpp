// chart_view.cpp - the map's charts drawn over the map picture, their View items and File, Export
// Map and Print.
#include "chart_view.h"

#include "map_projection.h"
#include "overlay_module.h"
#include "platform/program_settings.h"
#include "print_module.h"

#include "calendar.h"
#include "date_text.h"
#include "model_path.h"
#include "usable_cores.h"

#include <QActionGroup>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <filesystem>

namespace norvane {
namespace {

constexpr double kLabelSpacing = 260; // pixels along a line between two labels

QString ElementTitle(ChartElement e) {
    QString d = QString::fromLatin1(ChartElementDescription(e));
    d[0] = d[0].toUpper();
    return d + QStringLiteral(" ") + QString::fromLatin1(ChartElementName(e));
}

QColor LevelColour(double level) {
    if (level > 0)
        return QColor(192, 57, 43);
    if (level < 0)
        return QColor(41, 90, 160);
    return QColor(30, 132, 73);
}

// A number without needless digits: 2000, 0.5, -12.25.
QString Short(double v) {
    QString text = QString::number(v, 'f', 4);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0'))))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

TChartView::TChartView(QWidget* picture, QMenu* view, QMenu* file, QAction* before)
    : QWidget(picture) {
    setObjectName(QStringLiteral("ChartView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(picture->rect());
    picture->installEventFilter(this);

    view->addSeparator();
    QMenu* lines = view->addMenu(QStringLiteral("Chart &Lines"));
    lines->setObjectName(QStringLiteral("ChartLines1"));
    Elements = new QActionGroup(this);
    Elements->setExclusive(true);
    NoLines = lines->addAction(QStringLiteral("&None"));
    NoLines->setObjectName(QStringLiteral("ChartNone"));
    NoLines->setCheckable(true);
    NoLines->setChecked(true);
    Elements->addAction(NoLines);
    lines->addSeparator();
    for (const ChartElement e : kChartElements) {
        if (e == ChartElement::DDot)
            lines->addSeparator();
        QAction* a = lines->addAction(ElementTitle(e));
        a->setObjectName(QStringLiteral("Chart_") + QString::fromLatin1(ChartElementName(e)));
        a->setCheckable(true);
        a->setData(static_cast<int>(e));
        Elements->addAction(a);
    }
    connect(Elements, &QActionGroup::triggered, this, [this](QAction* a) {
        ShowElement(a == NoLines ? std::nullopt
                                 : std::optional(static_cast<ChartElement>(a->data().toInt())));
    });
    Interval = view->addAction(QStringLiteral("Chart &Interval..."));
    Interval->setObjectName(QStringLiteral("ChartInterval1"));
    connect(Interval, &QAction::triggered, this, [this] { AskInterval(); });
    Poles = view->addAction(QStringLiteral("Magnetic &Poles"));
    Poles->setObjectName(QStringLiteral("MagneticPoles1"));
    Poles->setCheckable(true);
    connect(Poles, &QAction::toggled, this, [this](bool on) { ShowPoles(on); });
    Zones = view->addAction(QStringLiteral("Weak-Field &Zones"));
    Zones->setObjectName(QStringLiteral("WeakFieldZones1"));
    Zones->setCheckable(true);
    connect(Zones, &QAction::toggled, this, [this](bool on) { ShowZones(on); });

    TimeSlider = view->addAction(QStringLiteral("&Time Slider"));
    TimeSlider->setObjectName(QStringLiteral("TimeSlider1"));
    TimeSlider->setCheckable(true);
    connect(TimeSlider, &QAction::toggled, this, [this](bool on) { ShowTimeSlider(on); });

    Export = new QAction(QStringLiteral("Export &Map..."), this);
    Export->setObjectName(QStringLiteral("ExportMap1"));
    file->insertAction(before, Export);
    auto* print = new QAction(QStringLiteral("&Print..."), this);
    print->setObjectName(QStringLiteral("Print1"));
    file->insertAction(before, print);
    file->insertSeparator(before);
    connect(Export, &QAction::triggered, this, [this] { AskExport(); });
    connect(print, &QAction::triggered, this, [this] { PrintWidget(parentWidget(), window()); });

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

void TChartView::ShowTimeSlider(bool on) {
    if (TimeSlider->isChecked() != on)
        TimeSlider->setChecked(on);
    if (!on) {
        Play->setChecked(false);
        TimeBar->hide();
        Recompute();
        return;
    }
    // The model series of the main window's file: IGRF 1900-2030, a WMM file its five years.
    int from = 1900, to = 2030, now = QDate::currentDate().year();
    if (Input)
        if (const auto span = TrackSpanOf(Input->ModelPath)) {
            from = span->From;
            to = span->To;
        }
    RegionalSettings settings = ProgramSettings();
    if (Input)
        if (const auto day =
                ReadDate(Input->DateText, settings.ShortDateFormat, settings.DateSeparator, now))
            now = DateOfDayNumber(*day).Year;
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
    if (Running)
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
}

TChartView::~TChartView() {
    if (Cancel)
        Cancel->store(true);
    if (Worker.joinable())
        Worker.join();
}

void TChartView::SetInput(const std::optional<OverlayInput>& input) {
    Input = input;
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
    if (Cancel)
        Cancel->store(true);
    if (Worker.joinable())
        Worker.join();
    Running = false;
    ++Generation;
    if (!any || !drawn) {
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
        UpdateLegend();
        return;
    }
    Cancel = std::make_shared<std::atomic<bool>>(false);
    Running = true;
    UpdateLegend();
    const unsigned generation = Generation;
    Worker = std::thread([this, request, cancel = Cancel, generation] {
        std::shared_ptr<const ChartLayers> layers = ComputeChartInModule(request, *cancel);
        if (!layers || cancel->load())
            return;
        QMetaObject::invokeMethod(
            this, [this, layers, generation] { Finished(layers, generation); },
            Qt::QueuedConnection);
    });
}

void TChartView::Finished(std::shared_ptr<const ChartLayers> layers, unsigned generation) {
    if (generation != Generation)
        return;
    Running = false;
    if (Worker.joinable())
        Worker.join();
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
    const bool arcMinutes = e == ChartElement::DDot || e == ChartElement::IDot;
    const double shown = ChosenInterval > 0 ? ChosenInterval : DefaultChartInterval(e);
    const QString unit = arcMinutes ? QStringLiteral("′/yr")
                                    : QString::fromLatin1(ChartElementUnit(e))
                                          .replace(QStringLiteral("deg"), QStringLiteral("°"));
    bool ok = false;
    const double value = QInputDialog::getDouble(
        window(), QStringLiteral("Chart Interval"),
        QStringLiteral("Lines of %1 every (%2):").arg(ElementTitle(e), unit),
        arcMinutes ? shown * 60 : shown, 0.001, 100000, 3, &ok);
    if (ok)
        SetInterval(arcMinutes ? value / 60 : value);
}

bool TChartView::ExportMap(const QString& path, int width, int height) const {
    QWidget* picture = parentWidget();
    const auto paint = [&](QPaintDevice& device) {
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(static_cast<double>(width) / picture->width(),
                      static_cast<double>(height) / picture->height());
        picture->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        return painter.end();
    };
    const QString lower = path.toLower();
    if (lower.endsWith(QStringLiteral(".svg"))) {
        return PaintSvg({path, nullptr, QSize(width, height), QRect(0, 0, width, height),
                         QStringLiteral("Norvane map")},
                        paint) &&
               QFileInfo(path).size() > 0;
    }
    if (lower.endsWith(QStringLiteral(".pdf"))) {
        QPdfWriter pdf(path);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        return paint(pdf) && QFileInfo(path).size() > 0;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    paint(image);
    return image.save(path, "PNG");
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
    if (e == ChartElement::DDot || e == ChartElement::IDot)
        return Short(level * 60) + QStringLiteral("′/yr");
    if (e == ChartElement::D || e == ChartElement::I)
        return Short(level) + QStringLiteral("°");
    return Short(level) + QStringLiteral(" ") + QString::fromLatin1(ChartElementUnit(e));
}

QPointF TChartView::Project(double longitude, double latitude) const {
    return MapPicturePoint(longitude, latitude, size());
}

void TChartView::UpdateLegend() {
    QStringList lines;
    if (Running)
        lines << QStringLiteral("Computing the charts...");
    if (Shown && SliderYear())
        lines << QStringLiteral("Year %1: %2, %3")
                     .arg(*SliderYear())
                     .arg(QString::fromStdString(Shown->Request.Input.DateText),
                          QString::fromStdString(
                              std::filesystem::path(Shown->Request.Input.ModelPath)
                                  .filename()
                                  .string()));
    if (Shown) {
        const ChartRequest& r = Shown->Request;
        if (r.Element && Shown->Interval > 0) { // none when the lines could not be made
            const ChartElement e = *r.Element;
            QString line =
                ElementTitle(e) + QStringLiteral(", every ") + LevelLabel(e, Shown->Interval);
            if (e == ChartElement::I)
                line += QStringLiteral("; the dip equator heavy");
            else if (e == ChartElement::D)
                line += QStringLiteral("; dotted where H is below 2000 nT");
            else if (IsAnnualChange(e))
                line += QStringLiteral("; zero change heavy");
            lines << line;
        }
        if (r.Poles && !Shown->Tracks.empty())
            lines << QStringLiteral("Dip poles (magenta) and geomagnetic poles (teal), %1–%2")
                         .arg(Shown->TrackFrom)
                         .arg(Shown->TrackTo);
        if (r.Zones)
            lines << QStringLiteral("Blackout: H below 2000 nT (red); caution: below 6000 nT "
                                    "(orange)");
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
    painter.setRenderHint(QPainter::Antialiasing);

    for (const gis::FieldZone& zone : Shown->Zones) {
        const bool blackout = zone.Name == "blackout";
        QPen pen(blackout ? QColor(200, 0, 0) : QColor(230, 126, 34), blackout ? 2 : 1.6);
        if (!blackout)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(blackout ? QColor(200, 0, 0, 40) : QColor(230, 126, 34, 25));
        for (const gis::ZonePolygon& polygon : zone.Polygons) {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            for (const auto& ring : polygon.Rings) {
                QPolygonF points;
                for (const gis::GeoPoint& p : ring)
                    points << Project(p.Longitude, p.Latitude);
                path.addPolygon(points);
                path.closeSubpath();
            }
            painter.drawPath(path);
        }
    }

    std::vector<QRectF> taken;
    QFont labelFont = font();
    labelFont.setPixelSize(10);
    painter.setFont(labelFont);
    const QFontMetricsF metrics(labelFont);
    const auto label = [&](const QString& text, QPointF at, const QColor& colour) {
        QRectF box = metrics.boundingRect(text).adjusted(-2, -1, 2, 1);
        box.moveCenter(at);
        for (const QRectF& other : taken)
            if (other.intersects(box))
                return;
        taken.push_back(box);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawRoundedRect(box, 2, 2);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, text);
        Placed.push_back(text);
    };

    if (Shown->Request.Element) {
        const ChartElement e = *Shown->Request.Element;
        for (const gis::ContourLine& line : Shown->Lines) {
            const QColor colour = LevelColour(line.Level);
            const bool zero = line.Level == 0;
            QPen pen(colour, zero ? (e == ChartElement::I ? 3.0 : 2.2) : 1.1);
            if (IsAnnualChange(e) && !zero)
                pen.setStyle(Qt::DashLine);
            if (line.Blackout) // where the compass cannot be relied on
                pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            QPolygonF points;
            for (const gis::GeoPoint& p : line.Points)
                points << Project(p.Longitude, p.Latitude);
            painter.drawPolyline(points);
        }
        for (const gis::ContourLine& line : Shown->Lines) {
            double walked = 0, next = kLabelSpacing / 3;
            for (std::size_t i = 1; i < line.Points.size(); ++i) {
                const QPointF a =
                    Project(line.Points[i - 1].Longitude, line.Points[i - 1].Latitude);
                const QPointF b = Project(line.Points[i].Longitude, line.Points[i].Latitude);
                walked += std::hypot(b.x() - a.x(), b.y() - a.y());
                if (walked >= next && rect().contains(b.toPoint())) {
                    label(LevelLabel(e, line.Level), b, LevelColour(line.Level).darker(130));
                    next = walked + kLabelSpacing;
                }
            }
        }
    }

    for (const PoleTrack& track : Shown->Tracks) {
        if (track.Positions.empty())
            continue;
        const bool dip = std::string(track.Kind) == "dip";
        const QColor colour = dip ? QColor(170, 0, 170) : QColor(0, 128, 128);
        painter.setPen(QPen(colour, 1.6));
        painter.setBrush(Qt::NoBrush);
        QPolygonF points;
        for (const PolePosition& p : track.Positions)
            points << Project(p.Longitude, p.Latitude);
        // The track, broken where it crosses the 180th meridian.
        QPolygonF part;
        for (int i = 0; i < points.size(); ++i) {
            if (i > 0 &&
                std::fabs(track.Positions[i].Longitude - track.Positions[i - 1].Longitude) > 180) {
                painter.drawPolyline(part);
                part.clear();
            }
            part << points[i];
        }
        painter.drawPolyline(part);
        // A dot each decade, a larger mark at the date's year (kept on the picture's edge when
        // the pole lies beyond 85 degrees).
        painter.setBrush(colour);
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < track.Years.size(); ++i) {
            if (static_cast<int>(track.Years[i]) % 10 == 0)
                painter.drawEllipse(points[static_cast<int>(i)], 1.8, 1.8);
            if (std::fabs(track.Years[i] - Shown->Year) <
                std::fabs(track.Years[nearest] - Shown->Year))
                nearest = i;
        }
        QPointF mark = points[static_cast<int>(nearest)];
        mark.setY(std::clamp(mark.y(), 4.0, height() - 4.0));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawEllipse(mark, 4.5, 4.5);
        const PolePosition& p = track.Positions[nearest];
        const QString text =
            QStringLiteral("%1 %2 %3: %4° %5")
                .arg(track.Where == Hemisphere::North ? QStringLiteral("N") : QStringLiteral("S"),
                     QString::fromLatin1(track.Kind))
                .arg(static_cast<int>(track.Years[nearest]))
                .arg(std::fabs(p.Latitude), 0, 'f', 1)
                .arg(p.Latitude >= 0 ? QStringLiteral("N") : QStringLiteral("S"));
        label(text, mark + QPointF(0, track.Where == Hemisphere::North ? 14 : -14), colour);
    }
}

} // namespace norvane
