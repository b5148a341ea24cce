#pragma once
// The gap-text window (exercise 5). The text of gapcontent.h is laid out on
// five lines of labels, 18 gaps and eight boxes; the learner fills the gaps in
// any order and Next judges the gap entered last. A right gap is repainted by
// its category and closed, and the focus moves to the next open gap upwards;
// the "Ki?" box retells the text in another person and resets the exercise.
//
// The run itself (person, open and answered gaps, the gap the learner is on,
// the count) lives in a GapRun; the window shows it and forwards the
// learner's actions. It maps a focused box to its gap through its own array
// of gaps and tells the run: a gap's enabled state, tag or focus is never read
// back as the truth. Every focus move the program makes comes from the run,
// which has already set the current gap itself, so nothing hangs on focus
// events the window system may not deliver.
//
// Solution shows the expected answer of the current gap for the chosen
// person, looked up at that moment: right after a wrong answer that is the
// answer Next just looked at; before any Next, after a right answer has moved
// on, or after the learner has gone into another gap, it is the answer of the
// gap the learner is now in, never a stale one of another gap.
//
// Enter in any text box or in the "Ki?" field acts as Next while Next is
// enabled. In a text box it does nothing otherwise (before Start, after the
// end, after a person change): the boxes are one line high, so a line break
// typed into them would only make an answer wrong unseen.
//
// Three files: gaptextwindowlayout.cpp builds the controls from the tables of
// where each stands, gaptextwindowkeys.cpp holds the keyboard and focus
// policy, this header's own file shows the run.
//
// Design names (each control's objectName; the window is z05d5):
//   Start / Restart, Solution, Close       Command1, Command4, Command3
//   "Go to exercise:"                      Label4
//   number buttons 1, 2, 3, 4, 5           Command5, Command6, Command7, Command11, Command8
//   Char, accent legend                    Command10, Label3
//   Options menu, OnTop                    mnuOptions, mnuOntop
//   Help menu, How to, About               mnuHelp, mnuHow, mnuAbout
//   Next                                   Command2
//   person box "Ki?"                       Combo1
//   instruction                            Label2(0)
//   text labels 0 to 16 (no 7, no 13)      Label1(0) to Label1(16)
//   person label                           Label1(18)
//   gaps 0 to 17                           Text1(0) to Text1(17)
//   word boxes of gaps 3, 8, 11, 16        Text7, Text6, Text4, Text5
//   fixed boxes "német", "egy szép", ".", ","  Text2, Text3, Text8, Text9

#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaprun.h"
#include "shell/frame/exerciseframe.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <array>

class GapTextWindow : public ExerciseForm
{
public:
    GapTextWindow();

    // Where the exercise stands (valid for the current or last opening).
    const gaptext::GapRun &run() const { return m_run; }

    // The window's controls by role (valid while the window is open); the
    // frame's (Close, the number buttons, Char, the legend, OnTop) are in frame().
    QPushButton *startButton() const { return frame().start; }
    QPushButton *solutionButton() const { return frame().solution; }
    QPushButton *nextButton() const { return m_controls.nextButton; }
    QComboBox *personBox() const { return m_controls.personBox; } // "Ki?"
    QLabel *personLabel() const { return m_controls.textLabels[PersonLabelNumber]; }
    QLabel *instructionLabel() const { return m_controls.instruction; }
    // Label `index` of the text (18: the person label); nullptr for 7, 13
    // and 17, which do not exist.
    QLabel *textLabel(int index) const;
    // Gap 0..17.
    QPlainTextEdit *gap(int index) const;
    // The word box in front of joined gap 3, 8, 11 or 16; nullptr for others.
    QPlainTextEdit *wordBox(int joinedGapIndex) const;
    // The fixed box numbered 2, 3, 8 or 9 in the text; nullptr for others.
    QPlainTextEdit *fixedBox(int boxNumber) const;

    // What a box holds, exactly as typed (line breaks as "\n").
    static QString boxText(const QPlainTextEdit *box);

protected:
    void createControls() override;
    void load() override;
    QString titleSuffix() const override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int PersonLabelNumber = 18;

    // The learner's actions.
    void startRun();
    void checkGap();
    void showSolution();
    void choosePerson();
    void gapEntered(int gap);
    void wordBoxEntered(QPlainTextEdit *box, Qt::FocusReason reason);

    // Shows what the run asks for after one of the learner's actions.
    void carryOut(const gaptext::GapRunStep &step);
    void refillWordBoxes();
    void showGaps();
    void showPerson();
    void describeGaps();
    void showButtons();
    // The gap that holds the window's focus, if one does, becomes the current
    // gap: the window system may not have reported the learner's move.
    void takeGapFromFocus();
    int gapOf(const QObject *box) const;
    bool isWordBox(const QObject *box) const;
    // The word or fixed box the text numbers `number`.
    QPlainTextEdit *boxNumbered(int number) const;
    // Every multi-line box of the text is made here.
    QPlainTextEdit *createBox(const QString &name, const QRect &geometry, Qt::Alignment alignment);

    gaptext::GapRun m_run;
    // While the window carries out a step, the focus passes through boxes on
    // its own (a closed gap hands it on); that is no learner entering a gap.
    bool m_showing = false;
    // Said once with the gap the focus comes to after a step: the verdict
    // and what is left, or the solution in words.
    QString m_news;

    // The window's own controls; Start, Solution and the rest of the frame are
    // in frame().
    struct Controls
    {
        QPointer<QPushButton> nextButton; // the default button
        QPointer<QComboBox> personBox;
        // Its list and the list's popup window, watched for the list opening.
        QPointer<QWidget> personList;
        QPointer<QWidget> personListWindow;
        QPointer<QLabel> instruction;
        // By the text's label index; 18 is the person label; 7, 13 and 17
        // do not exist.
        std::array<QPointer<QLabel>, PersonLabelNumber + 1> textLabels;
        std::array<QPointer<QPlainTextEdit>, gaptext::GapCount> gapBoxes;
        // In the order of gaptext::joinedGaps(): before gaps 3, 8, 11, 16.
        std::array<QPointer<QPlainTextEdit>, 4> wordBoxes;
        // "német", "egy szép", full stop, comma: never read.
        std::array<QPointer<QPlainTextEdit>, 4> fixedBoxes;
    };
    Controls m_controls;
};
