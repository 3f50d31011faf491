// platform_start.cpp - while the window platform starts: Qt's messages held back, and a platform
// that cannot start reported in one line with exit status 1 instead of Qt's abort.
#include "platform/platform_start.h"

#include "text_trim.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

namespace norvane {
namespace {

struct HeldMessage {
    QtMsgType Type;
    std::string File, Function, Category;
    int Line;
    QString Text;
};

struct StartState {
    std::mutex Mutex;
    bool Active = false;
    std::string Platforms;
    std::vector<HeldMessage> Held;
    QtMessageHandler Previous = nullptr;
};

// Kept for the whole run: a message on its way from another thread when the start ends still
// finds it.
StartState& State() {
    static StartState state;
    return state;
}

void Forward(QtMessageHandler handler, QtMsgType type, const QMessageLogContext& context,
             const QString& text) {
    if (handler)
        handler(type, context, text);
    else
        std::fprintf(stderr, "%s\n",
                     qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

// Qt's words without the spaces around them and their closing line end and full stop.
std::string Trimmed(std::string_view text) {
    return std::string(TrimSpaces(TrimTrailing(text, " \n.")));
}

// Qt's words on one plugin, without the search path it names and its afterthought.
std::string PluginWords(std::string text) {
    for (const std::string_view noise :
         {std::string_view(" even though it was found"), std::string_view(" in \"\"")}) {
        if (const std::size_t at = text.find(noise); at != std::string::npos)
            text.erase(at, noise.size());
    }
    return Trimmed(text);
}

void HoldOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartState& state = State();
    std::unique_lock lock(state.Mutex);
    if (!state.Active) {
        const QtMessageHandler previous = state.Previous;
        lock.unlock();
        Forward(previous, type, context, text);
        return;
    }
    if (type != QtFatalMsg) {
        state.Held.push_back({type, context.file ? context.file : "",
                              context.function ? context.function : "",
                              context.category ? context.category : "", context.line, text});
        return;
    }
    std::string plugins;
    for (const HeldMessage& m : state.Held) {
        if (!std::string_view(m.Category).starts_with("qt.qpa"))
            continue;
        const std::string words = PluginWords(m.Text.toStdString());
        if (words.empty())
            continue;
        plugins += (plugins.empty() ? "" : "; ") + words;
    }
    const std::string line = PlatformStartLine(state.Platforms, text.toStdString(), plugins);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // Nothing more runs: the application object is only half made.
    std::_Exit(1);
}

} // namespace

std::string PlatformStartLine(const std::string& platforms, const std::string& fatal,
                              const std::string& pluginMessages) {
    constexpr std::string_view kNoPlugin =
        "This application failed to start because no Qt platform plugin could be initialized";
    std::string reason;
    if (!pluginMessages.empty() && std::string_view(fatal).starts_with(kNoPlugin))
        reason = pluginMessages;
    else
        reason = Trimmed(std::string_view(fatal).substr(0, fatal.find('\n')));
    if (reason.empty())
        reason = "it stopped without saying why";
    return "zelkori: cannot start the window platform \"" + platforms + "\": " + reason;
}

TPlatformStart::TPlatformStart(std::string platforms) {
    StartState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Active = true;
    state.Platforms = std::move(platforms);
    state.Held.clear();
    state.Previous = qInstallMessageHandler(HoldOrReport);
}

TPlatformStart::~TPlatformStart() {
    End();
}

void TPlatformStart::End() {
    StartState& state = State();
    std::vector<HeldMessage> held;
    QtMessageHandler previous;
    {
        std::lock_guard lock(state.Mutex);
        if (!state.Active)
            return;
        state.Active = false;
        held.swap(state.Held);
        previous = state.Previous;
        qInstallMessageHandler(previous);
    }
    for (const HeldMessage& m : held)
        Forward(previous, m.Type,
                QMessageLogContext(m.File.c_str(), m.Line, m.Function.c_str(), m.Category.c_str()),
                m.Text);
}

} // namespace norvane
