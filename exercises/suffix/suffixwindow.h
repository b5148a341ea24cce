#pragma once
// The suffix drill window (exercises 1 and 2). The learner sees a verb stem and
// a person (a word on drill 1, a picture on drill 2) and types the personal
// suffix; right answers go into a log. A run of a drill asks each of its items
// once in random order and ends with the accomplished message; the drill
// buttons 1 and 2 switch drills inside the window, and Plus turns on an
// endless variant that pairs five persons with 27 stems, never offering a pair
// whose form already stands in the log.
//
// Where the run stands is the SuffixRun model's, the drill included: the
// window forwards the learner's actions to it, carries out the step each
// returns (carryOut) and shows its state (which drill button is disabled, the
// drill in the title and instruction, Start's caption, Next, Plus, the person,
// the stem box's lock). Next is enabled only while a run is going: before the first Start,
// after a drill switch and after Plus there is nothing to check.
//
// Design names (each control's objectName):
//   window                                    z05d1
//   Start (Restart), Solution, Close          Command1, Command4, Command3
//   "Go to exercise:"                         Label4
//   drill buttons 1 and 2                     Command10, Command5
//   exercise buttons 3, 4 (never enabled), 5  Command6, Command7, Command8
//   Char, accent legend                       Command11, Label6
//   Options menu, OnTop                       mnuOptions, mnuOntop
//   Help menu, How to, About                  mnuHelp, mnuHow, mnuAbout
//   instruction                               Label2
//   log of right answers                      Text3
//   person picture (drill 2), word (drill 1)  Image1, Label1
//   stem box, answer box                      Text1, Text2
//   Next                                      Command2
//   Plus, its invitation                      Command9, Label5

#include "exercises/suffix/suffixrun.h"
#include "shell/frame/exerciseframe.h"
#include "shell/controls/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

class SuffixWindow : public ExerciseForm
{
public:
    SuffixWindow();

    // Opens the window for drill 1 or 2 as every opener does: the run opens
    // on the drill (its number in the title, its button disabled), then the
    // instruction gets the opener's one-space form, which stays until a drill
    // button or Plus.
    void openDrill(int drill);

    // Where the run stands (kept while the window is closed).
    const SuffixRun &run() const { return m_run; }

    // Controls by role (nullptr while the window is closed). The frame's
    // other controls (Close, number buttons 3 to 5, Char, legend, menus) are
    // in frame().
    QPushButton *startButton() const { return frame().start; }
    QPushButton *solutionButton() const { return frame().solution; }
    QPushButton *drillButton(int drill) const { return frame().numbers[drill == 1 ? 0 : 1]; }
    QPushButton *nextButton() const { return m_controls.nextButton; }
    QPushButton *plusButton() const { return m_controls.plusButton; }
    QLineEdit *stemBox() const { return m_controls.stemBox; }
    QLineEdit *answerBox() const { return m_controls.answerBox; }
    QPlainTextEdit *logBox() const { return m_controls.logBox; }
    QLabel *personWord() const { return m_controls.personWord; }
    ImageControl *personPicture() const { return m_controls.personPicture; }
    QLabel *instruction() const { return m_controls.instruction; }
    QLabel *plusInvitation() const { return m_controls.plusInvitation; }

protected:
    void createControls() override;
    void load() override;
    void numberButtonClicked(int exercise) override;
    QString titleSuffix() const override;
    QString messageTitleSuffix() const override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;

private:
    // The learner's actions.
    void startRun();
    void checkAnswer();
    void showSolution();
    void switchToExtendedVariant();
    void placeStemCursorAtEnd();

    // Shows what the run asks for after one of the learner's actions.
    void carryOut(const SuffixStep &step);
    void showDrillInstruction();
    void focusNewItem();
    void showItemBoxes();
    QString itemTask() const;
    void showRun();
    void appendLog(const QString &answer);
    void clearLog();
    void scrollLogToEnd();

    // The window's own controls; Start, Solution, the drill buttons and the
    // rest of the frame are in frame().
    struct Controls
    {
        QPointer<QLabel> instruction;
        QPointer<QPlainTextEdit> logBox;
        QPointer<ImageControl> personPicture; // drill 2
        QPointer<QLabel> personWord;          // drill 1
        QPointer<QLineEdit> stemBox;          // locked unless the stem must change
        QPointer<QLineEdit> answerBox;        // the learner's suffix
        QPointer<QLabel> plusInvitation;
        QPointer<QPushButton> nextButton;
        QPointer<QPushButton> plusButton;
    };
    Controls m_controls;

    SuffixRun m_run;
    int m_openingDrill = 0; // the drill the window opens on
};
