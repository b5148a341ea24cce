#pragma once
// The suffix drill window (exercises 1 and 2). The learner sees a verb stem and
// a person (a word on drill 1, a picture on drill 2) and types the personal
// suffix; right answers go into a log. A run of a drill asks each of its items
// once in random order and ends with the accomplished message; the drill
// buttons 1 and 2 switch drills inside the window, and Plus turns on an
// endless variant that pairs five persons with 27 stems, never offering a pair
// whose form already stands in the log.
//
// Where the run stands is the SuffixRun model's: the window forwards the
// learner's actions to it, shows its state (which drill button is disabled,
// Start's caption, Next, Plus, the person, the stem box's lock) and tells the
// notices it returns. Next is enabled only while a run is going: before the
// first Start, after a drill switch and after Plus there is nothing to check.

#include "exercises/suffix/suffixrun.h"
#include "shell/exerciseframe.h"

#include <QStringList>

class ImageControl;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class SuffixWindow : public ExerciseForm
{
public:
    SuffixWindow();

    // Opens the window for drill 1 or 2 as every opener does: DrillNumber
    // first, then the window (its load step reads it), then the drill is
    // chosen (its button disabled) and the instruction gets the opener's
    // one-space form, which stays until a drill button or Plus.
    void openDrill(int drill);

    // Where the run stands (kept while the window is closed).
    const SuffixRun &run() const { return m_run; }

    // Controls by role, valid while the window is open. The frame's other
    // controls (Close, number buttons 3 to 5, Char, legend, menus) are in frame().
    QPushButton *startButton() const { return Command1; }
    QPushButton *solutionButton() const { return Command4; }
    QPushButton *nextButton() const { return Command2; }
    QPushButton *plusButton() const { return Command9; }
    QPushButton *drillButton(int drill) const { return drill == 1 ? Command10 : Command5; }
    QLineEdit *stemBox() const { return Text1; }
    QLineEdit *answerBox() const { return Text2; }
    QPlainTextEdit *logBox() const { return Text3; }
    QLabel *personWord() const { return Label1; }
    ImageControl *personPicture() const { return Image1; }
    QLabel *instruction() const { return Label2; }
    QLabel *plusInvitation() const { return Label5; }

protected:
    void createControls() override;
    void load() override;
    void numberButtonClicked(int exercise) override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;

private:
    void Command10_Click();
    void Command5_Click();
    void Command1_Click(); // Start
    void Command2_Click(); // Next
    void Command4_Click(); // Solution
    void Command9_Click(); // Plus
    void Text1_GotFocus();
    void Text3_Change();

    void showDrillTitle();
    void ResetDrill();
    void showItemBoxes();
    QString itemTask() const;
    void showRun();
    void appendLog(const QString &answer);
    void clearLog();

    QPushButton *Command1 = nullptr;  // Start / Restart
    QPushButton *Command4 = nullptr;  // Solution
    QPushButton *Command3 = nullptr;  // Close
    QLabel *Label4 = nullptr;         // "Go to exercise:"
    QPushButton *Command10 = nullptr; // drill 1; disabled while drill 1 is the drill
    QPushButton *Command5 = nullptr;  // drill 2; disabled while drill 2 is the drill
    QPushButton *Command6 = nullptr;  // exercise 3
    QPushButton *Command7 = nullptr;  // exercise 4, never enabled
    QPushButton *Command8 = nullptr;  // exercise 5
    QPushButton *Command11 = nullptr; // Char
    QLabel *Label6 = nullptr;         // accent legend
    QLabel *Label2 = nullptr;         // instruction
    QPlainTextEdit *Text3 = nullptr;  // the log of right answers
    ImageControl *Image1 = nullptr;   // person picture (drill 2)
    QLabel *Label1 = nullptr;         // person word (drill 1)
    QLineEdit *Text1 = nullptr;       // the stem, locked unless the stem must change
    QLineEdit *Text2 = nullptr;       // the learner's suffix
    QLabel *Label5 = nullptr;         // invitation to the extended variant
    QPushButton *Command2 = nullptr;  // Next
    QPushButton *Command9 = nullptr;  // Plus
    QAction *mnuOntop = nullptr;
    QAction *mnuHow = nullptr;
    QAction *mnuAbout = nullptr;

    SuffixRun m_run;
};
