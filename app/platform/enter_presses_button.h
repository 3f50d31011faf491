// enter_presses_button.h - Enter or Return on a focused push button presses it, in every window,
// as Space does (Qt does so by itself only for a dialog's buttons).
#pragma once

namespace norvane {

// Installs the rule on the application once; later calls do nothing. Needs a QApplication.
void InstallEnterPressesButton();

} // namespace norvane
