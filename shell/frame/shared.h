#pragma once
// What the windows share for the whole run, and the shell's shared routines.

#include <QString>

class QWidget;

struct SharedState
{
    // Once the about window has been closed it opens as a dialog, never
    // again as the splash.
    bool aboutClosedOnce = false;
    // Caption of the exercise window in use and title of its message boxes.
    QString windowTitle;
};

SharedState &shared();

// Back to the base title, before a window appends its exercise number.
void resetWindowTitle();

// Moves the window so that it stands in the middle of its screen, in one move.
void centerOnScreen(QWidget *window);
