// display_check_test.cpp - the program without a display: one clear line and exit status 1,
// while offscreen runs and a working X display still start the windows.
#include "child_output.h"
#include "platform/display_check.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kVariables[] = {"DISPLAY",          "WAYLAND_DISPLAY",     "QT_QPA_PLATFORM",
                                  "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                                  "XDG_RUNTIME_DIR"};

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

std::optional<std::string> ProblemWith(const std::map<std::string, std::string>& env,
                                       std::vector<std::string> args = {}) {
    DisplayEnvironment scoped(env);
    args.insert(args.begin(), "zelkori");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return norvane::DisplayProblem(static_cast<int>(args.size()), argv.data());
}

const std::string kHint = "; set DISPLAY, or QT_QPA_PLATFORM=offscreen for a headless run";
// A display number no X server here listens on.
const std::string kNoServer = ":47119";

TEST(DisplayProblem, NoDisplayToOpen) {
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
        {"Wayland with a compositor named",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         {}},
        {"a Wayland session with a compositor named",
         {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         {}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ProblemWith(c.env, c.args)) << c.what;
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

TEST(DisplayProblem, NoneWithAWorkingXDisplay) {
    const XServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb does not start here";
    EXPECT_FALSE(ProblemWith({{"DISPLAY", server.Display()}}));
    EXPECT_FALSE(ProblemWith({}, {"-display", server.Display()}));
}

// The program itself: one line on standard error and exit status 1 instead of Qt's abort.
TEST(DisplayProblem, TheProgramSaysSoAndExitsWithOne) {
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        for (const char* name : kVariables)
            unsetenv(name);
        ::dup2(errPipe[1], 2);
        ::execl(NORVANE_ZELKORI, NORVANE_ZELKORI, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(errPipe[1]);
    std::string err;
    const int status = norvane::test::WaitForChild(child, errPipe[0], err);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << err;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, "zelkori: cannot open the display (DISPLAY is not set)" + kHint + "\n");
}

} // namespace
