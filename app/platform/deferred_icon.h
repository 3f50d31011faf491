// deferred_icon.h - an icon made the first time it is drawn or measured.
#pragma once

#include <QIcon>

#include <functional>

namespace norvane {

// An icon that calls make, once, the first time it is drawn, measured or changed, and is from
// then on the icon make gave. Until then it counts as not null: meant for icons that a window
// holds from its creation but draws only in some states (the About box's OK button, hidden at
// start-up; the menu bar's extension button, shown only when the menus do not fit), so that
// reading their pictures waits until they are needed.
QIcon DeferredIcon(std::function<QIcon()> make);

} // namespace norvane
