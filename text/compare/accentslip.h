#pragma once
// The accent slip: a wrong answer with the right letters and a wrong or
// missing accent (a/á, o/ó/ö/ő, capitals alike). Such a slip is named by its
// place only ("look again at the 1st vowel of the ending"), never by the
// accent, so the right form is not given away while the learner may still
// try.

#include <QString>
#include <QStringList>

// Whether the two differ in accents alone: the same letters, in the same
// order and case, once accents are taken off, and not the same text.
bool differsInAccentsOnly(const QString &attempt, const QString &right);

// The line the wrong-answer box adds when `attempt` differs from one of the
// `accepted` forms in accents alone: where to look, never which accent
// ("Only an accent is wrong: look again at the 1st vowel of the ending.").
// Empty for any other slip. `endingFrom`, when not negative, is where the
// ending begins in the attempt, in characters of the composed attempt.
QString accentSlipLine(const QString &attempt, const QStringList &accepted, qsizetype endingFrom = -1);
