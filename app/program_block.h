// program_block.h - the program's start-up steps: its identity and its three windows in order.
#pragma once

namespace norvane {

// Reads the regional settings once, sets the application title "Norvane", its style (the one Qt
// chose, UseApplicationStyle) and its icon.
void PrepareApplication();

// Creates the main window, then the About box, then the map window; each global refers to its
// window before that window's FormCreate runs.
void CreateWindows();

// Destroys the three windows, the last created first, and clears their globals.
void DestroyWindows();

} // namespace norvane
