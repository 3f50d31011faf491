// enter_presses_button.cpp - Enter or Return on a focused push button presses it, in every
// window.
#include "platform/enter_presses_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace norvane {
namespace {

class TEnterPressesButton : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A dialog's buttons press themselves (their auto-default); any other push button that
        // holds the focus and is enabled is clicked, as Space clicks it.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button == nullptr || button->autoDefault() || button->isDefault() ||
            !button->hasFocus() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void InstallEnterPressesButton() {
    if (qApp->findChild<TEnterPressesButton*>(QStringLiteral("EnterPressesButton")) != nullptr)
        return;
    auto* filter = new TEnterPressesButton(qApp);
    filter->setObjectName(QStringLiteral("EnterPressesButton"));
    qApp->installEventFilter(filter);
}

} // namespace norvane
