#pragma once
// The picture-sentence window (exercise 3). A scene picture and a person are
// shown; the learner writes one sentence, Next tidies it with the shared
// routines and accepts it if it equals one of the two target sentences.
// The basic run shows pictures 0 to 5 once each with fixed persons and ends;
// the extended variant (Plus) draws any of the 32 pictures with a random
// person and never ends. The content and its rules live in picturecontent.h,
// the run in picturerun.h; this class shows the run and forwards the
// learner's actions to it.

#include "exercises/pictures/picturecontent.h"
#include "exercises/pictures/picturerun.h"
#include "shell/widgets.h"
#include "shell/exerciseframe.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class PictureWindow : public ExerciseForm
{
public:
    PictureWindow();

    // Where the run stands; the controls only show it.
    const PictureRun &run() const { return m_run; }

    // The controls by role (valid while the window is open). The frame's
    // close, number and Char buttons and the legend are in frame().
    QPushButton *startButton() const { return comenzar; }
    QPushButton *solutionButton() const { return Solución; }
    QPushButton *nextButton() const { return Siguiente; }
    QPushButton *exampleButton() const { return Modelo; }
    QPushButton *plusButton() const { return Plusd1; }
    QLineEdit *sentenceBox() const { return Text1; }
    QLabel *solutionLine() const { return Label1; } // also the example line
    QLabel *modeLabel() const { return Label5; }
    QLabel *invitationLabel() const { return Label2; }
    ImageControl *sceneImage() const { return Image1; }
    ImageControl *personImage() const { return Image2; }
    QLabel *personLabel() const { return Label7; }

protected:
    void createControls() override;
    void load() override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;

private:
    void Plusd1_Click();
    void comenzar_Click();
    void Solución_Click();
    void Modelo_Click();
    void Image1_Click();
    void Siguiente_Click();
    void Text1_Change();
    void Text1_ReturnPressed();

    // Shows the picture the run has just drawn, its person and sentences.
    void showDraw();
    // The waiting state after a completed run.
    void showReset();
    void showScene(int index);
    QString pictureTask() const;

    // Frame
    QPushButton *comenzar = nullptr;   // Start, later Restart
    QPushButton *Solución = nullptr;   // Solution
    QPushButton *Cerrar = nullptr;     // Close
    QLabel *Label3 = nullptr;          // "Go to exercise:"
    QPushButton *Command1 = nullptr;   // exercise 1
    QPushButton *Command2 = nullptr;   // exercise 2
    QPushButton *Command3 = nullptr;   // exercise 3, this one
    QPushButton *Command6 = nullptr;   // exercise 4, never enabled
    QPushButton *Command4 = nullptr;   // exercise 5
    QPushButton *Command5 = nullptr;   // Char
    QLabel *Label6 = nullptr;          // accent legend
    QAction *mnuOntop = nullptr;
    QAction *mnuHow = nullptr;
    QAction *mnuAbout = nullptr;

    // The exercise
    QLabel *Label4 = nullptr;          // "3. Make sentences:"
    QLabel *Label5 = nullptr;          // mode label: "(Extended)" or empty
    QFrame *Picture1 = nullptr;        // light-cyan frame of the scene
    ImageControl *Image1 = nullptr;    // the scene shown; a click names the main words
    QLineEdit *Text3 = nullptr;        // hidden: shows sentence B
    QLineEdit *Text4 = nullptr;        // hidden, unused
    QPushButton *Modelo = nullptr;     // Example
    QPushButton *Siguiente = nullptr;  // Next
    ImageControl *Image2 = nullptr;    // person picture
    QLabel *Label7 = nullptr;          // person label: person word or subject
    QLineEdit *Text2 = nullptr;        // hidden: shows sentence A
    QLineEdit *Text1 = nullptr;        // the learner's sentence
    QLineEdit *Text5 = nullptr;        // hidden, unused
    QLabel *Label1 = nullptr;          // example line, also the solution line
    QLabel *Label2 = nullptr;          // invitation to the extended variant
    QPushButton *Plusd1 = nullptr;     // Plus
    std::array<ImageControl *, Pictures::PictureCount> Image3{}; // scene k, never seen

    // Kept while the window is closed; the load step starts it afresh.
    PictureRun m_run;

    // Scenes rendered so far (a few milliseconds each), kept across openings.
    PictureCache m_scenes;
};
