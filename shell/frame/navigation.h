#pragma once
// How an exercise window moves to another window without knowing the
// program's composition: the program installs one navigator at start-up, and
// the frame's number buttons, Close and About go through it.

class Navigator
{
public:
    virtual ~Navigator() = default;
    // Opens exercise 1, 2, 3 or 5 (its load step runs); the caller closes
    // its own window afterwards.
    virtual void openExercise(int exercise) = 0;
    virtual void openMainMenu() = 0;
    // The about window in dialog mode, above the current window.
    virtual void openAbout() = 0;
};

// The installed navigator, or nullptr while none is (a window built alone).
Navigator *navigator();
void setNavigator(Navigator *installed);
