// load_cursor.cpp - loading a two-colour cursor from the program's resources by name.
#include "platform/load_cursor.h"

#include "platform/builtin_image.h"

#include <QBitmap>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <array>
#include <optional>

namespace norvane {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The six numbers of a values string "<width> <height> <colours> <chars> <x> <y>" whose text
// starts at begin, when the string holds exactly six numbers with blanks between them (and
// optionally around them) up to its closing quote.
std::optional<std::array<long, 6>> ValuesAt(const QByteArray& xpm, qsizetype begin) {
    std::array<long, 6> numbers{};
    qsizetype at = begin;
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        const qsizetype blanks = at;
        while (at < xpm.size() && IsBlank(xpm[at]))
            ++at;
        if (n > 0 && at == blanks)
            return std::nullopt; // numbers run together
        const qsizetype digits = at;
        long value = 0;
        while (at < xpm.size() && xpm[at] >= '0' && xpm[at] <= '9') {
            value = std::min(value * 10 + (xpm[at] - '0'), 1L << 30);
            ++at;
        }
        if (at == digits)
            return std::nullopt;
        numbers[n] = value;
    }
    while (at < xpm.size() && IsBlank(xpm[at]))
        ++at;
    if (at >= xpm.size() || xpm[at] != '"')
        return std::nullopt;
    return numbers;
}

// The hot spot from the XPM values line "<width> <height> <colours> <chars> <x> <y>": the first
// string in the file that holds six numbers.
QPoint ReadHotSpot(const QByteArray& xpm, QSize size) {
    for (qsizetype quote = xpm.indexOf('"'); quote >= 0; quote = xpm.indexOf('"', quote + 1)) {
        if (const auto values = ValuesAt(xpm, quote + 1)) {
            const QPoint hot(static_cast<int>((*values)[4]), static_cast<int>((*values)[5]));
            if (QRect(QPoint(), size).contains(hot))
                return hot;
            break;
        }
    }
    return {size.width() / 2, size.height() / 2};
}

} // namespace

QCursor LoadCursorResource(const QString& name) {
    QFile file(QStringLiteral(":/%1.xpm").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return QCursor(Qt::ArrowCursor);
    const QByteArray xpm = file.readAll();
    const QImage picture = BuiltInImageFromData(xpm, "xpm").convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);

    // Two masks as a monochrome cursor wants them: which pixels are black, which are drawn.
    QImage black(picture.size(), QImage::Format_MonoLSB);
    QImage shown(picture.size(), QImage::Format_MonoLSB);
    // Index 1 is a set bit (Qt::color1) whatever the colours; spell out the table QBitmap expects.
    const QList<QRgb> bits = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    black.setColorTable(bits);
    shown.setColorTable(bits);
    black.fill(0);
    shown.fill(0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) < 128)
                continue;
            shown.setPixel(x, y, 1);
            if (qGray(pixel) < 128)
                black.setPixel(x, y, 1);
        }
    }
    const QPoint hot = ReadHotSpot(xpm, picture.size());
    return QCursor(QBitmap::fromImage(black), QBitmap::fromImage(shown), hot.x(), hot.y());
}

} // namespace norvane
