// chart_menus.h - the map's chart items: View, Chart Lines (None or one of the fourteen
// elements), Chart Interval, Magnetic Poles, Weak-Field Zones and Time Slider, and File, Export
// Map and Print.
#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace norvane {

// The items, made and added to the window's menus (off at start); each mnemonic unique in its
// menu beside the items already there. Their triggers are connected by the charts' view.
struct ChartMenus {
    QAction* NoLines = nullptr;
    QActionGroup* Elements = nullptr; // NoLines and one action per element, its data the element
    QAction* Interval = nullptr;
    QAction* Poles = nullptr;
    QAction* Zones = nullptr;
    QAction* TimeSlider = nullptr;
    QAction* Export = nullptr;
    QAction* Print = nullptr;
};

// Adds the items to view (after a separator) and to file before the item given, owned by owner.
ChartMenus AddChartMenus(QObject* owner, QMenu* view, QMenu* file, QAction* before);

// The element's menu title: "Declination D", "Annual change of declination dD".
QString ChartElementTitle(int element);

} // namespace norvane
