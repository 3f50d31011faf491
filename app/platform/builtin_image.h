// builtin_image.h - reading a picture in one of the formats Qt reads itself (XPM, BMP, PNG),
// without asking Qt's image format plugins.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace norvane {

// The picture in file (a resource such as ":/MAINICON.xpm") read as format ("xpm", "bmp",
// "png"), or a null image when it cannot be read as that. Qt's reader given a file name or a
// format alone first asks every image format plugin whether it reads that format, and so loads
// all of them (SVG, GIF, ICO, JPEG and the libraries they bring); these pictures need none.
QImage ReadBuiltInImage(const QString& file, const char* format);
// The same for a picture already in memory.
QImage BuiltInImageFromData(const QByteArray& data, const char* format);

} // namespace norvane
