// display_check.h - before the application object exists: whether the windows can be shown.
#pragma once

#include <optional>
#include <string>

namespace norvane {

// The one line to print when none of the window platforms that Qt would try can work, for the
// command line (its "-platform" and "-display" options) and the environment (QT_QPA_PLATFORM,
// DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE): the X display is opened and closed again to find
// out. Nothing when one of them may work, such as QT_QPA_PLATFORM=offscreen.
std::optional<std::string> DisplayProblem(int argc, char** argv);

} // namespace norvane
