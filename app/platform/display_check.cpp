// display_check.cpp - before the application object exists: whether the windows can be shown.
#include "platform/display_check.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <xcb/xcb.h>

namespace norvane {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The value of a Qt option such as "-platform NAME" (also spelt "--platform NAME"), or nothing.
std::optional<std::string> OptionValue(int argc, char** argv, std::string_view name) {
    std::optional<std::string> value;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == name)
            value = argv[++i];
    }
    return value;
}

// The platforms Qt tries, in its order, separated by ';': the command line's, else
// QT_QPA_PLATFORM, else the X display, after Wayland in a Wayland session outside GNOME.
std::string PlatformList(int argc, char** argv) {
    if (const auto option = OptionValue(argc, argv, "-platform"))
        return *option;
    if (const std::string env = Environment("QT_QPA_PLATFORM"); !env.empty())
        return env;
    const std::string desktop =
        Environment("XDG_CURRENT_DESKTOP") + Environment("XDG_SESSION_DESKTOP");
    if (Environment("XDG_SESSION_TYPE") == "wayland" &&
        desktop.find("GNOME") == std::string::npos && desktop.find("gnome") == std::string::npos)
        return "wayland;xcb";
    return "xcb";
}

bool XDisplayOpens(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

// A Wayland compositor may be there when one is named or its usual socket exists.
bool WaylandMayWork() {
    if (!Environment("WAYLAND_DISPLAY").empty())
        return true;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    struct stat info;
    return !runtime.empty() && ::stat((runtime + "/wayland-0").c_str(), &info) == 0;
}

} // namespace

std::optional<std::string> DisplayProblem(int argc, char** argv) {
    const std::string display =
        OptionValue(argc, argv, "-display").value_or(Environment("DISPLAY"));
    const std::string platforms = PlatformList(argc, argv);
    std::string_view list = platforms;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        const std::string_view entry = list.substr(0, end);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (!display.empty() && XDisplayOpens(display))
                return std::nullopt;
        } else if (name.starts_with("wayland")) {
            if (WaylandMayWork())
                return std::nullopt;
        } else if (!name.empty()) {
            return std::nullopt; // offscreen, minimal, vnc, eglfs: not ours to judge
        }
    }
    const std::string which = display.empty() ? "(DISPLAY is not set)" : "\"" + display + "\"";
    return "zelkori: cannot open the display " + which +
           "; set DISPLAY, or QT_QPA_PLATFORM=offscreen for a headless run";
}

} // namespace norvane
