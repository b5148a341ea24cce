#pragma once
// How a learner's wrong answer differs from the right form, in words a
// listener can follow. Judging stays exact elsewhere (text/tidy.h); this only
// explains a verdict already made:
// - an accent slip: the same letters once accents are taken off (a/á, o/ó/ö/ő,
//   capitals alike), named by place only, so the right form is not given away
//   while the learner may still try;
// - the letters that differ, from a minimal edit alignment (a letter changed,
//   missing or extra, or two letters swapped), marked in both texts and named
//   in words ("á with acute, not a, in the 1st letter") for Solution;
// - the words of a sentence that an attempt got wrong, aligned word by word.
// A letter is a character with the accents that follow it, so a decomposed ő
// (o and a combining double acute) counts as one letter, the same as ő.
// Pastes are bounded: the alignment works in a band of limited size and
// marks a long stretch as one difference when even that would be too big.
// The parts, each in its own file here: letters as a listener hears them
// (spelling.h), the edit alignment (alignment.h), where a letter stands
// (places.h), the marked texts (marking.h) and the accent slip
// (accentslip.h); this file tells one wrong answer with them.

#include "text/compare/accentslip.h"
#include "text/compare/marking.h"

#include <QString>
#include <QStringList>

// A wrong attempt set against one right form.
struct SlipComparison
{
    QString attempt; // both composed (NFC)
    QString right;
    MarkedText markedAttempt; // the letters of each that differ from the other
    MarkedText markedRight;
    // Each difference in words, in the attempt's order: "á with acute, not a,
    // in the 1st letter". At most a few; `slipCount` counts them all.
    QStringList slips;
    int slipCount = 0;
    bool accentOnly = false; // the same letters once accents are taken off

    bool same() const { return slipCount == 0; }
    // One line for a listener: "á with acute, not a, in the 1st letter", the
    // slips joined, with how many more there are.
    QString inWords() const;
    // The slips alone, joined: "á with acute, not a, in the 1st letter".
    QString slipsTold() const;
};

// Compares letter by letter after a minimal edit alignment. `endingFrom`, when
// not negative, is where the part the learner typed (the ending) begins in
// the attempt, in characters of the composed attempt; places are then told as
// in the stem or the ending.
SlipComparison compareAttempt(const QString &attempt, const QString &right, qsizetype endingFrom = -1);

// Of the accepted forms, the one the attempt comes nearest (fewest edits);
// the first on a tie. Empty when `accepted` is.
QString nearestForm(const QString &attempt, const QStringList &accepted);

// Solution's addition: the right form and the learner's attempt, marked, and
// the slips in words, as rich text for the eye and as plain lines for a
// screen reader (the same words without the marking).
struct AttemptBeside
{
    QString rich;
    QString plain;
};
// Without `rightForm`, the right form's line is left out and the words name
// the slips alone ("Differs: ..."): for a window that shows the right form
// already and has little room.
AttemptBeside attemptBeside(const SlipComparison &comparison, bool rightForm = true);
