// create_form.h - creating a window the way the program block does: global first, then FormCreate.
#pragma once

#include "platform/handler_guard.h"

namespace norvane {

// Creates a window of class TForm, makes reference point at it and only then runs the window's
// FormCreate handler (when it has one), so that the handler may use the global already.
template <class TForm> void CreateForm(TForm*& reference) {
    auto* form = new TForm();
    reference = form;
    if constexpr (requires { form->FormCreate(form); }) {
        RunHandler([form] { form->FormCreate(form); });
    }
}

} // namespace norvane
