#pragma once
// The suffix drill window (exercises 1 and 2). The learner sees a verb stem and
// a person (a word on drill 1, a picture on drill 2) and types the personal
// suffix; right answers go into a log. A run of a drill asks each of its items
// once in random order and ends with the accomplished message; the drill
// buttons 1 and 2 switch drills inside the window, and Plus turns on an
// endless variant that pairs five persons with 27 stems, never offering a pair
// whose form already stands in the log.
//
// The current drill is the one whose number button is disabled (the opener
// disables it). Next is enabled only while a run is going: before the first
// Start, after a drill switch and after Plus there is nothing to check, so the
// answer check can never count towards a run that was not started.

#include "shell/exerciseframe.h"

#include <QSet>
#include <QStringList>

class ImageControl;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class z05d1 : public ExerciseForm
{
public:
    z05d1();

    // Controls, valid while the window is open.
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

    // State kept between events (and while the window is closed).
    int CurrentItem = 0;   // item 0..63, or the stem 0..26 in the extended variant
    int RightCount = 0;    // right answers in the current run
    int RunLength = 0;     // items of the run set by the last Start
    int ExtendedMode = 0;  // 1 while the extended variant is on
    QStringList ItemStems; // working stems; emptied once the item is answered
    QString CurrentEnding; // ending of the current extended pair

    // The log as text ("állunk; sietnek; "), kept beside the box, which shows
    // it in paragraphs broken at its line wraps.
    const QString &logText() const { return m_log; }

    void Command10_Click();
    void Command5_Click();
    void Command1_Click(); // Start
    void Command2_Click(); // Next
    void Command4_Click(); // Solution
    void Command9_Click(); // Plus

protected:
    void createControls() override;
    void Form_Load() override;
    void numberButtonClicked(int exercise) override;
    QStringList howToParagraphs() const override;
    QWidget *charFocusBox() const override;

private:
    void showDrillTitle();
    void ResetDrill();
    bool DrawItem();
    void ShowPerson();
    void PrepareAnswerBoxes();
    void AcceptAnswer(const QString &answer);
    void ShowWrong();
    void DrawExtendedItem();
    void Text1_GotFocus();
    void Text3_Change();

    QString expectedAnswer() const;
    void showStem(const QString &stem);
    void appendLog(const QString &answer);
    bool logContains(const QString &candidate) const;
    void clearLog();

    QString m_log;
    QSet<QString> m_logForms; // the different answers in the log
};
