#pragma once
// What the windows share for the whole run, and the shell's shared routines.

#include <QString>

class QWidget;

struct SharedState
{
    // Once the about window has been closed it opens as a dialog, never
    // again as the splash.
    bool aboutClosedOnce = false;
    // The title the exercise window in use, or the last one open, gives its
    // message boxes; empty before the first. The main menu's How-to and the
    // no-voice message carry it. Only the exercise frame writes it, from the
    // title its window derives from where its run stands.
    QString exerciseTitle;
};

SharedState &shared();

// Moves the window so that it stands in the middle of its screen, in one move.
void centerOnScreen(QWidget *window);
