// framed_value.cpp - a value's label placed in its frame from the font's metrics, whatever font
// the system gives.
#include "platform/framed_value.h"

#include <QFontMetrics>
#include <QLabel>

namespace norvane {
namespace {

// Below this a value would no longer read; it is then cut at the frame instead.
constexpr int kSmallestPixelSize = 6;

// The blank kept between a text and the frame's inner edge.
constexpr int kClearance = 1;

} // namespace

FramedTextPlace PlaceFramedText(const QFont& font, const QString& text, const QRect& room, int left,
                                int baseline) {
    QFont fitted = font;
    const int usable = room.width() - 2 * kClearance;
    int width = QFontMetrics(fitted).horizontalAdvance(text);
    for (int size = fitted.pixelSize() - 1; width > usable && size >= kSmallestPixelSize; --size) {
        fitted.setPixelSize(size);
        width = QFontMetrics(fitted).horizontalAdvance(text);
    }
    int x = left;
    if (x + width > room.right() + 1 - kClearance)
        x = room.left() + std::max(kClearance, (room.width() - width) / 2);
    return {fitted, QPoint(x, baseline - QFontMetrics(fitted).ascent())};
}

void SetFramedText(QLabel* label, const QString& text, const QFont& font, int left, int baseline) {
    const QWidget* frame = label->parentWidget();
    const FramedTextPlace place =
        PlaceFramedText(font, text, frame ? frame->contentsRect() : QRect(), left, baseline);
    label->setFont(place.Font);
    label->setText(text);
    label->adjustSize();
    label->move(place.TopLeft);
}

} // namespace norvane
