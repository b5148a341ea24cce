#pragma once
// The main menu: the four exercises with their picture buttons, End, and
// the Help menu. Opening an exercise closes it; Close on an exercise window
// opens it again.
//
// Design names (each control's objectName):
//   exercise buttons 1, 2, 3, 5   AniButton1, AniButton3, AniButton2, AniButton4
//   their titles                  Label1, Label2, Label3, Label4
//   their subtitles               Label5, Label6, Label7, Label8
//   heading panel                 Panel3D1
//   End                           Command1
//   Help menu, About, How to      mnuHelp, mnuabout, mnuHow

#include "shell/frame/form.h"
#include "shell/controls/widgets.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <array>

class MainMenu : public Form
{
public:
    // The background is opened by the menu's load step and closed by End.
    explicit MainMenu(Form *background);

    // The controls by role (nullptr while the window is closed). Exercise 1,
    // 2, 3 or 5; nullptr for any other number.
    PictureButton *exerciseButton(int exercise) const;
    QLabel *exerciseTitle(int exercise) const;
    QPushButton *endButton() const { return m_controls.endButton; }
    QAction *aboutItem() const { return m_controls.aboutItem; }
    QAction *howToItem() const { return m_controls.howToItem; }

    // Opens exercise 1, 2, 3 or 5 and closes the menu, as its button does.
    void openExercise(int exercise);
    // End: closes the background and ends the program.
    void endProgram();
    void showAbout();
    void showHowTo();

protected:
    void createControls() override;
    void load() override;

private:
    // One row of the exercise buttons, in the order they stand.
    struct ExerciseRow
    {
        int exercise = 0;
        QPointer<PictureButton> button;
        QPointer<QLabel> title;
        QPointer<QLabel> subtitle;
    };
    const ExerciseRow *exerciseRow(int exercise) const;

    struct Controls
    {
        QPointer<Panel3D> heading;
        std::array<ExerciseRow, 4> exercises;
        QPointer<QPushButton> endButton;
        QPointer<QAction> aboutItem;
        QPointer<QAction> howToItem;
    };
    Controls m_controls;
    Form *const m_background;
};
