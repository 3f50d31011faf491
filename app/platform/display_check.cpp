// display_check.cpp - before the application object exists: whether the windows can be shown.
#include "platform/display_check.h"

#include <dlfcn.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <string_view>
#include <thread>
#include <wayland-client-core.h>
#include <xcb/xcb.h>

namespace norvane {
namespace {

using Clock = std::chrono::steady_clock;

// A display that refuses is tried again for this long, a moment between tries.
constexpr std::chrono::milliseconds kRetryFor{1000};
constexpr std::chrono::milliseconds kRetryPause{50};

const char kHint[] = "; set DISPLAY, or QT_QPA_PLATFORM=offscreen for a headless run";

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

enum class Answer { Connected, Refused, Silent };

struct Connection {
    Answer Result = Answer::Refused;
    std::shared_ptr<void> Held; // when connected
};

// Runs connect on a thread of its own and waits at most answerTime for it. A server that accepts
// and never answers leaves that thread waiting; should it answer after all, the thread closes
// the connection itself.
Connection ConnectWithin(std::function<std::shared_ptr<void>()> connect,
                         std::chrono::milliseconds answerTime) {
    struct Shared {
        std::mutex Mutex;
        std::condition_variable Done;
        bool Finished = false;
        bool Abandoned = false;
        std::shared_ptr<void> Held;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, connect = std::move(connect)] {
        std::shared_ptr<void> held = connect();
        std::lock_guard lock(shared->Mutex);
        shared->Finished = true;
        if (!shared->Abandoned)
            shared->Held = std::move(held);
        shared->Done.notify_all();
    }).detach();
    std::unique_lock lock(shared->Mutex);
    if (!shared->Done.wait_for(lock, answerTime, [&] { return shared->Finished; })) {
        shared->Abandoned = true;
        return {Answer::Silent, nullptr};
    }
    Connection result;
    result.Held = std::move(shared->Held);
    result.Result = result.Held ? Answer::Connected : Answer::Refused;
    return result;
}

// Runs on a thread of its own (ConnectWithin), which ends after it.
std::shared_ptr<void> OpenX(const std::string& display) {
    // A server that drops the connection while it resets after its last client makes the setup
    // request's write fail: that is to come back as a refusal to try again on, not as a SIGPIPE
    // that ends the program. The signal is blocked on this thread alone, and one still pending
    // goes with the thread.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::shared_ptr<void>(
        connection, [](void* c) { xcb_disconnect(static_cast<xcb_connection_t*>(c)); });
}

// Connects to the X display, again for a while when it refuses.
Connection ConnectX(const std::string& display, std::chrono::milliseconds answerTime) {
    const Clock::time_point until = Clock::now() + kRetryFor;
    for (;;) {
        Connection c = ConnectWithin([display] { return OpenX(display); }, answerTime);
        if (c.Result != Answer::Refused || Clock::now() >= until)
            return c;
        std::this_thread::sleep_for(kRetryPause);
    }
}

// The compositor's name as libwayland finds it: WAYLAND_DISPLAY, else "wayland-0".
std::string WaylandName() {
    const std::string name = Environment("WAYLAND_DISPLAY");
    return name.empty() ? "wayland-0" : name;
}

// The three calls of libwayland-client the check makes. The library is opened only when Wayland is
// tried (in a Wayland session, or when asked for), not with every start of the program; without
// it Wayland cannot be used, as Qt's Wayland platform needs it too.
struct WaylandClient {
    decltype(&wl_display_connect) Connect = nullptr;
    decltype(&wl_display_roundtrip) Roundtrip = nullptr;
    decltype(&wl_display_disconnect) Disconnect = nullptr;
};

const WaylandClient& OpenWaylandClient() {
    static const WaylandClient client = [] {
        WaylandClient c;
        if (void* library = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL)) {
            c.Connect =
                reinterpret_cast<decltype(c.Connect)>(::dlsym(library, "wl_display_connect"));
            c.Roundtrip =
                reinterpret_cast<decltype(c.Roundtrip)>(::dlsym(library, "wl_display_roundtrip"));
            c.Disconnect =
                reinterpret_cast<decltype(c.Disconnect)>(::dlsym(library, "wl_display_disconnect"));
        }
        if (c.Connect == nullptr || c.Roundtrip == nullptr || c.Disconnect == nullptr)
            c = {};
        return c;
    }();
    return client;
}

// Connects to the Wayland compositor and waits for the answer to one request.
Connection ConnectWayland(std::chrono::milliseconds answerTime) {
    // A socket handed over by a parent is for Qt alone; libwayland needs the runtime directory
    // for a name that is not a path, and complains on standard error without it.
    if (!Environment("WAYLAND_SOCKET").empty())
        return {Answer::Connected, nullptr};
    if (WaylandName().front() != '/' && Environment("XDG_RUNTIME_DIR").empty())
        return {Answer::Refused, nullptr};
    const WaylandClient& wayland = OpenWaylandClient();
    if (wayland.Connect == nullptr)
        return {Answer::Refused, nullptr};
    return ConnectWithin(
        [&wayland]() -> std::shared_ptr<void> {
            wl_display* display = wayland.Connect(nullptr);
            if (display == nullptr)
                return nullptr;
            const bool answered = wayland.Roundtrip(display) >= 0;
            wayland.Disconnect(display);
            // Nothing of it is held: a compositor does not reset between clients.
            return answered ? std::make_shared<int>(0) : nullptr;
        },
        answerTime);
}

std::string Seconds(std::chrono::milliseconds time) {
    char text[32];
    if (time.count() % 1000 == 0)
        std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(time.count() / 1000));
    else
        std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(time.count()) / 1000);
    return text;
}

} // namespace

DisplayCheck CheckDisplay(int argc, char** argv, std::chrono::milliseconds answerTime) {
    DisplayCheck check;
    const std::string display =
        OptionValue(argc, argv, "-display").value_or(Environment("DISPLAY"));
    check.Platforms = PlatformList(argc, argv);
    std::string_view list = check.Platforms;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        const std::string_view entry = list.substr(0, end);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (display.empty())
                continue;
            Connection x = ConnectX(display, answerTime);
            if (x.Result == Answer::Connected) {
                check.Held = std::move(x.Held);
                return check;
            }
            // Qt would wait for it as long as it takes.
            if (x.Result == Answer::Silent) {
                check.Problem = "zelkori: the display \"" + display + "\" did not answer within " +
                                Seconds(answerTime) + kHint;
                return check;
            }
        } else if (name.starts_with("wayland")) {
            const Connection w = ConnectWayland(answerTime);
            if (w.Result == Answer::Connected)
                return check;
            if (w.Result == Answer::Silent) {
                check.Problem = "zelkori: the Wayland compositor \"" + WaylandName() +
                                "\" did not answer within " + Seconds(answerTime) + kHint;
                return check;
            }
        } else if (!name.empty()) {
            return check; // offscreen, minimal, vnc, eglfs: Qt finds out
        }
    }
    const std::string which = display.empty() ? "(DISPLAY is not set)" : "\"" + display + "\"";
    check.Problem = "zelkori: cannot open the display " + which + kHint;
    return check;
}

std::optional<std::string> DisplayProblem(int argc, char** argv,
                                          std::chrono::milliseconds answerTime) {
    return CheckDisplay(argc, argv, answerTime).Problem;
}

} // namespace norvane
