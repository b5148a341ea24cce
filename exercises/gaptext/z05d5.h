#pragma once
// The gap-text window (exercise 5). For now it shows the shared frame; the
// exercise comes with its content.

#include "shell/exerciseframe.h"

class QLabel;
class QPushButton;

class z05d5 : public ExerciseForm
{
public:
    z05d5();

    QPushButton *Command1 = nullptr;  // Start
    QPushButton *Command4 = nullptr;  // Solution
    QPushButton *Command3 = nullptr;  // Close
    QLabel *Label4 = nullptr;         // "Go to exercise:"
    QPushButton *Command5 = nullptr;  // exercise 1
    QPushButton *Command6 = nullptr;  // exercise 2
    QPushButton *Command7 = nullptr;  // exercise 3
    QPushButton *Command11 = nullptr; // exercise 4, never enabled
    QPushButton *Command8 = nullptr;  // exercise 5, this one
    QPushButton *Command10 = nullptr; // Char
    QLabel *Label3 = nullptr;         // accent legend
    QAction *mnuOntop = nullptr;
    QAction *mnuHow = nullptr;
    QAction *mnuAbout = nullptr;

protected:
    void createControls() override;
    void Form_Load() override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;
};
