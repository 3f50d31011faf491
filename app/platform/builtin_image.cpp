// builtin_image.cpp - reading a picture in one of the formats Qt reads itself (XPM, BMP, PNG),
// without asking Qt's image format plugins.
#include "platform/builtin_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace norvane {
namespace {

QImage Read(QIODevice* device, const char* format) {
    QImageReader reader(device, format);
    // Without detection the reader asks only a plugin registered for this very format (none of
    // Qt's is) and then takes its own reader of the format.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage ReadBuiltInImage(const QString& file, const char* format) {
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return {};
    return Read(&device, format);
}

QImage BuiltInImageFromData(const QByteArray& data, const char* format) {
    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadOnly);
    return Read(&device, format);
}

} // namespace norvane
