// image_control.cpp - the stretching image control and its black-on-white scaling.
#include "platform/image_control.h"

#include <QMouseEvent>
#include <QPainter>

#include <vector>

namespace norvane {

namespace {

// Source range [first, last) of target cell i when n source cells map onto m target cells.
struct Range {
    int First;
    int Last;
};

Range SourceRange(int i, int n, int m) {
    const long long first = static_cast<long long>(i) * n / m;
    long long last = static_cast<long long>(i + 1) * n / m;
    if (last <= first)
        last = first + 1;
    return {static_cast<int>(first), static_cast<int>(last)};
}

} // namespace

QImage StretchBlackOnWhite(const QImage& picture, int width, int height) {
    QImage out(width > 0 ? width : 0, height > 0 ? height : 0, QImage::Format_Mono);
    if (out.isNull())
        return out;
    out.setColor(0, qRgb(0, 0, 0));
    out.setColor(1, qRgb(255, 255, 255));
    out.fill(1);
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const int sw = grey.width();
    const int sh = grey.height();
    if (sw == 0 || sh == 0)
        return out;

    std::vector<Range> columns(width);
    for (int x = 0; x < width; ++x)
        columns[x] = SourceRange(x, sw, width);

    // Horizontal pass: for every source row, which target columns hold a black pixel.
    std::vector<unsigned char> rowBlack(static_cast<size_t>(sh) * width, 0);
    for (int y = 0; y < sh; ++y) {
        const uchar* line = grey.constScanLine(y);
        unsigned char* dst = &rowBlack[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            for (int s = columns[x].First; s < columns[x].Last; ++s) {
                if (line[s] < 128) {
                    dst[x] = 1;
                    break;
                }
            }
        }
    }
    // Vertical pass: a target row is black where any of its source rows is.
    for (int y = 0; y < height; ++y) {
        const Range rows = SourceRange(y, sh, height);
        uchar* line = out.scanLine(y); // index 1 (white) is a set bit, leftmost pixel first
        for (int x = 0; x < width; ++x) {
            for (int s = rows.First; s < rows.Last; ++s) {
                if (rowBlack[static_cast<size_t>(s) * width + x]) {
                    line[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
                    break;
                }
            }
        }
    }
    return out;
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void TImage::SetPicture(const QImage& picture) {
    // Kept in grey levels, the form the stretching reads, so a resize does not convert it again.
    Grey = picture.convertToFormat(QImage::Format_Grayscale8);
    PictureFile.clear();
    Stretched = QImage();
    update();
}

void TImage::SetPictureFile(const QString& fileName) {
    Grey = QImage();
    PictureFile = fileName;
    Stretched = QImage();
    update();
}

const QImage& TImage::Picture() {
    if (!PictureFile.isEmpty()) {
        Grey = QImage(PictureFile).convertToFormat(QImage::Format_Grayscale8);
        PictureFile.clear();
    }
    return Grey;
}

void TImage::paintEvent(QPaintEvent*) {
    const QImage& picture = Picture();
    if (picture.isNull())
        return;
    // Stretched to the screen's own pixels, so that a scaled screen shows the picture's detail
    // instead of its logical pixels blown up.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    if (Stretched.size() != pixels || Stretched.devicePixelRatio() != ratio) {
        Stretched = StretchBlackOnWhite(picture, pixels.width(), pixels.height());
        Stretched.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), Stretched);
}

void TImage::resizeEvent(QResizeEvent*) {
    Stretched = QImage();
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMoved(p.x(), p.y());
}

} // namespace norvane
