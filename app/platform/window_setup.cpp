// window_setup.cpp - what the three windows share in their set-up: the designed font and their
// place in the middle of the screen.
#include "platform/window_setup.h"

#include <QFont>
#include <QScreen>
#include <QWidget>

namespace norvane {

QFont DesignedFont() {
    QFont font;
    font.setFamilies({QStringLiteral("System"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica")});
    font.setPixelSize(13);
    return font;
}

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace norvane
