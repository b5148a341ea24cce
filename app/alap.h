#pragma once
// The main menu: the four exercises with their picture buttons, End, and
// the Help menu. Opening an exercise closes it; Close on an exercise window
// opens it again.

#include "shell/form.h"

class Panel3D;
class PictureButton;
class QAction;
class QLabel;
class QPushButton;

class alap : public Form
{
public:
    alap();

    // The controls by role (valid while the window is open). Exercise 1, 2,
    // 3 or 5; nullptr for any other number.
    PictureButton *exerciseButton(int exercise) const;
    QLabel *exerciseTitle(int exercise) const;
    QPushButton *endButton() const { return Command1; }
    QAction *aboutItem() const { return mnuabout; }
    QAction *howToItem() const { return mnuHow; }

    void AniButton1_Click();
    void AniButton3_Click();
    void AniButton2_Click();
    void AniButton4_Click();
    void Command1_Click();
    void mnuabout_Click();
    void mnuHow_Click();

protected:
    void createControls() override;
    void Form_Load() override;

private:
    Panel3D *Panel3D1 = nullptr;
    PictureButton *AniButton1 = nullptr; // exercise 1
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    PictureButton *AniButton3 = nullptr; // exercise 2
    QLabel *Label2 = nullptr;
    QLabel *Label6 = nullptr;
    PictureButton *AniButton2 = nullptr; // exercise 3
    QLabel *Label3 = nullptr;
    QLabel *Label7 = nullptr;
    PictureButton *AniButton4 = nullptr; // exercise 5
    QLabel *Label4 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *Command1 = nullptr;     // End
    QAction *mnuabout = nullptr;
    QAction *mnuHow = nullptr;
};
