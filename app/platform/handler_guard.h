// handler_guard.h - the one guard every event handler runs in: an escaping error becomes the
// report; and connecting a control's signal to a handler inside it.
#pragma once

#include "platform/messages.h"

#include <QObject>

#include <exception>
#include <functional>
#include <utility>

namespace norvane {

// Runs handler; an error that leaves it is shown by the application's general error report and
// goes no further, so no exception ever crosses Qt's event loop.
template <class Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowErrorReport(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorReport(QStringLiteral("Unknown error"));
    }
}

// The window's handler (such as TForm1::MaskEdit1Change) as an event callback that runs it inside
// RunHandler with the sender it is given.
template <class TForm>
std::function<void(QObject* Sender)> GuardedHandler(TForm* form, void (TForm::*handler)(QObject*)) {
    return [form, handler](QObject* sender) { RunHandler([&] { (form->*handler)(sender); }); };
}

// Connects signal of sender to the window's handler, run inside RunHandler with sender as its
// Sender; the signal's own arguments (such as a button's checked state) are not passed on.
template <class TSender, class Signal, class TForm>
void ConnectHandler(TSender* sender, Signal signal, TForm* form, void (TForm::*handler)(QObject*)) {
    QObject::connect(sender, signal, form,
                     [sender, guarded = GuardedHandler(form, handler)] { guarded(sender); });
}

} // namespace norvane
