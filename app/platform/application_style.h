// application_style.h - the application's style: the one Qt chose, with the icons of the menu
// bars' extension buttons read when one is first drawn.
#pragma once

#include <QString>

namespace norvane {

// Makes the application's style the one Qt chose for it (the system's, or the -style option's)
// behind a proxy that gives the menu bar's extension button a deferred icon (DeferredIcon): Qt
// builds that button with every menu bar, and reading its picture at once would load every image
// format plugin at start-up. Everything else is the chosen style's own. Call it once, after the
// application object is made and before any window.
void UseApplicationStyle();

// The name of the style the application's style is built over ("fusion"), for a style of single
// widgets built over the same one.
QString ApplicationStyleName();

} // namespace norvane
