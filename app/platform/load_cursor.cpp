// load_cursor.cpp - loading a two-colour cursor from the program's resources by name.
#include "platform/load_cursor.h"

#include "platform/builtin_image.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace norvane {

namespace {

// The hot spot from the XPM values line "<width> <height> <colours> <chars> <x> <y>".
QPoint ReadHotSpot(const QByteArray& xpm, QSize size) {
    static const QRegularExpression values(
        QStringLiteral("\"\\s*\\d+\\s+\\d+\\s+\\d+\\s+\\d+\\s+(\\d+)\\s+(\\d+)\\s*\""));
    const QRegularExpressionMatch match = values.match(QString::fromLatin1(xpm));
    if (match.hasMatch()) {
        const QPoint hot(match.captured(1).toInt(), match.captured(2).toInt());
        if (QRect(QPoint(), size).contains(hot))
            return hot;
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
