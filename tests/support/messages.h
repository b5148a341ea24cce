#pragma once
// What the exercise windows tell the learner, typed out for the tests by hand
// rather than read from the program's own texts (text/messages.h), so
// a changed letter, space or quotation mark there fails a window test. Use
// with `using namespace expectedtext;` and compare against RecordingDesktop's
// events, which hold each message box as "message:<text>".

#include <QString>
#include <QStringList>

namespace expectedtext {

// The shared base of every exercise window's caption and message titles.
inline const QString baseTitle = QStringLiteral("  Zorvik!  ---  5. lecke");

// The caption of exercise window 1, 2, 3 or 5 and the title of its messages,
// e.g. "  Zorvik!  ---  5. lecke: 3.".
inline QString title(int exercise)
{
    return baseTitle + QStringLiteral(": %1.").arg(exercise);
}

inline const QString wrongMessage = QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too.");
inline const QString capitalMessage = QStringLiteral("Attention to capital letters!");
inline const QString fullStopMessage = QStringLiteral("Don't forget to use a full stop at the end of the sentence.");
inline const QString doneMessage = QStringLiteral(
    "This exercise has been accomplished. If you want to restart it, click on the \"Restart\" button.");
// Followed directly by the solution: "The correct solution is:állunk".
inline const QString solutionMessage = QStringLiteral("The correct solution is:");

// A message box as RecordingDesktop::events records it.
inline QString msg(const QString &text)
{
    return QStringLiteral("message:") + text;
}

// A wrong answer as the learner meets it: the beep, then the message.
inline QStringList wrongAnswer()
{
    return {QStringLiteral("beep"), msg(wrongMessage)};
}

} // namespace expectedtext
