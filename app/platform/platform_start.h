// platform_start.h - while the window platform starts: Qt's messages held back, and a platform
// that cannot start reported in one line with exit status 1 instead of Qt's abort.
#pragma once

#include <QtGlobal>

#include <string>

namespace norvane {

// From its making until End (or its end), Qt's messages are held back. A fatal one, such as Qt's
// "no Qt platform plugin could be initialized" or a plugin's own, prints one line on standard
// error,
//   zelkori: cannot start the window platform "PLATFORMS": REASON
// and ends the program at once with exit status 1; the reason is what Qt said of each plugin it
// tried, or the fatal message's first line. End hands the messages held back, in their order, to
// the handler there was before. One at a time.
class TPlatformStart {
  public:
    explicit TPlatformStart(std::string platforms);
    ~TPlatformStart();
    TPlatformStart(const TPlatformStart&) = delete;
    TPlatformStart& operator=(const TPlatformStart&) = delete;

    void End();
};

// The line for a fatal message while the platforms start, from what was said before it.
std::string PlatformStartLine(const std::string& platforms, const std::string& fatal,
                              const std::string& pluginMessages);

} // namespace norvane
