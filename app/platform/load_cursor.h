// load_cursor.h - loading a two-colour cursor from the program's resources by name.
#pragma once

#include <QCursor>
#include <QString>

namespace norvane {

// Loads the cursor resource name (the XPM picture ":/<name>.xpm", whose values line carries the
// hot spot after the four numbers, as in "32 32 3 1 16 16") as a two-colour cursor: black pixels
// black, white pixels white, pixels of colour None transparent. Without a hot spot in the file
// it is the centre. Returns the arrow cursor when the resource is missing or unreadable.
QCursor LoadCursorResource(const QString& name);

} // namespace norvane
