// app_test_support.cpp - driving the program's windows in tests: typing, message boxes, start-up.
#include "app_test_support.h"

#include "platform/messages.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace apptest {

MessageBoxCatcher::MessageBoxCatcher() {
    norvane::SetMessageBoxObserver([this](QMessageBox& box) {
        Messages.push_back(
            {box.windowTitle(), box.text(), box.icon(), static_cast<int>(box.buttons().size())});
        QPointer<QMessageBox> shown(&box);
        // The box is about to run its own modal loop; click OK from inside that loop.
        QTimer::singleShot(0, [shown] {
            if (shown) {
                if (QAbstractButton* ok = shown->button(QMessageBox::Ok)) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                } else {
                    shown->reject();
                }
            }
        });
    });
}

MessageBoxCatcher::~MessageBoxCatcher() {
    norvane::SetMessageBoxObserver({});
}

void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->setCursorPosition(0);
    QTest::keyClicks(field, text);
}

} // namespace apptest
