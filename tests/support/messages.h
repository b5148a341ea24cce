#pragma once
// What the exercise windows tell the learner, typed out for the tests by hand
// rather than read from the program's own texts (text/messages.h), so
// a changed letter, space or quotation mark there fails a window test. Use
// with `using namespace expectedtext;` and compare against RecordingDesktop's
// events, which hold each message box as "message:<text>".

#include <QString>
#include <QStringList>

namespace expectedtext {

using namespace Qt::Literals::StringLiterals;

// The shared base of every exercise window's caption and message titles.
inline const QString baseTitle = u"  Zorvik!  ---  5. lecke"_s;

// The caption of exercise window 1, 2, 3 or 5 and the title of its messages,
// e.g. "  Zorvik!  ---  5. lecke: 3.".
inline QString title(int exercise)
{
    return baseTitle + u": %1."_s.arg(exercise);
}

inline const QString wrongMessage = u"Sorry, it's wrong. Try again. Pay attention to the spelling too."_s;
inline const QString capitalMessage = u"Attention to capital letters!"_s;
inline const QString fullStopMessage = u"Don't forget to use a full stop at the end of the sentence."_s;
inline const QString doneMessage = u"This exercise has been accomplished. If you want to restart it, click on the \"Restart\" button."_s;
// Followed directly by the solution: "The correct solution is:állunk".
inline const QString solutionMessage = u"The correct solution is:"_s;

// A message box as RecordingDesktop::events records it.
inline QString msg(const QString &text)
{
    return u"message:"_s + text;
}

// A wrong answer as the learner meets it: the beep, then the message.
inline QStringList wrongAnswer()
{
    return {u"beep"_s, msg(wrongMessage)};
}

} // namespace expectedtext
