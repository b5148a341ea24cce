#pragma once
// The gap-text window (exercise 5). The text of gapcontent.h is laid out on
// five lines of labels, 18 gaps and eight boxes; the learner fills the gaps in
// any order and Next judges the gap entered last. A right gap is repainted by
// its category and closed, and the focus moves to the next open gap upwards;
// the "Ki?" box retells the text in another person and resets the exercise.
//
// CurrentGap never hangs on the window system alone: every focus move the
// program makes sets CurrentGap itself, and Next and Solution first take the
// gap that holds the window's focus (QWidget::focusWidget(), kept even while
// the window is inactive and no focus event is delivered). Next never judges a
// closed gap, so none is counted twice, and the search for the next open gap
// stops after one round.
//
// Solution shows the expected answer of CurrentGap for the chosen person,
// looked up at that moment: right after a wrong answer that is the answer Next
// just looked at; before any Next, after a right answer has moved on, or after
// the learner has gone into another gap, it is the answer of the gap the
// learner is now in, never a stale one of another gap.
//
// Enter in any text box or in the "Ki?" field acts as Next while Next is
// enabled. In a text box it does nothing otherwise (before Start, after the
// end, after a person change): the boxes are one line high, so a line break
// typed into them would only make an answer wrong unseen.

#include "shell/exerciseframe.h"

#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class z05d5 : public ExerciseForm
{
public:
    z05d5();

    // Members of one opening (the load step sets them).
    int CurrentGap = 0;   // the gap entered last; Next, Solution and RejectGap act on it
    int SolvedCount = 0;  // gaps answered right since the last Start or person change
    int PersonIndex = 0;  // 0 Péter, 1 én, 2 te, 3 mi, 4 ti, 5 ők
    QString GapSolution;  // the expected answer looked up last; shown by Solution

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

    // What a box holds, exactly as typed (line breaks as "\n").
    static QString boxText(const QPlainTextEdit *box);

protected:
    void createControls() override;
    void Form_Load() override;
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

    void MoveToNextGap();
    void AcceptGap();
    void RejectGap();
    void ResetForPerson();

    bool gapIsOpen(int gap) const;
    // Gives gap `gap` the focus and makes it CurrentGap, whether or not the
    // window system reports the focus change.
    void focusGap(int gap);
    // CurrentGap follows the gap that holds the window's focus, if one does.
    void takeGapFromFocus();
    void resetGap0();
    QPlainTextEdit *wordBox(int number) const;
    QPlainTextEdit *createBox(const char *name, int left, int top, int width, Qt::Alignment alignment);
};
