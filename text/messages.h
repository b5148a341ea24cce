#pragma once
// The texts the three exercises share, and what a run asks its window to do.
// Every learner's action on a run model returns one step: the verdict, the
// notices in the order the learner must see them (the window beeps where a
// notice asks for it and shows each text in a modal box titled with its
// title), what is read aloud and where the focus goes. Each window carries a
// step out in one place; a run's own kind of step adds what only its window
// shows.

#include <QList>
#include <QString>

#include <array>

// The exercises there are: the course book's part D has no exercise 4 for
// this program.
inline constexpr std::array<int, 4> ExerciseNumbers{1, 2, 3, 5};
constexpr bool exerciseExists(int exercise)
{
    for (int n : ExerciseNumbers) {
        if (n == exercise)
            return true;
    }
    return false;
}

namespace messages {
inline QString baseTitle() { return QStringLiteral("  Zorvik!  ---  5. lecke"); }
// What an exercise's window adds to the base title: ": 3.".
inline QString titleSuffix(int exercise) { return QStringLiteral(": %1.").arg(exercise); }
inline QString wrong() { return QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too."); }
inline QString capital() { return QStringLiteral("Attention to capital letters!"); }
inline QString done()
{
    return QStringLiteral("This exercise has been accomplished. If you want to restart it, click on the \"Restart\" button.");
}
inline QString fullStop() { return QStringLiteral("Don't forget to use a full stop at the end of the sentence."); }
inline QString solution() { return QStringLiteral("The correct solution is:"); }
// Separates the lines of a message; two of them separate paragraphs.
inline QString newLine() { return QStringLiteral("\n"); }
} // namespace messages

enum class MessageIcon { Information, Exclamation };

struct Notice
{
    MessageIcon icon = MessageIcon::Exclamation;
    QString text;
    bool beepFirst = false; // a wrong answer beeps before its message
    // A further line or two under the text, as rich text (marked letters in
    // bold and underline, lines broken with <br>); empty for most notices.
    QString detail = {};

    // The same message: icon, text and beep. The detail only adds to a
    // message (which slip, the attempt beside the answer) and is checked on
    // its own where it matters.
    bool operator==(const Notice &other) const
    {
        return icon == other.icon && text == other.text && beepFirst == other.beepFirst;
    }
};
using Notices = QList<Notice>;

inline Notice wrongAnswerNotice() { return {MessageIcon::Exclamation, messages::wrong(), true}; }
inline Notice doneNotice() { return {MessageIcon::Exclamation, messages::done(), false}; }

struct RunStep
{
    enum class Verdict {
        NotJudged, // no answer was judged (no run going, a closed gap, no answer asked)
        Right,
        Wrong,
    };
    enum class Focus {
        Stay,        // the window leaves the focus where it is
        Answer,      // onto the box the learner answers in (on the gap text, focusGap)
        StartButton,
    };

    Verdict verdict = Verdict::NotJudged;
    // Told in order; each window says at which point of its step.
    Notices notices;
    Focus focus = Focus::Stay;
    // Read aloud before the notices are told, so heard while a message is up.
    QString spoken;

    bool right() const { return verdict == Verdict::Right; }
};
