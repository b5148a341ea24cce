#pragma once
// The texts the three exercises share, and what a run asks its window to tell
// the learner. Run models return Notices in the order the learner must see
// them; the window beeps where a notice asks for it and shows each text in a
// modal box titled with its caption.

#include <QList>
#include <QString>

namespace Msg {
inline QString baseTitle() { return QStringLiteral("  Zorvik!  ---  5. lecke"); }
inline QString wrong() { return QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too."); }
inline QString capital() { return QStringLiteral("Attention to capital letters!"); }
inline QString done()
{
    return QStringLiteral("This exercise has been accomplished. If you want to restart it, click on the \"Restart\" button.");
}
inline QString fullStop() { return QStringLiteral("Don't forget to use a full stop at the end of the sentence."); }
inline QString solution() { return QStringLiteral("The correct solution is:"); }
// Separates the lines of a message; two of them separate paragraphs.
inline QString newLine() { return QStringLiteral("\r\n"); }
} // namespace Msg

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

inline Notice wrongAnswerNotice() { return {MessageIcon::Exclamation, Msg::wrong(), true}; }
inline Notice doneNotice() { return {MessageIcon::Exclamation, Msg::done(), false}; }
