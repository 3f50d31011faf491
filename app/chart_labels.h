// chart_labels.h - how the map writes a level of an element, on its lines and in its legends:
// one style for each element, with its unit.
#pragma once

#include "chart_element.h"

#include <string>

namespace norvane {

// Whether the element's levels are written in minutes of arc a year (dD and dI): their values
// are in degrees a year.
bool IsMinutesChart(ChartElement element) noexcept;

// A level as its line is labelled: the declination with its side ("10°E", "10°W", "0°"), its
// annual change signed in minutes a year ("+5′/yr", "−5′/yr", "0′/yr"), the others with their
// unit ("-60°", "50000 nT", "2′/yr", "-20 nT/yr"). UTF-8; levels in the element's unit.
std::string ChartLevelLabel(ChartElement element, double level);

// An interval in the element's unit, unsigned and without a side: "10°", "2000 nT", "5′/yr".
std::string ChartIntervalText(ChartElement element, double interval);

} // namespace norvane
