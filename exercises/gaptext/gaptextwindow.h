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

#include "exercises/gaptext/gaprun.h"
#include "shell/exerciseframe.h"

#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class GapTextWindow : public ExerciseForm
{
public:
    GapTextWindow();

    // Where the exercise stands (valid for the current or last opening).
    const gaptext::GapRun &run() const { return m_run; }

    // The window's own controls by role (valid while the window is open); the
    // frame's (Close, the number buttons, Char, the legend, OnTop) are in frame().
    QPushButton *startButton() const { return Command1; }
    QPushButton *solutionButton() const { return Command4; }
    QPushButton *nextButton() const { return Command2; }
    QComboBox *personBox() const { return Combo1; }    // "Ki?"
    QLabel *personLabel() const { return Label1[18]; }
    QLabel *instructionLabel() const { return Label2[0]; }
    // Label1(i) of the text; nullptr for 7, 13 and 17, which do not exist.
    QLabel *textLabel(int index) const;
    // Gap 0..17.
    QPlainTextEdit *gap(int index) const;
    // The word box in front of joined gap 3, 8, 11 or 16; nullptr for others.
    QPlainTextEdit *wordBox(int joinedGapIndex) const;
    // The fixed box TextN (N = 2, 3, 8, 9); nullptr for others.
    QPlainTextEdit *fixedBox(int boxNumber) const;

    // What a box holds, exactly as typed (line breaks as "\n").
    static QString boxText(const QPlainTextEdit *box);

protected:
    void createControls() override;
    void load() override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Command1_Click();  // Start
    void Command2_Click();  // Next
    void Command4_Click();  // Solution
    void Combo1_Click();    // person change
    void Text1_GotFocus(int Index);
    void WordBox_GotFocus(QPlainTextEdit *box);

    // Shows what the run asks for after one of the learner's actions.
    void carryOut(const gaptext::GapRunStep &step);
    void showGaps();
    void showPerson();
    void showButtons();
    // The gap that holds the window's focus, if one does, becomes the current
    // gap: the window system may not have reported the learner's move.
    void takeGapFromFocus();
    int gapIndexOf(const QObject *box) const;
    QPlainTextEdit *boxNumbered(int number) const;
    QPlainTextEdit *createBox(const char *name, int left, int top, int width, Qt::Alignment alignment);

    gaptext::GapRun m_run;
    // While the window carries out a step, the focus passes through boxes on
    // its own (a closed gap hands it on); that is no learner entering a gap.
    bool m_showing = false;

    // Frame controls.
    QPushButton *Command1 = nullptr;  // Start / Restart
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

    // The exercise's own controls.
    QPushButton *Command2 = nullptr;     // Next, the default button
    QComboBox *Combo1 = nullptr;         // "Ki?": the person
    std::array<QLabel *, 1> Label2{};    // the instruction
    std::array<QLabel *, 19> Label1{};   // the text; 18 is the person label; 7, 13, 17 do not exist
    std::array<QPlainTextEdit *, 18> Text1{}; // the gaps
    QPlainTextEdit *Text2 = nullptr;     // fixed "német"
    QPlainTextEdit *Text3 = nullptr;     // fixed "egy szép"
    QPlainTextEdit *Text4 = nullptr;     // word box of gap 11, own accent keys
    QPlainTextEdit *Text5 = nullptr;     // word box of gap 16, own accent keys
    QPlainTextEdit *Text6 = nullptr;     // word box of gap 8
    QPlainTextEdit *Text7 = nullptr;     // word box of gap 3
    QPlainTextEdit *Text8 = nullptr;     // fixed "."
    QPlainTextEdit *Text9 = nullptr;     // fixed ","
};
