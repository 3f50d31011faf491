// messages.cpp - the program's message boxes: the error message box and the general error report.
#include "platform/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace norvane {
namespace {

MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

void ShowModalError(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    if (Observer()) {
        Observer()(box);
    }
    box.exec();
}

} // namespace

void ShowErrorMessage(const QString& text) {
    ShowModalError(QStringLiteral("Error"), text);
}

void ShowErrorReport(const QString& message) {
    ShowModalError(QApplication::applicationDisplayName(), message + QLatin1Char('.'));
}

void SetMessageBoxObserver(MessageBoxObserver observer) {
    Observer() = std::move(observer);
}

} // namespace norvane
