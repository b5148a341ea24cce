#pragma once
// A minimal edit alignment of a wrong attempt against the right form, letter
// by letter: letters changed, missing or extra, and neighbours swapped each
// cost one. Long pastes stay bounded: the table is kept within a fixed size
// by a band along the diagonal, and a stretch too long even for that is one
// rough difference.

#include "text/compare/spelling.h"

#include <QList>

#include <cstdint>
#include <vector>

enum class Step : std::uint8_t {
    Same,
    Changed, // a letter of the right form written as another
    Missing, // a letter of the right form left out
    Extra,   // a letter of the attempt that the right form lacks
    Swapped, // two neighbours of the right form written the other way round
    Rough,   // a stretch too long to align: all of it differs
};

struct Edit
{
    Step step;
    qsizetype right;   // first letter of the right form it covers
    qsizetype attempt; // first letter of the attempt it covers
    qsizetype rightLength;
    qsizetype attemptLength;
};

// The alignment of two texts given as letter numbers (equal numbers, equal
// letters).
QList<Edit> align(const std::vector<int> &right, const std::vector<int> &attempt);
// The alignment of two texts' letters.
QList<Edit> alignLetters(const Letters &right, const Letters &attempt);
// How many letters the edits change.
int editCount(const QList<Edit> &edits);
