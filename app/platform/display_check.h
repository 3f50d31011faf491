// display_check.h - before the application object exists: whether the windows can be shown.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace norvane {

// How long a display server may take to answer the check.
inline constexpr std::chrono::milliseconds kDisplayAnswerTime{5000};

// What the check found.
struct DisplayCheck {
    // The one line to print when none of the window platforms that Qt would try can work, or
    // one of them would leave Qt waiting for a server that does not answer. Nothing when one of
    // them may work.
    std::optional<std::string> Problem;
    // The platforms Qt tries, in its order, separated by ';'.
    std::string Platforms;
    // The X connection the check opened, to be held until Qt has opened its own: an X server
    // whose last client leaves resets itself and, meanwhile, drops a connection just made.
    std::shared_ptr<void> Held;
};

// Checks the window platforms that Qt would try, for the command line (its "-platform" and
// "-display" options) and the environment (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
// XDG_SESSION_TYPE, XDG_RUNTIME_DIR): an X display or a Wayland compositor is connected to, and
// must answer within answerTime. A display that refuses is tried again for a second, as a server
// that is resetting refuses for a moment. Platforms other than X and Wayland (offscreen, eglfs,
// ...) are left for Qt to try.
DisplayCheck CheckDisplay(int argc, char** argv,
                          std::chrono::milliseconds answerTime = kDisplayAnswerTime);

// CheckDisplay's problem alone.
std::optional<std::string>
DisplayProblem(int argc, char** argv, std::chrono::milliseconds answerTime = kDisplayAnswerTime);

} // namespace norvane
