/*
 * Tells a learner in words, and with marked letters, how an attempt differs from a right answer.
 * compareAttempt composes both texts, aligns them letter by letter and derives two things from the
 * one list of edits: the marked runs of both texts and the worded slips. Places turns letter
 * positions in the attempt into phrases a learner can count along. SlipComparison and
 * attemptBeside then build the sentences and the rich and plain displays from that result.
 * accentSlipLine, nearestForm and markWrongWords work from the texts themselves: a hint about
 * accents, the accepted form with the fewest edits, and the right sentence with its wrong words
 * marked.
 */
#include "text/slips.h"

#include "text/alignment.h"
#include "text/spelling.h"
#include "text/tidy.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// How many slips are told in words, and how long a run of letters is named
// letter by letter, before the rest is counted.
constexpr int MaxToldSlips = 3;
// The limit is inclusive: 12 missing letters are spelled out, 13 become "13 letters missing".
constexpr qsizetype MaxNamedRun = 12;
// How much of an attempt is shown and quoted: a paste stays a line.
constexpr qsizetype MaxShownLetters = 60;
constexpr qsizetype MaxQuotedLetters = 40;
// Accent slips are placed one by one up to this many.
constexpr int MaxAccentPlaces = 4;

// ---------------------------------------------------------------- places

// Where letters of an attempt stand, told as a learner counts them: in the
// stem or the ending when the caller knows where the ending begins, in the
// 3rd word of a sentence, or just in the word.
class Places
{
public:
    // endingFrom is a letter index, not a character offset; a negative value means the caller
    // knows of no ending. Units are settled first and letters counted afterwards, because the
    // counting has to restart at the stem and at the ending.
    Places(const Letters &letters, qsizetype endingFrom)
        : m_letters(letters)
        , m_unit(letters.count(), -1)
        , m_letterInUnit(letters.count(), 0)
        , m_vowelInUnit(letters.count(), 0)
    {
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
            // The stem is the last word that begins before endingFrom. For "a házban" with
            // endingFrom 5 there are two words: "a" stays unit 0, "ház" becomes unit 2 (stem) and
            // "ban" unit 3 (ending). With endingFrom 0 no stem is found and stemWord stays -1.
            int stemWord = -1;
            for (qsizetype i = 0; i < std::min(endingFrom, letters.count()); ++i)
                stemWord = std::max(stemWord, m_unit[i]);
            for (qsizetype i = 0; i < letters.count(); ++i) {
                // This test comes first, so a space inside the ending belongs to the ending too
                // and is no longer -1.
                if (i >= endingFrom)
                    m_unit[i] = endingUnit();
                else if (m_unit[i] == stemWord && stemWord >= 0)
                    m_unit[i] = stemUnit();
            }
        }
        // Two more counters than words, since the stem and the ending are numbered m_words and
        // m_words + 1.
        QList<int> lettersSeen(m_words + 2, 0);
        QList<int> vowelsSeen = lettersSeen;
        for (qsizetype i = 0; i < letters.count(); ++i) {
            const int unit = m_unit[i];
            if (unit < 0)
                continue;
            // A mark inside a unit gets no number of its own: a hyphen after three letters is
            // stored as -3, and one before any letter as 0. The sign lets of() choose between "in"
            // and "after".
            if (isWordLetter(letters.at(i)))
                m_letterInUnit[i] = ++lettersSeen[unit];
            else
                m_letterInUnit[i] = -lettersSeen[unit]; // letters before it, negated
            if (isVowel(letters.at(i)))
                m_vowelInUnit[i] = ++vowelsSeen[unit];
        }
    }

    int unit(qsizetype i) const { return m_unit[i]; }
    // " of the ending", " of the 3rd word", or nothing for a single word.
    QString unitName(int unit) const
    {
        // Stem and ending are tested before the word count, as their unit numbers lie beyond the
        // real words and would give a false ordinal. Callers must not pass -1: in a text of
        // several words it would ask for the 0th word.
        if (m_parts && unit == endingUnit())
            return QStringLiteral(" of the ending");
        if (m_parts && unit == stemUnit())
            return QStringLiteral(" of the stem");
        if (m_words > 1)
            return QStringLiteral(" of the %1 word").arg(ordinal(unit + 1));
        return {};
    }
    int vowelInUnit(qsizetype i) const { return m_vowelInUnit[i]; }
    int letterInUnit(qsizetype i) const { return m_letterInUnit[i]; }

    // "in the 3rd letter", "after the 2nd letter of the 3rd word", "after
    // the 1st word": where letter i of the attempt stands; a run that
    // begins there is told with "from".
    QString of(qsizetype i, const QString &preposition = QStringLiteral("in")) const
    {
        // An index one past the last letter is allowed, as an edit at the very end can point
        // there.
        if (i >= m_letters.count())
            return QStringLiteral("at the end");
        const int unit = m_unit[i];
        if (unit < 0) {
            int wordsBefore = 0;
            for (qsizetype k = i - 1; k >= 0 && wordsBefore == 0; --k)
                wordsBefore = m_unit[k] >= 0 ? m_unit[k] + 1 : 0;
            return wordsBefore == 0 ? QStringLiteral("at the start")
                                    : QStringLiteral("after the %1 word").arg(ordinal(wordsBefore));
        }
        // Positive is a counted letter, 0 a mark with no letter before it in its unit, negative a
        // mark after that many letters: -3 reads "after the 3rd letter".
        const int n = m_letterInUnit[i];
        if (n > 0)
            return QStringLiteral("%1 the %2 letter%3").arg(preposition, ordinal(n), unitName(unit));
        if (n == 0)
            return QStringLiteral("at the start") + unitName(unit);
        return QStringLiteral("after the %1 letter%2").arg(ordinal(-n), unitName(unit));
    }

    // Where something missing belongs: before attempt letter j.
    QString before(qsizetype j) const
    {
        // An empty attempt has no place to name; inWords() answers it with a sentence of its own
        // before any slip is told.
        if (m_letters.count() == 0)
            return {};
        if (j >= m_letters.count())
            return QStringLiteral("at the end");
        // A change of unit between j - 1 and j means the gap is at the start of a word or part. In
        // "házan" with the ending from letter 3, a b missing before index 3 is "at the start of
        // the ending", not after the stem's 3rd letter.
        if (j == 0 || (m_unit[j] >= 0 && m_unit[j] != m_unit[j - 1]))
            return m_unit[j] >= 0 ? QStringLiteral("at the start") + unitName(m_unit[j]) : QStringLiteral("at the start");
        // The gap follows letter j - 1, so that letter's count is used, without the sign that
        // marks a non-letter. When j - 1 is a space or a mark with nothing before it there is no
        // count, and of() words the place instead.
        const int n = m_letterInUnit[j - 1];
        if (m_unit[j - 1] >= 0 && n != 0)
            return QStringLiteral("after the %1 letter%2").arg(ordinal(std::abs(n)), unitName(m_unit[j - 1]));
        return of(j - 1);
    }

private:
    // Words take 0 to m_words - 1, so these two numbers never collide with a word. They are valid
    // once m_words is set.
    int stemUnit() const { return m_words; }
    int endingUnit() const { return m_words + 1; }

    // A reference, so the Letters object must outlive this one; both callers keep the two as
    // locals of the same function.
    const Letters &m_letters;
    QList<int> m_unit; // a word's index, the stem or the ending; -1 for a space between words
    // 1-based count within the unit, negated for marks; 0 for spaces between words and for marks
    // before the first letter.
    QList<int> m_letterInUnit;
    // 1-based count within the unit; 0 for whatever is no vowel, which accentSlipLine relies on to
    // tell the two apart.
    QList<int> m_vowelInUnit;
    int m_words = 0;
    bool m_parts = false;
};

bool accentPair(QStringView a, QStringView b)
{
    // Equal letters are no pair, so a Same step can't pass for an accent slip.
    return a != b && bareLetter(a) == bareLetter(b);
}

// The slips of an alignment in words, in the attempt's order.
// Only the first `told` are put in words; `count` counts them all.
QStringList slipsInWords(const QList<Edit> &edits, const Letters &right, const Letters &attempt, const Places &places,
                         int told, int &count)
{
    QStringList slips;
    count = 0;
    // Takes a callable, so the wording is built only for slips that will be told. The count goes
    // up regardless, which is how slipsTold() knows how many more there are.
    const auto add = [&](const auto &inWords) {
        ++count;
        if (slips.size() < told)
            slips << inWords();
    };
    for (qsizetype e = 0; e < edits.size(); ++e) {
        const Edit &edit = edits[e];
        // Neighbouring changes, omissions and insertions with a letter
        // changed into another (not just its accent) are one slip: a word
        // written otherwise is easier to hear whole.
        qsizetype last = e;
        // The inner loop looks ahead as far as changes, omissions and insertions follow one
        // another. A swap, a rough stretch or an equal letter ends the group. Neighbouring slips
        // that are accents alone leave this false and are told one by one.
        bool otherLetter = false;
        for (qsizetype k = e; k < edits.size(); ++k) {
            const Step step = edits[k].step;
            if (step != Step::Changed && step != Step::Missing && step != Step::Extra)
                break;
            last = k;
            otherLetter = otherLetter
                || (step == Step::Changed && !accentPair(right.at(edits[k].right), attempt.at(edits[k].attempt)));
        }
        // At least two edits are needed; a single changed letter goes to the switch. If u became e
        // and the next letter t became f, one slip sets "ut" against "ef". The spans run from the
        // first edit's start to the last one's end, so they rely on the edits being in text order.
        if (last > e && otherLetter) {
            const qsizetype rightEnd = edits[last].right + edits[last].rightLength;
            const qsizetype attemptEnd = edits[last].attempt + edits[last].attemptLength;
            add([&] { return QStringLiteral("%1, not %2, %3")
                         .arg(quoted(right.span(edit.right, rightEnd), MaxNamedRun),
                              quoted(attempt.span(edit.attempt, attemptEnd), MaxNamedRun),
                              places.of(edit.attempt, QStringLiteral("from"))); });
            // The loop's own increment then steps past the last edit of the group, so none of them
            // is told twice.
            e = last;
            continue;
        }
        switch (edit.step) {
        case Step::Same:
            break;
        case Step::Changed:
            add([&] { return QStringLiteral("%1, not %2, %3")
                         .arg(letterInWords(right.at(edit.right)), letterInWords(attempt.at(edit.attempt)),
                              places.of(edit.attempt)); });
            break;
        // A swap covers two letters of the right text, hence right + 1. The place is that of the
        // first of the two in the attempt.
        case Step::Swapped:
            add([&] { return QStringLiteral("%1 before %2, not %2 before %1, %3")
                         .arg(right.at(edit.right).toString(), right.at(edit.right + 1).toString(),
                              places.of(edit.attempt)); });
            break;
        case Step::Missing: {
            const qsizetype i = edit.right;
            const QStringView letter = right.at(i);
            // For "otthon" typed as "othon" the alignment may report either t as missing. If it is
            // the second, the t that was typed stands just before the gap; if the first, it stands
            // at the gap. Both branches therefore name the 2nd letter. The bounds tests keep the
            // neighbour lookups inside both texts.
            if (edit.rightLength == 1 && !isSpaceLetter(letter)) {
                // A doubled letter written once: name the one that is there.
                if (i > 0 && right.at(i - 1) == letter && edit.attempt > 0) {
                    add([&] { return QStringLiteral("double %1, not single, %2").arg(letter, places.of(edit.attempt - 1)); });
                    break;
                }
                if (i + 1 < right.count() && right.at(i + 1) == letter && edit.attempt < attempt.count()) {
                    add([&] { return QStringLiteral("double %1, not single, %2").arg(letter, places.of(edit.attempt)); });
                    break;
                }
            }
            if (edit.rightLength == 1)
                add([&] { return QStringLiteral("%1 missing %2").arg(letterInWords(letter), places.before(edit.attempt)); });
            else if (edit.rightLength <= MaxNamedRun)
                add([&] { return QStringLiteral("%1 missing %2")
                             .arg(right.span(i, i + edit.rightLength).toString(), places.before(edit.attempt)); });
            else
                add([&] { return QStringLiteral("%1 letters missing %2").arg(edit.rightLength).arg(places.before(edit.attempt)); });
            break;
        }
        case Step::Extra: {
            const qsizetype j = edit.attempt;
            const QStringView letter = attempt.at(j);
            // Here the surplus letter is in the attempt itself, so either equal neighbour makes it
            // a doubling and its own place can be named.
            if (edit.attemptLength == 1 && !isSpaceLetter(letter)
                && ((j > 0 && attempt.at(j - 1) == letter) || (j + 1 < attempt.count() && attempt.at(j + 1) == letter))) {
                add([&] { return QStringLiteral("single %1, not double, %2").arg(letter, places.of(j)); });
                break;
            }
            if (edit.attemptLength == 1) {
                QString named = letterInWords(letter);
                // "extra" takes no article, so a name that opens with one loses it.
                if (named.startsWith(QLatin1String("a ")))
                    named = named.mid(2);
                else if (named.startsWith(QLatin1String("an ")))
                    named = named.mid(3);
                add([&] { return QStringLiteral("extra %1 %2").arg(named, places.of(j)); });
            }
            else if (edit.attemptLength <= MaxNamedRun)
                add([&] { return QStringLiteral("extra %1 %2")
                             .arg(attempt.span(j, j + edit.attemptLength).toString(),
                                  places.of(j, QStringLiteral("from"))); });
            else
                add([&] { return QStringLiteral("%1 extra letters %2")
                             .arg(edit.attemptLength)
                             .arg(places.of(j, QStringLiteral("from"))); });
            break;
        }
        // No letters are named for a rough stretch, just where it begins, as in "different from
        // the 3rd letter on".
        case Step::Rough:
            add([&] { return QStringLiteral("different %1 on").arg(places.of(edit.attempt, QStringLiteral("from"))); });
            break;
        }
    }
    return slips;
}

// Marks the letters of `letters` that the edits name, by letter index.
MarkedText markLetters(const Letters &letters, const QList<bool> &marked)
{
    // Neighbouring letters with the same mark share a run, so a word with just its middle letter
    // marked gives three runs. `marked` must hold an entry for each letter.
    MarkedText runs;
    for (qsizetype i = 0; i < letters.count(); ++i) {
        const QStringView letter = letters.at(i);
        if (!runs.isEmpty() && runs.back().marked == marked[i])
            runs.back().text += letter;
        else
            runs.append({letter.toString(), bool(marked[i])});
    }
    return runs;
}

// The first `maxLetters` letters of a marked text, with an ellipsis when cut.
MarkedText shortened(const MarkedText &text, qsizetype maxLetters)
{
    MarkedText cut;
    // Letters still allowed, carried from run to run. With a limit of 60, a first run of 60
    // letters fits whole and leaves 0; a following run then adds an empty piece and the ellipsis.
    // The ellipsis is a run of its own so that it is never marked.
    qsizetype left = maxLetters;
    for (const MarkedRun &run : text) {
        const Letters letters{run.text};
        if (letters.count() <= left) {
            cut.append(run);
            left -= letters.count();
            continue;
        }
        cut.append({letters.span(0, left).toString(), run.marked});
        cut.append({QString(QChar(0x2026)), false});
        break;
    }
    return cut;
}

} // namespace

QString plainText(const MarkedText &text)
{
    QString plain;
    for (const MarkedRun &run : text)
        plain += run.text;
    return plain;
}

QString richText(const MarkedText &text)
{
    QString rich;
    for (const MarkedRun &run : text) {
        // Escaped before the tags are added: a "<" typed by the learner shows as text while the
        // tags still work.
        const QString escaped = run.text.toHtmlEscaped();
        rich += run.marked ? QStringLiteral("<b><u>") + escaped + QStringLiteral("</u></b>") : escaped;
    }
    return rich;
}

bool differsInAccentsOnly(const QString &attempt, const QString &right)
{
    const Letters a{composedText(attempt)};
    const Letters r{composedText(right)};
    // Letters are compared index by index below, so differing counts rule the case out at once.
    // Equal texts are no slip at all and give false as well.
    if (a.count() != r.count() || a.text == r.text)
        return false;
    for (qsizetype i = 0; i < a.count(); ++i) {
        if (a.at(i) != r.at(i) && bareLetter(a.at(i)) != bareLetter(r.at(i)))
            return false;
    }
    return true;
}

SlipComparison compareAttempt(const QString &attempt, const QString &right, qsizetype endingFrom)
{
    SlipComparison comparison;
    comparison.attempt = composedText(attempt);
    comparison.right = composedText(right);
    const Letters a{comparison.attempt};
    const Letters r{comparison.right};
    // endingFrom counts characters, while Places wants a letter index. It is clamped to the
    // composed text, so an offset past a short attempt can't reach beyond its end.
    const qsizetype endingLetter = endingFrom < 0 ? -1 : a.letterAtCharacter(std::min(endingFrom, a.text.size()));
    const Places places{a, endingLetter};

    // The right text goes first, so edit.right indexes r and edit.attempt indexes a throughout.
    const QList<Edit> edits = alignLetters(r, a);
    QList<bool> markedRight(r.count(), false);
    QList<bool> markedAttempt(a.count(), false);
    for (const Edit &edit : edits) {
        if (edit.step == Step::Same)
            continue;
        // Each side is marked by its own length; a length of 0 leaves that side unmarked.
        for (qsizetype k = 0; k < edit.rightLength; ++k)
            markedRight[edit.right + k] = true;
        for (qsizetype k = 0; k < edit.attemptLength; ++k)
            markedAttempt[edit.attempt + k] = true;
    }
    comparison.markedRight = markLetters(r, markedRight);
    comparison.markedAttempt = markLetters(a, markedAttempt);
    // The last argument is an output: slipCount receives the full number, while at most
    // MaxToldSlips are worded.
    comparison.slips = slipsInWords(edits, r, a, places, MaxToldSlips, comparison.slipCount);
    comparison.accentOnly = differsInAccentsOnly(comparison.attempt, comparison.right);
    return comparison;
}

QString SlipComparison::inWords() const
{
    if (same())
        return {};
    // Tested before the quoting, so an empty attempt is never quoted.
    if (attempt.isEmpty())
        return QStringLiteral("You wrote nothing.");
    return QStringLiteral("You wrote %1: %2.").arg(quoted(attempt, MaxQuotedLetters), slipsTold());
}

QString SlipComparison::slipsTold() const
{
    QString told = slips.join(QStringLiteral("; "));
    // With five slips and three told this is 2, giving "; and 2 more differences".
    const int more = slipCount - int(slips.size());
    if (more == 1)
        told += QStringLiteral("; and 1 more difference");
    else if (more > 1)
        told += QStringLiteral("; and %1 more differences").arg(more);
    return told;
}

QString accentSlipLine(const QString &attempt, const QStringList &accepted, qsizetype endingFrom)
{
    const QString composed = composedText(attempt);
    // The first accepted form that differs in accents alone decides the line. If none does, the
    // result is empty.
    for (const QString &form : accepted) {
        if (!differsInAccentsOnly(composed, form))
            continue;
        const Letters a{composed};
        const Letters r{composedText(form)};
        const qsizetype endingLetter = endingFrom < 0 ? -1 : a.letterAtCharacter(std::min(endingFrom, a.text.size()));
        const Places places{a, endingLetter};
        // Comparing by index is sound here because differsInAccentsOnly has already required equal
        // letter counts.
        QList<qsizetype> slipped;
        for (qsizetype i = 0; i < a.count(); ++i) {
            if (a.at(i) != r.at(i))
                slipped << i;
        }
        if (slipped.size() > MaxAccentPlaces)
            return QStringLiteral("Only the accents are wrong, in %1 places.").arg(slipped.size());

        // Grouped by word or part: "the 1st and 3rd vowels of the ending".
        QStringList groups;
        // The inner loop moves s on, and always by at least one, since the first slip matches its
        // own unit. For "hazban" against "házban" with the ending from 3, letter 1 is the sole
        // slip and the line ends "the 1st vowel of the stem."
        for (qsizetype s = 0; s < slipped.size();) {
            const int unit = places.unit(slipped[s]);
            QStringList vowels;
            QStringList others;
            for (; s < slipped.size() && places.unit(slipped[s]) == unit; ++s) {
                const qsizetype i = slipped[s];
                if (places.vowelInUnit(i) > 0)
                    vowels << ordinal(places.vowelInUnit(i));
                else
                    others << ordinal(std::abs(places.letterInUnit(i)));
            }
            QStringList parts;
            if (!vowels.isEmpty())
                parts << QStringLiteral("the %1 %2").arg(joinWithAnd(vowels), vowels.size() > 1 ? QStringLiteral("vowels") : QStringLiteral("vowel"));
            if (!others.isEmpty())
                parts << QStringLiteral("the %1 %2").arg(joinWithAnd(others), others.size() > 1 ? QStringLiteral("letters") : QStringLiteral("letter"));
            // A slip outside all words has unit -1, which unitName() can't name, so the group then
            // goes without a unit.
            groups << joinWithAnd(parts) + (unit >= 0 ? places.unitName(unit) : QString());
        }
        return QStringLiteral("%1: look again at %2.")
            .arg(slipped.size() == 1 ? QStringLiteral("Only an accent is wrong") : QStringLiteral("Only the accents are wrong"),
                 joinWithAnd(groups));
    }
    return {};
}

QString nearestForm(const QString &attempt, const QStringList &accepted)
{
    const Letters a{composedText(attempt)};
    QString nearest;
    int fewest = std::numeric_limits<int>::max();
    for (const QString &form : accepted) {
        const Letters r{composedText(form)};
        const int count = editCount(alignLetters(r, a));
        // Strictly fewer, so on a tie the earlier form in the list stays. An empty list returns an
        // empty string, and the form comes back as it was given, not composed.
        if (count < fewest) {
            fewest = count;
            nearest = form;
        }
    }
    return nearest;
}

MarkedText markWrongWords(const QString &attempt, const QString &right)
{
    const Words a = wordsOf(composedText(attempt));
    const Words r = wordsOf(composedText(right));
    // Spaces are no words to get wrong: align the words alone.
    QList<qsizetype> aWords;
    // Positions of the real words within r.words. The alignment counts words alone, so these lists
    // are the way back to the full text.
    QList<qsizetype> rWords;
    for (qsizetype i = 0; i < a.words.size(); ++i) {
        if (a.isWord[i])
            aWords << i;
    }
    for (qsizetype i = 0; i < r.words.size(); ++i) {
        if (r.isWord[i])
            rWords << i;
    }
    // One table serves both texts, so equal words get equal numbers and the alignment can compare
    // integers: "a ház a" becomes 0, 1, 0. Words match exactly, case and accents included.
    QHash<QString, int> ids;
    const auto idOf = [&ids](const QString &word) {
        const auto found = ids.constFind(word);
        return found != ids.cend() ? *found : *ids.insert(word, int(ids.size()));
    };
    std::vector<int> rightIds;
    std::vector<int> attemptIds;
    for (const qsizetype i : std::as_const(rWords))
        rightIds.push_back(idOf(r.words[i]));
    for (const qsizetype j : std::as_const(aWords))
        attemptIds.push_back(idOf(a.words[j]));
    const QList<Edit> edits = align(rightIds, attemptIds);
    QList<bool> wrong(r.words.size(), false);
    for (const Edit &edit : edits) {
        if (edit.step == Step::Same)
            continue;
        // edit.right counts words without the spaces, hence the step through rWords. The attempt's
        // side of an edit is not marked.
        for (qsizetype k = 0; k < edit.rightLength; ++k)
            wrong[rWords[edit.right + k]] = true;
    }
    MarkedText marked;
    // All pieces of the right text are put back, spaces too. Spaces keep their false flag, so two
    // wrong words in a row stay separate marked runs.
    for (qsizetype i = 0; i < r.words.size(); ++i) {
        if (!marked.isEmpty() && marked.back().marked == wrong[i])
            marked.back().text += r.words[i];
        else
            marked.append({r.words[i], bool(wrong[i])});
    }
    return marked;
}

AttemptBeside attemptBeside(const SlipComparison &comparison, bool rightForm)
{
    if (comparison.same())
        return {};
    const QString empty = QStringLiteral("(empty)");
    // Cut before the markup is made, so no tag or escaped character can be split.
    const MarkedText right = shortened(comparison.markedRight, MaxShownLetters);
    const MarkedText attempt = shortened(comparison.markedAttempt, MaxShownLetters);
    const QString rightRich = right.isEmpty() ? empty : richText(right);
    const QString attemptRich = attempt.isEmpty() ? empty : richText(attempt);
    const QString rightPlain = right.isEmpty() ? empty : plainText(right);
    const QString attemptPlain = attempt.isEmpty() ? empty : plainText(attempt);
    // Beside a right form shown elsewhere, space is short: the attempt is on
    // the line above, so the words name the slips alone.
    QString words = comparison.inWords();
    if (!rightForm && !comparison.attempt.isEmpty())
        words = QStringLiteral("Differs: %1.").arg(comparison.slipsTold());
    AttemptBeside beside;
    // Both values go into one arg() call, which doesn't search inserted text for placeholders, so
    // a "%2" typed by the learner stays as typed. The words are escaped here because, unlike
    // attemptRich, they are still plain.
    beside.rich = QStringLiteral("Your answer: %1<br>%2").arg(attemptRich, words.toHtmlEscaped());
    beside.plain = QStringLiteral("Your answer: %1\n%2").arg(attemptPlain, words);
    if (rightForm) {
        // Joined with + rather than a further arg(), which would take a "%1" in the learner's text
        // for a placeholder.
        beside.rich = QStringLiteral("Right form: %1<br>").arg(rightRich) + beside.rich;
        beside.plain = QStringLiteral("Right form: %1\n").arg(rightPlain) + beside.plain;
    }
    return beside;
}
