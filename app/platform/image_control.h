// image_control.h - an image control that stretches its picture to its own size and reports pointer
// moves.
#pragma once

#include <QImage>
#include <QWidget>

namespace norvane {

// Scales a picture to width x height the way a black-on-white stretch does: when pixels are
// dropped, a target pixel is black if any source pixel it covers is black, so one-pixel black
// lines survive shrinking; when the target is larger, pixels are repeated. Any pixel whose
// grey value is below 128 counts as black. Returns a two-colour image (0 black, 1 white).
QImage StretchBlackOnWhite(const QImage& picture, int width, int height);

// The picture is always drawn stretched over the whole control, independently in width and
// height, in the screen's device pixels (twice the control's size at a scale factor of 2). With
// mouse tracking on, every pointer movement over the control is reported in pixels relative to its
// top-left corner, pressed buttons or not.
class TImage : public QWidget {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    // The picture in the file (a resource such as ":/worldmap.bmp"), read and decoded only when
    // the control is first painted or its picture first asked for: a control that is never shown
    // never decodes it.
    void SetPictureFile(const QString& fileName);
    // The picture, in grey levels; reads a file given to SetPictureFile now if not done yet.
    const QImage& Picture();

  signals:
    void MouseMoved(int X, int Y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QImage Grey;         // the picture in grey levels, once read
    QString PictureFile; // a picture still to be read, or empty
    QImage Stretched;    // the picture at the control's current size in device pixels
};

} // namespace norvane
