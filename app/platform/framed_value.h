// framed_value.h - a value's label placed in its frame from the font's metrics, whatever font
// the system gives.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;

namespace norvane {

// Where a value's text goes in its frame: its font and the top-left corner of its label.
struct FramedTextPlace {
    QFont Font;
    QPoint TopLeft;
};

// Places text on the line baseline (in the frame's coordinates) starting at left, in font. The
// label's top is the baseline less the font's ascent, so that the digits stand where the
// designed font put them, however tall the font's ascent and descent are. A text too wide to
// end inside room (the frame's inner rectangle) starts further left, centred in room; one wider
// than room is set in the largest smaller pixel size that fits.
FramedTextPlace PlaceFramedText(const QFont& font, const QString& text, const QRect& room, int left,
                                int baseline);

// Sets the label's text and moves and sizes it as PlaceFramedText places it in its parent
// frame's contents.
void SetFramedText(QLabel* label, const QString& text, const QFont& font, int left, int baseline);

} // namespace norvane
