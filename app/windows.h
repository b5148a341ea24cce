#pragma once
// The six windows of the run, each one object from start to end, and the one
// table of where each exercise number leads.

class AboutWindow;
class Background;
class MainMenu;
class SuffixWindow;
class PictureWindow;
class GapTextWindow;

struct Windows
{
    AboutWindow *about = nullptr;
    Background *background = nullptr;
    MainMenu *mainMenu = nullptr;
    SuffixWindow *suffix = nullptr;
    PictureWindow *pictures = nullptr;
    GapTextWindow *gapText = nullptr;
};

// Creates the six window objects (none is opened) and installs the navigator
// through which the windows reach each other. Safe to call again: an
// existing set is kept.
Windows &createWindows();
// The set made by createWindows().
Windows &windows();
// Deletes the set (end of the run, or between tests).
void destroyWindows();
