// focus.cpp - moving the input focus the way the old class library does: refused when impossible.
#include "platform/focus.h"

#include <QWidget>

namespace norvane {

void FocusControl(QWidget* control) {
    if (!control->isVisible() || !control->isEnabled()) {
        throw InvalidOperation("Cannot focus a disabled or invisible window");
    }
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace norvane
