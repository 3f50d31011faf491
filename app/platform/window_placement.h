// window_placement.h - where a window opens beside the window it belongs to: on the same screen,
// never over it, and never over a point the user clicked.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace norvane {

// The frame of a window of frame size wanted (at least least) beside the frame parent on the
// screen's available area: to its right, left, below or above, the first side with room for
// wanted (aligned with the parent's top or left edge as far as the screen allows); else the side
// with the most room for at least least, the size cut to that room. Where no side has room even
// for least, the window covers as little of the parent as the screen allows at size least, and
// never the point avoid.
QRect BesideRect(const QRect& parent, QSize wanted, QSize least, const QRect& available,
                 std::optional<QPoint> avoid = {});

// Moves and sizes window (a top-level, shown or not) by BesideRect beside parent on parent's
// screen, its size hint wanted and its minimum size hint least; the frames measured by the
// window's own decorations once it has been shown, by the parent's before.
void PlaceBeside(QWidget* window, const QWidget* parent, std::optional<QPoint> avoid = {});

} // namespace norvane
