#pragma once
// The six windows of the run, each one object from start to end, and the
// moves between them that more than one window makes.

class alap;
class hatter;
class sobre;
class z05d1;
class z05d3;
class z05d5;

struct Windows
{
    sobre *about = nullptr;
    hatter *background = nullptr;
    alap *mainMenu = nullptr;
    z05d1 *suffix = nullptr;
    z05d3 *pictures = nullptr;
    z05d5 *gapText = nullptr;
};

// Creates the six window objects (none is opened). Safe to call again: an
// existing set is kept.
Windows &createWindows();
// The set made by createWindows().
Windows &windows();
// Deletes the set (end of the run, or between tests).
void destroyWindows();

// Opens the suffix window for drill 1 or 2: DrillNumber first, then the window
// (its load step reads it), then the drill button is disabled and the
// instruction gets the opener's one-space form. The caller closes its window.
void openSuffixWindow(int drill);

// Opens the about window in dialog mode above the current window.
void openAboutDialog();
