// focus.h - moving the input focus the way the old class library does: refused when impossible.
#pragma once

#include <stdexcept>

class QWidget;

namespace norvane {

// The error raised when a control cannot take the focus.
class InvalidOperation : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Gives the input focus to control. Throws InvalidOperation ("Cannot focus a disabled or
// invisible window") when the control or one of its parents is hidden or disabled, as at
// start-up before the window is shown; Qt itself would quietly remember the focus for later.
void FocusControl(QWidget* control);

} // namespace norvane
