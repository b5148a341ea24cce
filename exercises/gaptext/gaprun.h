#pragma once
// One run of the gap text, with no widgets: the person, which gaps are open,
// which have been answered (and so show their category's colours), the gap
// the learner is on, the count of right answers and the answer shown by
// Solution. Its operations are the learner's actions; each returns a
// GapRunStep, what the window must do besides showing the run's state
// (texts to write, notices to tell, what is read aloud, where the focus goes). The rule for right
// and wrong is that of gapcontent.h.
//
// A run lives for one opening of the window; a fresh GapRun is the opening's
// state: Péter, every gap closed and empty, nothing answered.

#include "exercises/gaptext/gapcontent.h"
#include "text/messages.h"

#include <QString>

#include <array>
#include <optional>

namespace gaptext {

// What the window must do besides showing the run's state. Its notices are
// told after the gaps show their new state, before the rest of the window
// follows and before the focus moves; Focus::Answer is onto focusGap. Right:
// what is read aloud is the completed word, or the whole text once the last
// gap is solved (the word would be cut off by it at once).
struct GapRunStep : RunStep
{
    int focusGap = -1;
    // Every gap gets its text again (prefilledGapText), typed answers are lost.
    bool refillGaps = false;
    // The word boxes get their default texts back.
    bool refillWordBoxes = false;
};

// A gap's colours as 0xRRGGBB; no text colour means the desktop's window text.
struct GapColours
{
    quint32 background;
    std::optional<quint32> text;
};

class GapRun
{
public:
    // Ready: before Start and after a person change. Running: after Start,
    // until the last gap is answered. Finished: from then until Start or a
    // person change.
    enum class State { Ready, Running, Finished };

    // Start (and Restart): every gap open and empty but gap 0, which holds
    // "ik" in the normal text colour whatever the person; the count back to
    // 0; the learner on gap 0. Person, word boxes, the other gaps' colours and
    // the solution shown stay.
    GapRunStep start();

    // The learner entered gap `gap`: Next and Solution act on it from now on.
    void takeGap(int gap);

    // Next on gap `gap` with the texts of the gap and of its word box as typed
    // (the word box counts for joined gaps only). A right answer closes the
    // gap and moves the learner to the next open gap upwards, wrapping from 17
    // to 0, or ends the run with the done notice; a wrong one beeps, tells so
    // and keeps the learner on the gap. A closed gap is never judged again:
    // the learner is only moved on to the next open gap.
    GapRunStep answer(int gap, const QString &gapText, const QString &wordBoxText = {});

    // A pick from "Ki?". One of the six persons resets the run for it: every
    // gap closed and refilled, the word boxes back to their defaults, the
    // count 0, the focus on Start; answered colours (but gap 0's text colour),
    // the gap the learner was on and the solution shown stay. Any other text
    // changes nothing.
    GapRunStep choosePerson(const QString &comboItem);

    // Solution: the expected answer of the gap the learner is on, for the
    // chosen person (for a joined gap the ending alone), after "-"; after a
    // wrong answer in that gap, with that answer beside the right form
    // (for a joined gap both joined to the word), marked.
    GapRunStep solution();

    State state() const;
    // Once a run has ended in this opening, Start offers to restart.
    bool restartOffered() const { return m_restartOffered; }
    int person() const { return m_person; }
    int currentGap() const { return m_currentGap; }
    int solvedCount() const { return m_solvedCount; }
    // The expected answer looked up last, by Next or Solution.
    const QString &gapSolution() const { return m_gapSolution; }
    bool isOpen(int gap) const;
    // The last wrong answer in the gap the learner is on, as judged (for a
    // joined gap, the word box and the gap joined); none once the learner
    // has moved to another gap, answered right, started or changed person.
    std::optional<QString> lastAttempt() const;
    GapColours colours(int gap) const;

    // What the program writes into gap `gap` at Start and at a person change:
    // Péter's "ik" into gap 0, nothing elsewhere.
    static QString prefilledGapText(int gap);

private:
    void refill(GapRunStep &step);
    void moveToNextGap(GapRunStep &step);
    void forgetAttempt();

    int m_person = 0;
    int m_currentGap = 0;
    int m_solvedCount = 0;
    QString m_gapSolution;
    bool m_running = false;
    bool m_finished = false;
    bool m_restartOffered = false;
    std::array<bool, GapCount> m_open{};
    // The last wrong answer: its gap, the text as judged, the form it was
    // judged against and where the gap's part of it begins.
    struct Attempt
    {
        int gap = -1;
        QString text;
        QString right;
        qsizetype endingFrom = 0;
    };
    std::optional<Attempt> m_lastAttempt;
    // A right answer repaints the gap's background and, for verb gaps, its
    // text; Start and a person change give gap 0 its normal text colour back.
    std::array<bool, GapCount> m_solvedBackground{};
    std::array<bool, GapCount> m_solvedText{};
};

} // namespace gaptext
