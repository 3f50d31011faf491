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

// The program from start to end: the display checked (without a usable one, its problem on
// standard error and 1), the platform started, the application prepared, the three windows
// created, the main window shown, the message loop run and the windows destroyed; the loop's exit
// code. quitOnceShown ends the loop as soon as the main window is up and the first events are
// through, for timing the start-up.
int RunProgram(int argc, char* argv[], bool quitOnceShown = false);

} // namespace norvane
