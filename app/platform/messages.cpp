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

void ShowModal(QMessageBox::Icon icon, QWidget* parent, const QString& caption,
               const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    if (Observer()) {
        Observer()(box);
    }
    box.exec();
}

void ShowModalError(const QString& caption, const QString& text) {
    ShowModal(QMessageBox::Critical, QApplication::activeWindow(), caption, text);
}

} // namespace

void ShowErrorMessage(const QString& text) {
    ShowModalError(QStringLiteral("Error"), text);
}

void ShowWarningMessage(QWidget* parent, const QString& caption, const QString& text) {
    ShowModal(QMessageBox::Warning, parent, caption, text);
}

void ShowErrorReport(const QString& message) {
    ShowModalError(QApplication::applicationDisplayName(), message + QLatin1Char('.'));
}

void SetMessageBoxObserver(MessageBoxObserver observer) {
    Observer() = std::move(observer);
}

} // namespace norvane
