#pragma once
// The about window: the splash at start-up (hourglass, no OK, closes itself
// after 800 ms and opens the main menu) and later the About box of every Help
// menu (OK button, normal pointer). The emblem cycles through three frames
// in both modes.
//
// Design names (each control's objectName):
//   outer panel, name panel            SSPanel1, SSPanel2
//   subtitle, book line, more-info     Label5, Label1, Label6
//   emblem shown, notepad              Image1, Image2
//   emblem frames 1 to 3 (never shown) Image3, Image4, Image5
//   OK                                 Command1
//   splash timer, emblem timer         Timer1, Timer2

#include "shell/frame/form.h"
#include "shell/controls/widgets.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <array>

class AboutWindow : public Form
{
    Q_OBJECT
public:
    AboutWindow();

    // The controls by role (nullptr while the window is closed).
    QPushButton *okButton() const { return m_controls.okButton; }
    ImageControl *emblem() const { return m_controls.emblem; }
    ImageControl *notepad() const { return m_controls.notepad; }
    ImageControl *emblemFrame(int frame) const; // frames 0 to 2, held, never shown
    QTimer *splashTimer() const { return m_controls.splashTimer; }
    QTimer *emblemTimer() const { return m_controls.emblemTimer; }

    // The splash's time is up: it says so (its opener opens the main menu)
    // and closes.
    void endSplash();
    void showNextEmblemFrame();
    // OK: closes the dialog.
    void dismiss();
    void showMoreInformation();

    static QString informationText();

    // Opens the window in dialog mode: no splash timer, arrow pointer, OK.
    void openAsDialog();

Q_SIGNALS:
    // The splash is over; sent before the window closes.
    void splashFinished();

protected:
    void createControls() override;
    void load() override;
    void unload() override;
    bool refusesLearnerClose() const override { return true; }
    void paintEvent(QPaintEvent *event) override;

private:
    struct Controls
    {
        QPointer<Panel3D> outerPanel;
        QPointer<Panel3D> namePanel;
        QPointer<QLabel> subtitle;
        QPointer<QLabel> bookLine;
        QPointer<ImageControl> emblem;  // one frame at a time
        QPointer<ImageControl> notepad; // click for more information
        QPointer<QLabel> moreInformation;
        QPointer<QPushButton> okButton; // dialog mode only
        std::array<QPointer<ImageControl>, 3> emblemFrames; // held, never shown
        QPointer<QTimer> splashTimer;
        QPointer<QTimer> emblemTimer;
    };
    Controls m_controls;

    // The splash's 800 ms count from its first frame on screen: some desktops
    // show a new window a fifth of a second after it is created.
    bool m_splashAwaitsFrame = false;
};
