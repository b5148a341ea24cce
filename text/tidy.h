#pragma once
// The routines that tidy a learner's sentence before it is compared. They
// report what they repaired; the window shows the warnings. Comparison itself
// is exact everywhere: case, accents and spaces count; only these routines
// (and trimming, where a window says so) ever change an answer.

#include "text/messages.h"

#include <QString>

// Text from the desktop with every letter as one character (Unicode NFC): an
// ő typed, pasted or composed as o followed by a combining double acute is
// then the same ő as the built-in content's. Nothing is made alike that
// differs: o, ó, ö, ő and õ stay five letters. Windows run what a learner
// typed through it before judging it.
QString composedText(const QString &text);

// Leading and trailing spaces (character 32 only) removed. Tabs, line breaks
// and every other character stay: answers are judged on them.
QString trimSpaces(const QString &text);

// What a learner typed into one box, as every exercise judges it: composed
// (composedText), then trimmed of spaces at the ends (trimSpaces). The one
// clean-up all answers get; the sentence tidying below starts with it.
QString cleanAnswer(const QString &typed);

// Shrinks every run of spaces (character 32 only) to one space.
void squeezeSpaces(QString &text);

// Puts the first character in upper case; true if that changed it (the
// learner is then warned). Works on whole characters: a surrogate pair is
// never split.
bool capitaliseFirst(QString &text);

// Drops one space before a final ".", "?" or "!"; if the text then ends in
// none of them, appends "." and returns true (the learner is then reminded).
bool ensureEndPunctuation(QString &text);

// The warnings of the two repairs, as the window shows them.
inline Notice capitalNotice() { return {MessageIcon::Exclamation, messages::capital(), true}; }
inline Notice fullStopNotice() { return {MessageIcon::Exclamation, messages::fullStop(), false}; }

// A typed sentence after tidying, and which repairs it took.
struct TidiedSentence
{
    QString sentence;
    bool capitalised = false;   // the first letter was raised
    bool fullStopAdded = false; // a full stop was appended

    // The warnings in the order the learner meets them: capital (with its
    // beep), then the full-stop reminder.
    Notices notices() const;
};

// The whole tidying of a typed sentence before it is judged: cleaned
// (cleanAnswer), spaces squeezed, first letter capitalised, final mark.
TidiedSentence tidySentence(const QString &typed);

// The first whole character of `text` in upper case (for capitaliseFirst and
// the picture exercise's target sentences), followed by the rest unchanged.
QString withUpperFirst(const QString &text);
