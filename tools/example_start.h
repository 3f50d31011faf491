// example_start.h - the tools' common start: the program's windows made as at start-up, the main
// window shown, and the example's date and model year entered.
#pragma once

namespace norvane::tools {

// Once the QApplication exists: prepares the application and creates the windows as the program
// does, shows the main window and enters 06/15/2025 and 2025. False when the main window does not
// come up.
bool StartAtExample();

} // namespace norvane::tools
