#pragma once
// The suffix drill window (exercises 1 and 2). For now it shows the shared
// frame, the instruction and the two drill buttons; the drill itself comes
// with its content.

#include "shell/exerciseframe.h"

class QLabel;
class QPushButton;

class z05d1 : public ExerciseForm
{
public:
    z05d1();

    QPushButton *Command1 = nullptr;  // Start
    QPushButton *Command4 = nullptr;  // Solution
    QPushButton *Command3 = nullptr;  // Close
    QLabel *Label4 = nullptr;         // "Go to exercise:"
    QPushButton *Command10 = nullptr; // drill 1
    QPushButton *Command5 = nullptr;  // drill 2
    QPushButton *Command6 = nullptr;  // exercise 3
    QPushButton *Command7 = nullptr;  // exercise 4, never enabled
    QPushButton *Command8 = nullptr;  // exercise 5
    QPushButton *Command11 = nullptr; // Char
    QLabel *Label6 = nullptr;         // accent legend
    QLabel *Label2 = nullptr;         // instruction
    QAction *mnuOntop = nullptr;
    QAction *mnuHow = nullptr;
    QAction *mnuAbout = nullptr;

    void Command10_Click();
    void Command5_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void numberButtonClicked(int exercise) override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;

private:
    void showDrillTitle();
};
