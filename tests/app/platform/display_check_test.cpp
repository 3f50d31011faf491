// display_check_test.cpp - the program without a usable display: one clear line and exit status
// 1, also for a window platform that fails and a display server that never answers, while
// offscreen runs and a working X display or Wayland compositor still start the windows.
#include "child_output.h"
#include "platform/display_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wayland-server-core.h>
#include <xcb/xcb.h>

namespace {

const char* const kVariables[] = {"DISPLAY",          "WAYLAND_DISPLAY",     "QT_QPA_PLATFORM",
                                  "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                                  "XDG_RUNTIME_DIR",  "WAYLAND_SOCKET"};

// Sets the variables that choose the window platform to exactly the given ones (the others
// unset) and puts the old values back afterwards.
class DisplayEnvironment {
  public:
    explicit DisplayEnvironment(const std::map<std::string, std::string>& set) {
        for (const char* name : kVariables) {
            if (const char* old = std::getenv(name))
                saved_[name] = old;
            const auto it = set.find(name);
            if (it != set.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ~DisplayEnvironment() {
        for (const char* name : kVariables) {
            const auto it = saved_.find(name);
            if (it != saved_.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }

  private:
    std::map<std::string, std::string> saved_;
};

// A server that does not answer is given this long here, not the program's 5 s.
constexpr std::chrono::milliseconds kAnswerTime{300};

norvane::DisplayCheck CheckWith(const std::map<std::string, std::string>& env,
                                std::vector<std::string> args = {},
                                std::chrono::milliseconds answerTime = kAnswerTime) {
    DisplayEnvironment scoped(env);
    args.insert(args.begin(), "zelkori");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return norvane::CheckDisplay(static_cast<int>(args.size()), argv.data(), answerTime);
}

std::optional<std::string> ProblemWith(const std::map<std::string, std::string>& env,
                                       std::vector<std::string> args = {}) {
    return CheckWith(env, std::move(args)).Problem;
}

// A listening Unix socket that never accepts: the client's connection is made, and no answer
// ever comes. At path, or in the abstract namespace when path starts with '@'.
class SilentServer {
  public:
    explicit SilentServer(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (path.front() == '@')
            address.sun_path[0] = '\0';
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
        listening_ =
            ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd_, 8) == 0;
    }
    ~SilentServer() { ::close(fd_); }
    bool Listening() const { return listening_; }

  private:
    int fd_ = -1;
    bool listening_ = false;
};

// A silent X server on the first display number from 47200 that is free.
struct SilentXServer {
    std::string Display;
    std::unique_ptr<SilentServer> Server;
    SilentXServer() {
        for (int n = 47200; n < 47300 && !Server; ++n) {
            auto server = std::make_unique<SilentServer>("@/tmp/.X11-unix/X" + std::to_string(n));
            if (server->Listening() &&
                !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                Server = std::move(server);
                Display = ":" + std::to_string(n);
            }
        }
    }
};

// A directory of its own for Wayland sockets, as XDG_RUNTIME_DIR.
struct RuntimeDirectory {
    std::string Path;
    RuntimeDirectory() {
        char name[] = "/tmp/display_check_test.XXXXXX";
        Path = ::mkdtemp(name);
    }
    ~RuntimeDirectory() { std::filesystem::remove_all(Path); }
};

// A Wayland compositor that answers its clients' requests, on socket name in directory, run on a
// thread of its own.
class Compositor {
  public:
    Compositor(const std::string& directory, const std::string& name)
        : display_(wl_display_create()) {
        const std::string path = directory + "/" + name;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 8) != 0 || wl_display_add_socket_fd(display_, fd) != 0) {
            ::close(fd);
            return;
        }
        serving_ = true;
        thread_ = std::thread([this] {
            wl_event_loop* loop = wl_display_get_event_loop(display_);
            while (!stop_) {
                wl_event_loop_dispatch(loop, 20);
                wl_display_flush_clients(display_);
            }
        });
    }
    ~Compositor() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        // A client whose hang-up the loop had not yet seen when it stopped is still open, and
        // wl_display_destroy leaves clients alone.
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }
    bool Serving() const { return serving_; }

  private:
    wl_display* display_;
    std::atomic<bool> stop_{false};
    bool serving_ = false;
    std::thread thread_;
};

const std::string kHint = "; set DISPLAY, or QT_QPA_PLATFORM=offscreen for a headless run";
// A display number no X server here listens on.
const std::string kNoServer = ":47119";

TEST(DisplayProblem, NoDisplayToOpen) {
    // A socket no compositor listens on any more.
    const RuntimeDirectory runtime;
    { const SilentServer gone(runtime.Path + "/wayland-0"); }
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"nothing set", {}, {}, "(DISPLAY is not set)"},
        {"a display without a server", {{"DISPLAY", kNoServer}}, {}, "\"" + kNoServer + "\""},
        {"xcb asked for", {{"QT_QPA_PLATFORM", "xcb"}}, {}, "(DISPLAY is not set)"},
        {"the command line's display",
         {{"DISPLAY", ":0"}},
         {"-display", kNoServer},
         "\"" + kNoServer + "\""},
        {"the command line's platform",
         {{"QT_QPA_PLATFORM", "offscreen"}},
         {"-platform", "xcb"},
         "(DISPLAY is not set)"},
        {"a Wayland session with no compositor",
         {{"XDG_SESSION_TYPE", "wayland"}},
         {},
         "(DISPLAY is not set)"},
        {"Wayland, then xcb, neither there",
         {{"QT_QPA_PLATFORM", "wayland;xcb"}},
         {},
         "(DISPLAY is not set)"},
        {"a compositor's socket left behind",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", runtime.Path}},
         {},
         "(DISPLAY is not set)"},
    };
    for (const auto& c : cases) {
        const auto problem = ProblemWith(c.env, c.args);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(*problem, "zelkori: cannot open the display " + c.says + kHint) << c.what;
    }
}

TEST(DisplayProblem, NoneWhereAPlatformMayWork) {
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::vector<std::string> args;
    } cases[] = {
        {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, {}},
        {"offscreen with options", {{"QT_QPA_PLATFORM", "offscreen:fontconfig"}}, {}},
        {"offscreen on the command line", {}, {"-platform", "offscreen"}},
        {"offscreen spelt with two dashes", {}, {"--platform", "offscreen"}},
        {"xcb, then offscreen", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}},
        {"a socket handed over for Wayland",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_SOCKET", "3"}},
         {}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ProblemWith(c.env, c.args)) << c.what;
}

TEST(DisplayProblem, NoneWithAWaylandCompositorThatAnswers) {
    const RuntimeDirectory runtime;
    const Compositor compositor(runtime.Path, "wayland-7");
    ASSERT_TRUE(compositor.Serving());
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
    } cases[] = {
        {"Wayland asked for", {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-7"}}},
        {"a Wayland session", {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-7"}}},
        {"the compositor by its path",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", runtime.Path + "/wayland-7"}}},
    };
    for (const auto& c : cases) {
        auto env = c.env;
        env.emplace("XDG_RUNTIME_DIR", runtime.Path);
        EXPECT_FALSE(CheckWith(env, {}, norvane::kDisplayAnswerTime).Problem) << c.what;
    }
}

// A server that takes the connection and never answers would leave Qt waiting for ever.
TEST(DisplayProblem, AServerThatNeverAnswers) {
    const SilentXServer x;
    ASSERT_FALSE(x.Display.empty());
    const RuntimeDirectory runtime;
    const SilentServer wayland(runtime.Path + "/wayland-0");
    ASSERT_TRUE(wayland.Listening());
    const std::string xSilent =
        "zelkori: the display \"" + x.Display + "\" did not answer within 0.3 s" + kHint;
    const std::string waylandSilent =
        "zelkori: the Wayland compositor \"wayland-0\" did not answer within 0.3 s" + kHint;
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::string says;
    } cases[] = {
        {"an X display", {{"DISPLAY", x.Display}}, xSilent},
        {"an X display before offscreen",
         {{"DISPLAY", x.Display}, {"QT_QPA_PLATFORM", "xcb;offscreen"}},
         xSilent},
        {"a Wayland session without an X display",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", runtime.Path}},
         waylandSilent},
        {"Wayland asked for",
         {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", runtime.Path}},
         waylandSilent},
    };
    for (const auto& c : cases) {
        const auto problem = ProblemWith(c.env);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(*problem, c.says) << c.what;
    }
}

// An X server of its own for one test, on the first free display number.
class XServer {
  public:
    XServer() {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server ends with the test, also when the test dies, and holds none of the
            // test's output open.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "64x64x8", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // The server writes its display number once it accepts connections; nothing when it
        // could not start.
        char c;
        std::string number;
        while (::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// The server resets itself whenever its last client leaves, as a bare X server does, and drops a
// connection made meanwhile. The check tries again when its connection is dropped (here after
// the previous round's clients left), and holds it while the program's own is made.
TEST(DisplayProblem, NoneWithAWorkingXDisplay) {
    const XServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb does not start here";
    for (int round = 0; round < 10; ++round) {
        for (const bool option : {false, true}) {
            // A working server on a loaded machine has the program's full time to answer.
            const auto check =
                option
                    ? CheckWith({}, {"-display", server.Display()}, norvane::kDisplayAnswerTime)
                    : CheckWith({{"DISPLAY", server.Display()}}, {}, norvane::kDisplayAnswerTime);
            ASSERT_FALSE(check.Problem) << *check.Problem << (option ? " by -display" : "");
            EXPECT_TRUE(check.Held);
            // The window platform's own connection, while the check's is held.
            xcb_connection_t* own = xcb_connect(server.Display().c_str(), nullptr);
            EXPECT_EQ(xcb_connection_has_error(own), 0) << "round " << round;
            xcb_disconnect(own);
        }
    }
}

// The program itself: one line on standard error and exit status 1 instead of Qt's abort or a
// wait for ever.
struct ProgramEnd {
    int Status;
    std::string Err;
};

ProgramEnd RunProgram(const std::map<std::string, std::string>& env) {
    int errPipe[2];
    if (::pipe(errPipe) != 0)
        return {-1, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        for (const char* name : kVariables)
            unsetenv(name);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        ::dup2(errPipe[1], 2);
        ::execl(NORVANE_ZELKORI, NORVANE_ZELKORI, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(errPipe[1]);
    ProgramEnd end;
    end.Status = norvane::test::WaitForChild(child, errPipe[0], end.Err);
    return end;
}

TEST(DisplayProblem, TheProgramSaysSoAndExitsWithOne) {
    const std::string platform = "zelkori: cannot start the window platform ";
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::string says;             // the whole line, or its start when ending in ": "
        const char* device = nullptr; // a device that would let the platform work
    } cases[] = {
        {"nothing set", {}, "zelkori: cannot open the display (DISPLAY is not set)" + kHint},
        {"a platform Qt does not have",
         {{"QT_QPA_PLATFORM", "bogus"}},
         platform + "\"bogus\": Could not find the Qt platform plugin \"bogus\""},
        {"two platforms, neither working",
         {{"QT_QPA_PLATFORM", "xcb;bogus"}},
         platform + "\"xcb;bogus\": "},
        {"EGL without a graphics device",
         {{"QT_QPA_PLATFORM", "eglfs"}},
         platform + "\"eglfs\": ",
         "/dev/dri"},
        {"a frame buffer that is not there",
         {{"QT_QPA_PLATFORM", "linuxfb"}},
         platform + "\"linuxfb\": ",
         "/dev/fb0"},
    };
    for (const auto& c : cases) {
        if (c.device && std::filesystem::exists(c.device))
            continue;
        const ProgramEnd end = RunProgram(c.env);
        ASSERT_TRUE(WIFEXITED(end.Status))
            << c.what << ": ended by signal " << WTERMSIG(end.Status) << ": " << end.Err;
        EXPECT_EQ(WEXITSTATUS(end.Status), 1) << c.what;
        ASSERT_FALSE(end.Err.empty()) << c.what;
        EXPECT_EQ(end.Err.find('\n'), end.Err.size() - 1) << c.what << ": " << end.Err;
        if (c.says.ends_with(": "))
            EXPECT_TRUE(end.Err.starts_with(c.says) && end.Err.size() > c.says.size() + 1)
                << c.what << ": " << end.Err;
        else
            EXPECT_EQ(end.Err, c.says + "\n") << c.what;
    }
}

TEST(DisplayProblem, TheProgramWaitsFiveSecondsForAServerThatNeverAnswers) {
    const SilentXServer silent;
    ASSERT_FALSE(silent.Display.empty());
    const ProgramEnd end = RunProgram({{"DISPLAY", silent.Display}});
    ASSERT_TRUE(WIFEXITED(end.Status)) << "ended by signal " << WTERMSIG(end.Status);
    EXPECT_EQ(WEXITSTATUS(end.Status), 1);
    EXPECT_EQ(end.Err, "zelkori: the display \"" + silent.Display + "\" did not answer within 5 s" +
                           kHint + "\n");
}

} // namespace
