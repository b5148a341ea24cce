#pragma once
// The picture-sentence window (exercise 3). A scene picture and a person are
// shown; the learner writes one sentence, Next tidies it with the shared
// routines and accepts it if it equals one of the two target sentences.
// The basic run shows pictures 0 to 5 once each with fixed persons and ends;
// the extended variant (Plus) draws any of the 32 pictures with a random
// person and never ends. The content and its rules live in picturecontent.h;
// this class keeps the run's state and the controls.

#include "exercises/pictures/picturecontent.h"
#include "shell/widgets.h"
#include "shell/exerciseframe.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class z05d3 : public ExerciseForm
{
public:
    z05d3();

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
    QLineEdit *Text3 = nullptr;        // hidden: sentence B
    QLineEdit *Text4 = nullptr;        // hidden, unused
    QPushButton *Modelo = nullptr;     // Example
    QPushButton *Siguiente = nullptr;  // Next
    ImageControl *Image2 = nullptr;    // person picture
    QLabel *Label7 = nullptr;          // person label: person word or subject
    QLineEdit *Text2 = nullptr;        // hidden: sentence A
    QLineEdit *Text1 = nullptr;        // the learner's sentence
    QLineEdit *Text5 = nullptr;        // hidden, unused
    QLabel *Label1 = nullptr;          // example line, also the solution line
    QLabel *Label2 = nullptr;          // invitation to the extended variant
    QPushButton *Plusd1 = nullptr;     // Plus
    std::array<ImageControl *, Pictures::PictureCount> Image3{}; // scene k, never seen

    // Run state; kept while the window is closed, reset by the load step.
    int PictureIndex = 0;
    int AcceptedCount = 0;
    int ExtendedMode = 0;
    std::array<QString, Pictures::PictureCount> PendingPictures; // "b" pending, "" answered
    int PersonCode = 0;
    QString SubjectText;
    QString VerbEnding;
    Pictures::PictureTables Tables; // PictureSubjects, PictureVerbs, ComplementsA, PictureNouns, ComplementsB

protected:
    void createControls() override;
    void Form_Load() override;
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

    void DrawFirstPicture(int first, int last);
    void DrawNextPicture(int first, int last);
    void ResetRun();
    void showScene(int index);
    void ChoosePerson();
    void ChooseVerbEnding();
    void BuildTargetSentences();

    // Scenes rendered so far (a few milliseconds each), kept across openings.
    PictureCache m_scenes;
};
