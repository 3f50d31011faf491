// window_setup.h - what the three windows share in their set-up: the designed font and their
// place in the middle of the screen.
#pragma once

class QFont;
class QWidget;

namespace norvane {

// The designer's font, System at 13 pixels; where System is missing, a sans serif of similar
// width (Nimbus Sans, Liberation Sans, Arial, Helvetica), so that captions keep their designed
// places.
QFont DesignedFont();

// Moves window so that its frame is centred on the available area of its screen; its size stays.
void CentreOnScreen(QWidget* window);

} // namespace norvane
