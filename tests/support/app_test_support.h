// app_test_support.h - driving the program's windows in tests: typing, message boxes, start-up.
#pragma once

#include <QMessageBox>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

class QLineEdit;

namespace apptest {

// One message box the program showed, as the user saw it.
struct ShownMessage {
    QString Caption;
    QString TitleBar; // the caption as the desktop's title bar shows it
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int ButtonCount = 0;
};

// While alive, records every message box the program shows and closes it by clicking its OK.
class MessageBoxCatcher {
  public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<ShownMessage>& Shown() const { return Messages; }
    void Clear() { Messages.clear(); }

  private:
    std::vector<ShownMessage> Messages;
};

// A window caption as the desktop platforms (X11, Wayland) show it in the title bar: they append
// the application's display name when one is set and the caption does not already end with it.
QString TitleBarText(const QString& caption);

// The real directory of the running test program, where the build puts the model files.
std::filesystem::path ProgramDir();

// Replaces the text of a field by typing: focus, select all, delete, then the keys of text.
void TypeInto(QLineEdit* field, const QString& text);

// Starts the program as its program block does: reads the regional settings (then lets
// AdjustSettings change them), creates Form1, AboutBox and Form3 in that order and shows the main
// window; ends it by destroying the three windows. Message boxes are caught while it runs.
class ProgramFixture : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    virtual void AdjustSettings() {}

    // Clicks "Go!" with the mouse.
    void ClickGo();
    // The name of the control that has the input focus in the main window.
    QString FocusName() const;
    // Opens the map by File, See Map and runs whileShown inside its modal showing, then closes
    // it by File, Exit if it is still open. Returns whether the map was shown.
    static bool WithMapShown(const std::function<void()>& whileShown);
    // Inside the map's showing: waits while the panel shows the progress of the map's lines;
    // false when it is still shown after 60 s.
    static bool WaitForLines();

    MessageBoxCatcher Messages;
};

} // namespace apptest
