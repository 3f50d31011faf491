// app_test_support.h - driving the program's windows in tests: typing, message boxes, start-up.
#pragma once

#include <QMessageBox>
#include <QString>

#include <vector>

class QLineEdit;

namespace apptest {

// One message box the program showed, as the user saw it.
struct ShownMessage {
    QString Caption;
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

// Replaces the text of a field by typing: focus, select all, delete, then the keys of text.
void TypeInto(QLineEdit* field, const QString& text);

} // namespace apptest
