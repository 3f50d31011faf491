// chart_menus.cpp - the map's chart items in the window's View and File menus.
#include "chart_menus.h"

#include "chart_element.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace norvane {
namespace {

// The Chart Lines submenu's items, each with a mnemonic of its own (N is None's).
constexpr const char* kMenuTitles[] = {
    "&Declination D",
    "&Inclination I",
    "&Horizontal intensity H",
    "North component &X",
    "East component &Y",
    "Vertical component &Z",
    "Total intensity &F",
    "Annual change of d&eclination dD",
    "Annual change of in&clination dI",
    "Annual change of h&orizontal intensity dH",
    "Annual change of no&rth component dX",
    "Annual change of ea&st component dY",
    "Annual change of &vertical component dZ",
    "Annual change of &total intensity dF",
};

} // namespace

QString ChartElementTitle(int element) {
    QString d = QString::fromLatin1(ChartElementDescription(static_cast<ChartElement>(element)));
    d[0] = d[0].toUpper();
    return d + QStringLiteral(" ") +
           QString::fromLatin1(ChartElementName(static_cast<ChartElement>(element)));
}

ChartMenus AddChartMenus(QObject* owner, QMenu* view, QMenu* file, QAction* before) {
    ChartMenus m;
    view->addSeparator();
    // View already holds I, C, M and L (Isogonic Lines, Annual Change Lines, Lines Model, Legend).
    QMenu* lines = view->addMenu(QStringLiteral("Chart Li&nes"));
    lines->setObjectName(QStringLiteral("ChartLines1"));
    m.Elements = new QActionGroup(owner);
    m.Elements->setExclusive(true);
    m.NoLines = lines->addAction(QStringLiteral("&None"));
    m.NoLines->setObjectName(QStringLiteral("ChartNone"));
    m.NoLines->setCheckable(true);
    m.NoLines->setChecked(true);
    m.Elements->addAction(m.NoLines);
    lines->addSeparator();
    for (const ChartElement e : kChartElements) {
        if (e == ChartElement::DDot)
            lines->addSeparator();
        QAction* a = lines->addAction(QString::fromUtf8(kMenuTitles[static_cast<int>(e)]));
        a->setObjectName(QStringLiteral("Chart_") + QString::fromLatin1(ChartElementName(e)));
        a->setCheckable(true);
        a->setData(static_cast<int>(e));
        m.Elements->addAction(a);
    }
    m.Interval = view->addAction(QStringLiteral("Chart Inter&val..."));
    m.Interval->setObjectName(QStringLiteral("ChartInterval1"));
    m.Poles = view->addAction(QStringLiteral("Magnetic &Poles"));
    m.Poles->setObjectName(QStringLiteral("MagneticPoles1"));
    m.Poles->setCheckable(true);
    m.Zones = view->addAction(QStringLiteral("Weak-Field &Zones"));
    m.Zones->setObjectName(QStringLiteral("WeakFieldZones1"));
    m.Zones->setCheckable(true);
    m.TimeSlider = view->addAction(QStringLiteral("&Time Slider"));
    m.TimeSlider->setObjectName(QStringLiteral("TimeSlider1"));
    m.TimeSlider->setCheckable(true);

    m.Export = new QAction(QStringLiteral("Export &Map..."), owner);
    m.Export->setObjectName(QStringLiteral("ExportMap1"));
    file->insertAction(before, m.Export);
    m.Print = new QAction(QStringLiteral("&Print..."), owner);
    m.Print->setObjectName(QStringLiteral("Print1"));
    file->insertAction(before, m.Print);
    file->insertSeparator(before);
    return m;
}

} // namespace norvane
