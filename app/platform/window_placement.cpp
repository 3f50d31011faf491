// window_placement.cpp - where a window opens beside the window it belongs to.
#include "platform/window_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace norvane {
namespace {

constexpr int kGap = 8; // pixels between the two frames

// The room on one side of parent within available.
struct Side {
    QRect Room;
    bool Across; // beside (right or left): the window aligns with the parent's top
};

std::array<Side, 4> Sides(const QRect& parent, const QRect& available) {
    const int top = available.top(), bottom = available.bottom();
    const int left = available.left(), right = available.right();
    return {{
        {QRect(QPoint(parent.right() + 1 + kGap, top), QPoint(right, bottom)), true},
        {QRect(QPoint(left, top), QPoint(parent.left() - 1 - kGap, bottom)), true},
        {QRect(QPoint(left, parent.bottom() + 1 + kGap), QPoint(right, bottom)), false},
        {QRect(QPoint(left, top), QPoint(right, parent.top() - 1 - kGap)), false},
    }};
}

// size placed in room, next to parent: aligned with its top (across) or its left edge.
QRect PlaceIn(const Side& side, QSize size, const QRect& parent, bool leftSide, bool aboveSide) {
    const QRect& room = side.Room;
    int x = 0, y = 0;
    if (side.Across) {
        x = leftSide ? room.right() + 1 - size.width() : room.left();
        y = std::clamp(parent.top(), room.top(), room.bottom() + 1 - size.height());
    } else {
        y = aboveSide ? room.bottom() + 1 - size.height() : room.top();
        x = std::clamp(parent.left(), room.left(), room.right() + 1 - size.width());
    }
    return QRect(QPoint(x, y), size);
}

bool Holds(const QRect& room, QSize size) {
    return room.width() >= size.width() && room.height() >= size.height();
}

} // namespace

QRect BesideRect(const QRect& parent, QSize wanted, QSize least, const QRect& available,
                 std::optional<QPoint> avoid) {
    least = least.boundedTo(wanted);
    const auto sides = Sides(parent, available);
    for (int i = 0; i < 4; ++i)
        if (Holds(sides[i].Room, wanted))
            return PlaceIn(sides[i], wanted, parent, i == 1, i == 3);
    int best = -1;
    long long bestArea = 0;
    for (int i = 0; i < 4; ++i) {
        if (!Holds(sides[i].Room, least))
            continue;
        const QSize size = wanted.boundedTo(sides[i].Room.size());
        const long long area = static_cast<long long>(size.width()) * size.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (best >= 0)
        return PlaceIn(sides[best], wanted.boundedTo(sides[best].Room.size()), parent, best == 1,
                       best == 3);
    // No room anywhere: at size least against the screen's edge on the side with the most room,
    // so that as little of the parent as can be is covered; else in the corner of the screen
    // that covers the least of it, when that spares the point avoided.
    const QSize size = least.boundedTo(available.size());
    int widest = 0;
    const auto extent = [&](int s) {
        return sides[s].Across ? sides[s].Room.width() : sides[s].Room.height();
    };
    for (int i = 1; i < 4; ++i)
        if (extent(i) > extent(widest))
            widest = i;
    const auto onScreen = [&](QRect rect) {
        rect.moveLeft(
            std::clamp(rect.left(), available.left(), available.right() + 1 - size.width()));
        rect.moveTop(
            std::clamp(rect.top(), available.top(), available.bottom() + 1 - size.height()));
        return rect;
    };
    const QRect first = onScreen(PlaceIn(sides[widest], size, parent, widest == 1, widest == 3));
    if (!avoid || !first.contains(*avoid))
        return first;
    const QRect corners[] = {
        QRect(available.topLeft(), size),
        onScreen(QRect(QPoint(available.right(), available.top()), size)),
        onScreen(QRect(QPoint(available.left(), available.bottom()), size)),
        onScreen(QRect(available.bottomRight(), size)),
    };
    const auto covered = [&](const QRect& rect) {
        const QRect both = rect.intersected(parent);
        return static_cast<long long>(both.width()) * both.height();
    };
    std::optional<QRect> spared;
    for (const QRect& corner : corners)
        if (!corner.contains(*avoid) && (!spared || covered(corner) < covered(*spared)))
            spared = corner;
    return spared ? *spared : first;
}

void PlaceBeside(QWidget* window, const QWidget* parent, std::optional<QPoint> avoid) {
    const QScreen* screen = parent->screen();
    if (screen == nullptr)
        return;
    // The decorations' size: the window's own once shown, else the parent's (the same desktop's).
    const QWidget* decorated = window->isVisible() ? window : parent;
    const QSize frame = decorated->frameGeometry().size() - decorated->geometry().size();
    const QSize wanted = window->size().expandedTo(window->sizeHint()) + frame;
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()) + frame;
    const QRect rect =
        BesideRect(parent->frameGeometry(), wanted, least, screen->availableGeometry(), avoid);
    window->resize(rect.size() - frame);
    window->move(rect.topLeft()); // a top-level's position is its frame's
}

} // namespace norvane
