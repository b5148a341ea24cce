/*
 * Sorts the letters of a text into units (words, or a stem and an ending) and turns a letter index
 * into a phrase such as "in the 2nd letter of the 1st word". The constructor fills tables with one
 * entry per letter: the unit, the count within the unit and the vowel count. of and before then
 * read those tables, of for a letter that is there and before for a gap in front of one.
 */
#include "text/compare/places.h"

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

Places::Places(const Letters &letters, qsizetype endingFrom)
    : m_letters(letters)
    , m_unit(letters.count(), -1)
    , m_letterInUnit(letters.count(), 0)
    , m_vowelInUnit(letters.count(), 0)
{
    // Words are numbered from 0 as they begin, and a space keeps -1. In "ab cd" the units are 0,
    // 0, -1, 1, 1.
    int word = -1;
    bool inWord = false;
    for (qsizetype i = 0; i < letters.count(); ++i) {
        const bool space = isSpaceLetter(letters.at(i));
        if (!space && !inWord)
            ++word;
        inWord = !space;
        if (!space)
            m_unit[i] = word;
    }
    m_words = word + 1;
    if (endingFrom >= 0) {
        // The ending, and the word it is typed onto (the stem); other
        // words in front keep their places as words.
        m_parts = true;
        // The stem is the last word that begins before the ending. In "the cats" with the ending
        // at letter 7, "cat" becomes unit 2 and "s" unit 3, while "the" stays unit 0.
        int stemWord = -1;
        for (qsizetype i = 0; i < std::min(endingFrom, letters.count()); ++i)
            stemWord = std::max(stemWord, m_unit[i]);
        for (qsizetype i = 0; i < letters.count(); ++i) {
            if (i >= endingFrom)
                m_unit[i] = endingUnit();
            else if (m_unit[i] == stemWord && stemWord >= 0)
                m_unit[i] = stemUnit();
        }
    }
    // Two slots beyond the words, for the stem and ending units, whose numbers follow the last
    // word's.
    QList<int> lettersSeen(m_words + 2, 0);
    QList<int> vowelsSeen = lettersSeen;
    for (qsizetype i = 0; i < letters.count(); ++i) {
        const int unit = m_unit[i];
        if (unit < 0)
            continue;
        // The sign tells letters from other characters: "don't" gives 1, 2, 3, -3, 4. Zero means
        // that no letter of the unit comes before the sign.
        if (isWordLetter(letters.at(i)))
            m_letterInUnit[i] = ++lettersSeen[unit];
        else
            m_letterInUnit[i] = -lettersSeen[unit]; // letters before it, negated
        if (isVowel(letters.at(i)))
            m_vowelInUnit[i] = ++vowelsSeen[unit];
    }
}

QString Places::unitName(int unit) const
{
    // Test the parts before the word count: their numbers lie past the last word and would
    // otherwise be read out as ordinals.
    if (m_parts && unit == endingUnit())
        return u" of the ending"_s;
    if (m_parts && unit == stemUnit())
        return u" of the stem"_s;
    if (m_words > 1)
        return u" of the %1 word"_s.arg(ordinal(unit + 1));
    return {};
}

QString Places::of(qsizetype i, const QString &preposition) const
{
    if (i >= m_letters.count())
        return u"at the end"_s;
    const int unit = m_unit[i];
    if (unit < 0) {
        // Walks back over neighbouring spaces to the closest unit; zero at the end means that only
        // spaces come before.
        int wordsBefore = 0;
        for (qsizetype k = i - 1; k >= 0 && wordsBefore == 0; --k)
            wordsBefore = m_unit[k] >= 0 ? m_unit[k] + 1 : 0;
        return wordsBefore == 0 ? u"at the start"_s
                                : u"after the %1 word"_s.arg(ordinal(wordsBefore));
    }
    const int n = m_letterInUnit[i];
    if (n > 0)
        return u"%1 the %2 letter%3"_s.arg(preposition, ordinal(n), unitName(unit));
    if (n == 0)
        return u"at the start"_s + unitName(unit);
    return u"after the %1 letter%2"_s.arg(ordinal(-n), unitName(unit));
}

QString Places::before(qsizetype j) const
{
    if (m_letters.count() == 0)
        return {};
    if (j >= m_letters.count())
        return u"at the end"_s;
    // Testing j == 0 first keeps m_unit[j - 1] in range. In "ab cd", a gap at 3 is at the start of
    // the 2nd word, and one at 4 is after its 1st letter.
    if (j == 0 || (m_unit[j] >= 0 && m_unit[j] != m_unit[j - 1]))
        return m_unit[j] >= 0 ? u"at the start"_s + unitName(m_unit[j]) : u"at the start"_s;
    // The place is told from the letter in front; abs lets a sign stand for the letters counted
    // before it.
    const int n = m_letterInUnit[j - 1];
    if (m_unit[j - 1] >= 0 && n != 0)
        return u"after the %1 letter%2"_s.arg(ordinal(std::abs(n)), unitName(m_unit[j - 1]));
    return of(j - 1);
}
