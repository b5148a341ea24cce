#pragma once
// Where a suffix drill stands, with no widgets: the drill (1 or 2), the basic
// run or the endless extended variant, the items still pending, the item and
// person on screen, the log of right answers (also the memory that keeps an
// extended pair from coming again), the count of a run and whether a run is
// going or has ended. Its operations are the learner's actions; the window
// z05d1 forwards them, shows this state and tells the learner the notices
// they return. Draws come from the RandomSource handed in.

#include "exercises/suffix/suffixcontent.h"
#include "text/messages.h"
#include "text/random.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the window must do after one of the learner's actions, besides
// showing the run's state.
struct SuffixStep : RunStep
{
    // The drill was reset (a drill button, Plus): title and instruction again,
    // both boxes and the log emptied.
    bool reset = false;
    bool clearLog = false; // Start: a run's log begins empty
    QString logged;        // Right: the form appended to the log (without the separator)
    bool nextItem = false; // a new item is on screen: its stem and "ik" go into the boxes
    bool ended = false;    // Right: that was the run's last item
};

class SuffixRun
{
public:
    // How the person of the current item is shown: nothing before the first
    // Start of an opening, the word on drill 1, the picture on drill 2.
    enum class PersonView { None, Word, Picture };

    explicit SuffixRun(RandomSource random);

    // --- the learner's actions ---

    // The window opens on drill 1 or 2 (0: none chosen yet, both drill
    // buttons enabled): a fresh basic drill. The run length of the last Start
    // and the stored ending of the variant are kept.
    void open(int drill = 0);
    // A drill button: that drill, reset to its idle state in the basic mode.
    SuffixStep switchDrill(int drill);
    // Plus: the drill's reset, then the extended variant, idle; Start takes
    // the focus.
    SuffixStep plus();
    // Start (also Restart): a new run of the drill, or of the variant. No new
    // item when none could be drawn (no drill chosen): nothing is on screen.
    SuffixStep start();
    // Next with the text of the stem box and of the answer box.
    SuffixStep answer(const QString &stemBox, const QString &answerBox);
    // Solution: the answer the current item expects, at any time, told and
    // read aloud.
    SuffixStep solution() const;
    // The same answer as it is read aloud, with its person word first ("ti
    // olvastok"); on drill 2 the word the person picture stands for. Empty
    // when no item is on screen.
    QString spokenSolution() const;

    // --- where the run stands ---

    int drill() const { return m_drill; } // 0 until chosen, then 1 or 2
    bool extended() const { return m_extended; }
    bool running() const { return m_running; } // an item is on screen to check
    bool ended() const { return m_ended; }     // a run reached its end since the last reset
    int currentItem() const { return m_currentItem; } // item 0..63, or stem 0..26 when extended
    int rightCount() const { return m_rightCount; }
    int runLength() const { return m_runLength; }
    const QString &currentEnding() const { return m_currentEnding; }
    bool isPending(int item) const;
    int pendingCount() const;
    // The pending items of the drill, in index order: Start and each right
    // answer of a run draw uniformly among them (once the answered item is
    // no longer pending).
    QList<int> pendingItems() const;
    // The log as the learner reads it: "állunk; sietnek; ".
    const QString &logText() const { return m_log; }
    // One right answer as the log shows it: the form and the separator.
    static QString logEntry(const QString &form) { return form + QStringLiteral("; "); }
    QString expectedAnswer() const;
    // The last wrong answer to the item on screen, as judged (stem and
    // ending joined); none once another item has come.
    const std::optional<QString> &lastAttempt() const { return m_lastAttempt; }

    // --- what the window shows ---

    // The stem of the item drawn last, for the stem box when it is shown.
    const QString &stem() const { return m_stem; }
    bool stemEditable() const { return m_stemEditable; }
    // What the answer box starts with when an item is shown ("ik"), or empty
    // when the box is left as it was.
    const QString &answerStart() const { return m_answerStart; }
    const QString &personWord() const { return m_personWord; }
    int personPicture() const { return m_personPicture; } // 0: none
    PersonView personView() const { return m_personView; }
    bool drillButtonEnabled(int drill) const { return m_drill != drill; }
    bool startEnabled() const { return m_startEnabled; }
    // Once a run has ended, Start offers to restart, until the next reset.
    bool restartOffered() const { return m_ended; }
    bool nextEnabled() const { return m_running; }
    bool plusVisible() const { return !m_extended; } // with its invitation
    bool plusEnabled() const { return m_plusEnabled; }

private:
    void reset();
    bool drawItem();
    void showItem();
    bool drawExtendedItem();
    void prepareExtendedBoxes();
    void appendLog(const QString &form);
    bool logContains(const QString &candidate) const;
    void clearLog();
    void forgetAttempt();

    RandomSource m_random;

    int m_drill = 0;
    bool m_extended = false;
    bool m_running = false;
    bool m_ended = false;
    int m_currentItem = 0;
    int m_rightCount = 0;
    int m_runLength = 0;
    QStringList m_itemStems = suffix::itemStems(); // emptied once an item is answered
    QString m_currentEnding;

    std::optional<QString> m_lastAttempt;
    qsizetype m_lastEndingFrom = 0; // where the answer box's part begins in it

    QString m_log;
    QSet<QString> m_logForms; // the different answers in the log

    QString m_stem;
    bool m_stemEditable = false;
    QString m_answerStart;
    QString m_personWord;
    int m_personPicture = 0;
    PersonView m_personView = PersonView::None;
    bool m_startEnabled = true;
    bool m_plusEnabled = true;
};
