#pragma once
// The about window: the splash at start-up (hourglass, no OK, closes itself
// after 800 ms and opens the main menu) and later the About box of every Help
// menu (OK button, normal pointer). The emblem cycles through three frames
// in both modes.

#include "shell/form.h"

class ImageControl;
class Panel3D;
class QLabel;
class QPushButton;
class QTimer;

class sobre : public Form
{
public:
    sobre();

    // The controls by role (valid while the window is open).
    QPushButton *okButton() const { return Command1; }
    ImageControl *emblem() const { return Image1; }
    ImageControl *notepad() const { return Image2; }
    ImageControl *emblemFrame(int frame) const; // frames 0 to 2, held, never shown
    QTimer *splashTimer() const { return Timer1; }
    QTimer *emblemTimer() const { return Timer2; }

    void Timer1_Timer();
    void Timer2_Timer();
    void Command1_Click();
    void Image2_Click();

    static QString informationText();

    // Opens the window in dialog mode: no splash timer, arrow pointer, OK.
    void openAsDialog();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload() override;
    bool refusesLearnerClose() const override { return true; }
    void paintEvent(QPaintEvent *event) override;

private:
    Panel3D *SSPanel1 = nullptr;
    Panel3D *SSPanel2 = nullptr;  // the program's name
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    ImageControl *Image1 = nullptr; // the emblem shown, one frame at a time
    ImageControl *Image2 = nullptr; // the notepad: click for more information
    QLabel *Label6 = nullptr;
    QPushButton *Command1 = nullptr; // OK, dialog mode only
    ImageControl *Image3 = nullptr;  // emblem frames, held but never shown
    ImageControl *Image4 = nullptr;
    ImageControl *Image5 = nullptr;
    QTimer *Timer1 = nullptr;        // ends the splash
    QTimer *Timer2 = nullptr;        // drives the emblem

    // The splash's 800 ms count from its first frame on screen: some desktops
    // show a new window a fifth of a second after it is created.
    bool m_splashAwaitsFrame = false;
};
