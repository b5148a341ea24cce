#pragma once
// Where letters of an attempt stand, told as a learner counts them: in the
// stem or the ending when the caller knows where the ending begins, in the
// 3rd word of a sentence, or just in the word. Both the slips in words and
// the accent line name places this way.

#include "text/compare/spelling.h"

#include <QList>
#include <QString>

class Places
{
public:
    // `endingFrom`, when not negative, is the letter where the ending begins.
    // The letters are kept by reference: they must outlive the places.
    Places(const Letters &letters, qsizetype endingFrom);

    // A word's index, the stem or the ending; -1 for a space between words.
    int unit(qsizetype i) const { return m_unit[i]; }
    // " of the ending", " of the 3rd word", or nothing for a single word.
    QString unitName(int unit) const;
    // The vowel's count in its word or part (1 for the first), 0 for another letter.
    int vowelInUnit(qsizetype i) const { return m_vowelInUnit[i]; }
    // The letter's count in its word or part; for a sign that is no letter,
    // the letters before it, negated.
    int letterInUnit(qsizetype i) const { return m_letterInUnit[i]; }

    // "in the 3rd letter", "after the 2nd letter of the 3rd word", "after
    // the 1st word": where letter i of the attempt stands; a run that
    // begins there is told with "from".
    QString of(qsizetype i, const QString &preposition = QStringLiteral("in")) const;
    // Where something missing belongs: before attempt letter j.
    QString before(qsizetype j) const;

private:
    int stemUnit() const { return m_words; }
    int endingUnit() const { return m_words + 1; }

    const Letters &m_letters;
    QList<int> m_unit;
    QList<int> m_letterInUnit;
    QList<int> m_vowelInUnit;
    int m_words = 0;
    bool m_parts = false;
};
