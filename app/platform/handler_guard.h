// handler_guard.h - the one guard every event handler runs in: an escaping error becomes the
// report.
#pragma once

#include "platform/messages.h"

#include <exception>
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

} // namespace norvane
