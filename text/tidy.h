#pragma once
// The shared messages and the routines that tidy a learner's sentence before
// it is compared. Comparison itself is exact everywhere: case, accents and
// spaces count; only these routines (and trimming, where a window says so)
// ever change an answer.

#include <QString>

class QWidget;

// Text from the desktop with every letter as one character (Unicode NFC): an
// ő typed, pasted or composed as o followed by a combining double acute is
// then the same ő as the built-in content's. Nothing is made alike that
// differs: o, ó, ö, ő and õ stay five letters. Windows run what a learner
// typed through it before judging it.
QString composedText(const QString &text);

// Leading and trailing spaces (character 32 only) removed. Tabs, line breaks
// and every other character stay: answers are judged on them.
QString trimSpaces(const QString &text);

// Shrinks every run of spaces (character 32 only) to one space.
void SqueezeSpaces(QString &text);

// Puts the first character in upper case; if that changed it, beeps and shows
// the capital warning (title: WindowTitle) over `parent`. Works on whole
// characters: a surrogate pair is never split.
void CapitaliseFirst(QString &text, QWidget *parent = nullptr);

// Drops one space before a final ".", "?" or "!"; if the text then ends in
// none of them, shows the full-stop reminder and appends ".".
void EnsureEndPunctuation(QString &text, QWidget *parent = nullptr);

// The whole tidying of a typed sentence before it is judged, with the
// messages of CapitaliseFirst and EnsureEndPunctuation over `parent`:
// composed, trimmed, spaces squeezed, first letter capitalised, final mark.
QString TidySentence(const QString &typed, QWidget *parent = nullptr);

// The first whole character of `text` in upper case (for CapitaliseFirst and
// the picture exercise's target sentences), followed by the rest unchanged.
QString withUpperFirst(const QString &text);
