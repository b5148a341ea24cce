#pragma once
// The picture-sentence window (exercise 3). A scene picture and a person are
// shown; the learner writes one sentence, Next tidies it with the shared
// routines and accepts it if it equals one of the two target sentences.
// The basic run shows pictures 0 to 5 once each with fixed persons and ends;
// the extended variant (Plus) draws any of the 32 pictures with a random
// person and never ends. The content and its rules live in picturecontent.h,
// the run in picturerun.h; this class forwards the learner's actions to the
// run and carries out the step each returns (carryOut).
//
// Design names (each control's objectName):
//   window                                  z05d3
//   Start (later Restart), Solution, Close  comenzar, Solución, Cerrar
//   "Go to exercise:", exercises 1 to 5     Label3; Command1, Command2, Command3, Command6, Command4
//   Char, accent legend                     Command5, Label6
//   Options menu, OnTop, How to, About      mnuOpciones, mnuOntop, mnuHow, mnuAbout
//   heading "3. Make sentences:"            Label4
//   mode label                              Label5
//   scene frame, scene shown                Picture1, Image1
//   Example, Next, Plus                     Modelo, Siguiente, Plusd1
//   person picture, person label            Image2, Label7
//   sentence box                            Text1
//   target sentences A and B (hidden)       Text2, Text3
//   unused boxes (hidden)                   Text4, Text5
//   solution and example line               Label1
//   invitation to the extended variant      Label2
//   scenes 0 to 31 (never shown)            Image3(0) ... Image3(31)

#include "exercises/pictures/picturecontent.h"
#include "exercises/pictures/picturerun.h"
#include "shell/controls/widgets.h"
#include "shell/frame/exerciseframe.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <array>

class PictureWindow : public ExerciseForm
{
public:
    PictureWindow();

    // Where the run stands; the controls only show it.
    const PictureRun &run() const { return m_run; }

    // The controls by role (nullptr while the window is closed). The frame's
    // Start, Solution, Close, number and Char buttons and the legend are in
    // frame().
    QPushButton *startButton() const { return frame().start; }
    QPushButton *solutionButton() const { return frame().solution; }
    QPushButton *nextButton() const { return m_controls.nextButton; }
    QPushButton *exampleButton() const { return m_controls.exampleButton; }
    QPushButton *plusButton() const { return m_controls.plusButton; }
    QLineEdit *sentenceBox() const { return m_controls.sentenceBox; }
    QLabel *solutionLine() const { return m_controls.solutionLine; } // also the example line
    // Under the Solution line after a wrong sentence: that sentence, marked.
    QLabel *attemptLine() const { return m_controls.attemptLine; }
    QLabel *modeLabel() const { return m_controls.modeLabel; }
    QLabel *invitationLabel() const { return m_controls.invitationLabel; }
    ImageControl *sceneImage() const { return m_controls.sceneImage; }
    ImageControl *personImage() const { return m_controls.personImage; }
    QLabel *personLabel() const { return m_controls.personLabel; }

protected:
    void createControls() override;
    void load() override;
    QString titleSuffix() const override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;

private:
    // The learner's actions.
    void chooseExtendedVariant();
    void startRun();
    void showSolution();
    void showExample();
    void showMainWords();
    void checkSentence();
    void hideSolutionLine();

    // Shows what the run asks for after one of the learner's actions.
    void carryOut(const PictureStep &step);
    // Shows the picture the run has just drawn, its person and sentences.
    void showDraw();
    // The waiting state after a completed run.
    void showReset();
    void showScene(int index);
    QString pictureTask() const;

    // The window's own controls; the frame's are in frame().
    struct Controls
    {
        QPointer<QLabel> heading;
        QPointer<QLabel> modeLabel;       // "(Extended)" or empty
        QPointer<QFrame> sceneFrame;      // light cyan, around the scene
        QPointer<ImageControl> sceneImage; // the scene shown; a click names the main words
        QPointer<QLineEdit> targetSentenceB; // hidden
        std::array<QPointer<QLineEdit>, 2> unusedBoxes; // hidden
        QPointer<QPushButton> exampleButton;
        QPointer<QPushButton> nextButton;
        QPointer<ImageControl> personImage;
        QPointer<QLabel> personLabel;     // person word or subject
        QPointer<QLineEdit> targetSentenceA; // hidden
        QPointer<QLineEdit> sentenceBox;  // the learner's sentence
        QPointer<QLabel> solutionLine;    // also the example line
        QPointer<QLabel> attemptLine;     // a wrong sentence beside the solution
        QPointer<QLabel> invitationLabel; // to the extended variant
        QPointer<QPushButton> plusButton;
        std::array<QPointer<ImageControl>, pictures::PictureCount> sceneImages; // held, never shown
    };
    Controls m_controls;

    // Kept while the window is closed; the load step starts it afresh.
    PictureRun m_run;
};
