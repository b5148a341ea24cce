#include "text/slips.h"

#include "text/tidy.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The alignment's table, in cells: about 1.3 MB and a millisecond or two at
// most. A 4,000-letter paste against any right form of the exercises fits
// whole; two long texts that differ throughout get a band along the
// diagonal, which still finds every alignment with few edits.
constexpr qsizetype MaxCells = 1 << 18;
// How many slips are told in words, and how long a run of letters is named
// letter by letter, before the rest is counted.
constexpr int MaxToldSlips = 3;
constexpr qsizetype MaxNamedRun = 12;
// How much of an attempt is shown and quoted: a paste stays a line.
constexpr qsizetype MaxShownLetters = 60;
constexpr qsizetype MaxQuotedLetters = 40;
// Accent slips are placed one by one up to this many.
constexpr int MaxAccentPlaces = 4;

bool isMarkCategory(QChar::Category category)
{
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// Reads the code point at `i`; `length` is 2 for a surrogate pair, else 1.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype &length)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    length = 1;
    return text[i].unicode();
}

// A composed text cut into letters: a character with the marks after it.
struct Letters
{
    QString text;
    QList<qsizetype> starts; // letter i spans [starts[i], starts[i + 1])

    explicit Letters(const QString &composed)
        : text(composed)
    {
        starts.reserve(text.size() + 1);
        qsizetype i = 0;
        while (i < text.size()) {
            starts.append(i);
            qsizetype length = 0;
            codePointAt(text, i, length);
            i += length;
            while (i < text.size()) {
                const char32_t next = codePointAt(text, i, length);
                if (!isMarkCategory(QChar::category(next)))
                    break;
                i += length;
            }
        }
        starts.append(text.size());
    }

    qsizetype count() const { return starts.size() - 1; }
    QStringView at(qsizetype i) const { return QStringView(text).mid(starts[i], starts[i + 1] - starts[i]); }
    QStringView span(qsizetype from, qsizetype to) const
    {
        return QStringView(text).mid(starts[from], starts[to] - starts[from]);
    }
    // The letter that holds character `index` (or the count, past the end).
    qsizetype letterAtCharacter(qsizetype index) const
    {
        const auto it = std::upper_bound(starts.cbegin(), starts.cend() - 1, index);
        return qsizetype(it - starts.cbegin()) - 1;
    }
};

// The letter without its accents, case kept: ő gives o, Ű gives U.
QString bareLetter(QStringView letter)
{
    // Most letters are one character: each is taken apart once.
    thread_local QHash<char16_t, QString> known;
    if (letter.size() == 1) {
        const auto found = known.constFind(letter[0].unicode());
        if (found != known.cend())
            return *found;
        if (known.size() > 4096)
            known.clear();
    }
    const QString decomposed = letter.toString().normalized(QString::NormalizationForm_D);
    QString bare;
    for (qsizetype i = 0; i < decomposed.size();) {
        qsizetype length = 0;
        const char32_t point = codePointAt(decomposed, i, length);
        if (!isMarkCategory(QChar::category(point)))
            bare.append(QStringView(decomposed).mid(i, length));
        i += length;
    }
    if (letter.size() == 1)
        known.insert(letter[0].unicode(), bare);
    return bare;
}

bool isVowel(QStringView letter)
{
    if (letter.size() == 1 && letter[0].unicode() < 0x80)
        return QStringLiteral("aeiouAEIOU").contains(letter[0]);
    const QString bare = bareLetter(letter);
    return bare.size() == 1 && QStringLiteral("aeiouAEIOU").contains(bare[0]);
}

bool isWordLetter(QStringView letter)
{
    qsizetype length = 0;
    return !letter.isEmpty() && QChar::isLetterOrNumber(codePointAt(letter, 0, length));
}

bool isSpaceLetter(QStringView letter)
{
    return letter.size() == 1 && letter[0].isSpace();
}

QString joinWithAnd(const QStringList &parts)
{
    if (parts.size() <= 1)
        return parts.value(0);
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.back();
}

// ---------------------------------------------------------------- alignment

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

// A minimal edit alignment (changes, omissions, insertions and swaps of
// neighbours each cost one) of two texts given as letter numbers (equal
// numbers, equal letters). The common start and end are
// matched first; the rest is aligned in a band around the diagonal that
// keeps the table within MaxCells.
QList<Edit> align(const std::vector<int> &right, const std::vector<int> &attempt)
{
    const qsizetype n = qsizetype(right.size());
    const qsizetype m = qsizetype(attempt.size());
    const auto same = [&](qsizetype i, qsizetype j) { return right[std::size_t(i)] == attempt[std::size_t(j)]; };
    QList<Edit> edits;
    qsizetype head = 0;
    while (head < n && head < m && same(head, head))
        ++head;
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail))
        ++tail;
    if (head > 0)
        edits.append({Step::Same, 0, 0, head, head});

    const qsizetype rows = n - head - tail; // right letters in the middle
    const qsizetype cols = m - head - tail; // attempt letters in the middle
    const auto r = [&](qsizetype i) { return head + i; };
    if (rows == 0 && cols > 0) {
        edits.append({Step::Extra, head, head, 0, cols});
    } else if (cols == 0 && rows > 0) {
        edits.append({Step::Missing, head, head, rows, 0});
    } else if (rows > 0 && cols > 0) {
        const qsizetype offset = cols - rows; // the diagonal that ends the table
        // Row i holds the attempt letters j with low <= j - i <= high; each
        // row keeps at most `stride` of them.
        const qsizetype narrowest = (rows + 1) * std::min(std::abs(offset) + 1, cols + 1);
        if (narrowest > MaxCells) {
            edits.append({Step::Rough, head, head, rows, cols});
        } else {
            const qsizetype spare = std::max<qsizetype>(0, (MaxCells / (rows + 1) - (std::abs(offset) + 1)) / 2);
            const qsizetype low = std::max(-rows, std::min<qsizetype>(0, offset) - spare);
            const qsizetype high = std::min(cols, std::max<qsizetype>(0, offset) + spare);
            const qsizetype stride = std::min(high - low + 1, cols + 1);
            constexpr int Far = std::numeric_limits<int>::max() / 2;
            std::vector<int> cost(std::size_t((rows + 1) * stride), Far);
            std::vector<Step> how(std::size_t((rows + 1) * stride), Step::Same);
            const auto cell = [&](qsizetype i, qsizetype j) -> qsizetype {
                const qsizetype first = std::max<qsizetype>(0, i + low);
                if (j < first || j > std::min(cols, i + high))
                    return -1;
                return i * stride + (j - first);
            };
            const int *R = right.data() + head; // the middle of each
            const int *A = attempt.data() + head;
            const auto firstOf = [&](qsizetype i) { return std::max<qsizetype>(0, i + low); };
            const auto lastOf = [&](qsizetype i) { return std::min(cols, i + high); };
            for (qsizetype i = 0; i <= rows; ++i) {
                const qsizetype first = firstOf(i);
                const qsizetype last = lastOf(i);
                int *row = cost.data() + i * stride;
                Step *steps = how.data() + i * stride;
                const int *up = i > 0 ? cost.data() + (i - 1) * stride : nullptr;
                const qsizetype upFirst = i > 0 ? firstOf(i - 1) : 0;
                const qsizetype upLast = i > 0 ? lastOf(i - 1) : -1;
                const int *up2 = i > 1 ? cost.data() + (i - 2) * stride : nullptr;
                const qsizetype up2First = i > 1 ? firstOf(i - 2) : 0;
                const qsizetype up2Last = i > 1 ? lastOf(i - 2) : -1;
                for (qsizetype j = first; j <= last; ++j) {
                    int best = Far;
                    Step step = Step::Same;
                    if (i == 0 && j == 0) {
                        best = 0;
                    } else {
                        const bool equal = i > 0 && j > 0 && R[i - 1] == A[j - 1];
                        if (i > 0 && j > 0 && j - 1 >= upFirst && j - 1 <= upLast) {
                            best = up[j - 1 - upFirst] + (equal ? 0 : 1);
                            step = equal ? Step::Same : Step::Changed;
                        }
                        if (!equal && i > 1 && j > 1 && j - 2 >= up2First && j - 2 <= up2Last && R[i - 1] == A[j - 2]
                            && R[i - 2] == A[j - 1] && up2[j - 2 - up2First] + 1 < best) {
                            best = up2[j - 2 - up2First] + 1;
                            step = Step::Swapped;
                        }
                        if (i > 0 && j >= upFirst && j <= upLast && up[j - upFirst] + 1 < best) {
                            best = up[j - upFirst] + 1;
                            step = Step::Missing;
                        }
                        if (j > first && row[j - 1 - first] + 1 < best) {
                            best = row[j - 1 - first] + 1;
                            step = Step::Extra;
                        }
                    }
                    row[j - first] = best;
                    steps[j - first] = step;
                }
            }
            QList<Edit> middle;
            qsizetype i = rows;
            qsizetype j = cols;
            while (i > 0 || j > 0) {
                const Step step = how[std::size_t(cell(i, j))];
                switch (step) {
                case Step::Same:
                case Step::Changed:
                    middle.append({step, r(i - 1), r(j - 1), 1, 1});
                    --i;
                    --j;
                    break;
                case Step::Swapped:
                    middle.append({step, r(i - 2), r(j - 2), 2, 2});
                    i -= 2;
                    j -= 2;
                    break;
                case Step::Missing:
                    middle.append({step, r(i - 1), r(j), 1, 0});
                    --i;
                    break;
                case Step::Extra:
                case Step::Rough:
                    middle.append({Step::Extra, r(i), r(j - 1), 0, 1});
                    --j;
                    break;
                }
            }
            std::reverse(middle.begin(), middle.end());
            // Neighbouring omissions and insertions become one run each.
            for (const Edit &edit : std::as_const(middle)) {
                if (!edits.isEmpty()) {
                    Edit &last = edits.back();
                    const bool runs = (edit.step == Step::Missing || edit.step == Step::Extra || edit.step == Step::Same)
                        && last.step == edit.step;
                    if (runs) {
                        last.rightLength += edit.rightLength;
                        last.attemptLength += edit.attemptLength;
                        continue;
                    }
                }
                edits.append(edit);
            }
        }
    }
    if (tail > 0) {
        if (!edits.isEmpty() && edits.back().step == Step::Same) {
            edits.back().rightLength += tail;
            edits.back().attemptLength += tail;
        } else {
            edits.append({Step::Same, n - tail, m - tail, tail, tail});
        }
    }
    return edits;
}

int editCount(const QList<Edit> &edits)
{
    int count = 0;
    for (const Edit &edit : edits) {
        if (edit.step == Step::Same)
            continue;
        count += int(edit.step == Step::Changed || edit.step == Step::Swapped
                         ? 1
                         : std::max(edit.rightLength, edit.attemptLength));
    }
    return count;
}

// ---------------------------------------------------------------- places

// Where letters of an attempt stand, told as a learner counts them: in the
// stem or the ending when the caller knows where the ending begins, in the
// 3rd word of a sentence, or just in the word.
class Places
{
public:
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
        QList<int> lettersSeen(m_words + 2, 0);
        QList<int> vowelsSeen = lettersSeen;
        for (qsizetype i = 0; i < letters.count(); ++i) {
            const int unit = m_unit[i];
            if (unit < 0)
                continue;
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
        if (m_letters.count() == 0)
            return {};
        if (j >= m_letters.count())
            return QStringLiteral("at the end");
        if (j == 0 || (m_unit[j] >= 0 && m_unit[j] != m_unit[j - 1]))
            return m_unit[j] >= 0 ? QStringLiteral("at the start") + unitName(m_unit[j]) : QStringLiteral("at the start");
        const int n = m_letterInUnit[j - 1];
        if (m_unit[j - 1] >= 0 && n != 0)
            return QStringLiteral("after the %1 letter%2").arg(ordinal(std::abs(n)), unitName(m_unit[j - 1]));
        return of(j - 1);
    }

private:
    int stemUnit() const { return m_words; }
    int endingUnit() const { return m_words + 1; }

    const Letters &m_letters;
    QList<int> m_unit; // a word's index, the stem or the ending; -1 for a space between words
    QList<int> m_letterInUnit;
    QList<int> m_vowelInUnit;
    int m_words = 0;
    bool m_parts = false;
};

QString quoted(QStringView text, qsizetype maxLetters)
{
    const Letters letters{text.toString()};
    if (letters.count() <= maxLetters)
        return letters.text;
    return letters.span(0, maxLetters).toString() + QChar(0x2026);
}

// Each letter of both texts as a number, equal numbers for equal letters, so
// the alignment compares numbers.
struct LetterIds
{
    std::vector<int> right;
    std::vector<int> attempt;
};

LetterIds letterIds(const Letters &right, const Letters &attempt)
{
    LetterIds ids;
    QHash<QStringView, int> longer; // letters of more than one character
    const auto idOf = [&](QStringView letter) {
        if (letter.size() == 1)
            return int(letter[0].unicode());
        const auto found = longer.constFind(letter);
        if (found != longer.cend())
            return *found;
        const int id = 0x10000 + int(longer.size());
        longer.insert(letter, id);
        return id;
    };
    ids.right.reserve(std::size_t(right.count()));
    ids.attempt.reserve(std::size_t(attempt.count()));
    for (qsizetype i = 0; i < right.count(); ++i)
        ids.right.push_back(idOf(right.at(i)));
    for (qsizetype j = 0; j < attempt.count(); ++j)
        ids.attempt.push_back(idOf(attempt.at(j)));
    return ids;
}

QList<Edit> alignLetters(const Letters &right, const Letters &attempt)
{
    const LetterIds ids = letterIds(right, attempt);
    return align(ids.right, ids.attempt);
}

bool accentPair(QStringView a, QStringView b)
{
    return a != b && bareLetter(a) == bareLetter(b);
}

// The slips of an alignment in words, in the attempt's order.
// Only the first `told` are put in words; `count` counts them all.
QStringList slipsInWords(const QList<Edit> &edits, const Letters &right, const Letters &attempt, const Places &places,
                         int told, int &count)
{
    QStringList slips;
    count = 0;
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
        bool otherLetter = false;
        for (qsizetype k = e; k < edits.size(); ++k) {
            const Step step = edits[k].step;
            if (step != Step::Changed && step != Step::Missing && step != Step::Extra)
                break;
            last = k;
            otherLetter = otherLetter
                || (step == Step::Changed && !accentPair(right.at(edits[k].right), attempt.at(edits[k].attempt)));
        }
        if (last > e && otherLetter) {
            const qsizetype rightEnd = edits[last].right + edits[last].rightLength;
            const qsizetype attemptEnd = edits[last].attempt + edits[last].attemptLength;
            add([&] { return QStringLiteral("%1, not %2, %3")
                         .arg(quoted(right.span(edit.right, rightEnd), MaxNamedRun),
                              quoted(attempt.span(edit.attempt, attemptEnd), MaxNamedRun),
                              places.of(edit.attempt, QStringLiteral("from"))); });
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
        case Step::Swapped:
            add([&] { return QStringLiteral("%1 before %2, not %2 before %1, %3")
                         .arg(right.at(edit.right).toString(), right.at(edit.right + 1).toString(),
                              places.of(edit.attempt)); });
            break;
        case Step::Missing: {
            const qsizetype i = edit.right;
            const QStringView letter = right.at(i);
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
            if (edit.attemptLength == 1 && !isSpaceLetter(letter)
                && ((j > 0 && attempt.at(j - 1) == letter) || (j + 1 < attempt.count() && attempt.at(j + 1) == letter))) {
                add([&] { return QStringLiteral("single %1, not double, %2").arg(letter, places.of(j)); });
                break;
            }
            if (edit.attemptLength == 1) {
                QString named = letterInWords(letter);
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

// Words of a text and the spaces between them, as letter spans.
struct Words
{
    QStringList words;
    QList<bool> isWord;
};

Words wordsOf(const QString &text)
{
    Words words;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool space = text[i].isSpace();
        qsizetype end = i;
        while (end < text.size() && text[end].isSpace() == space)
            ++end;
        words.words << text.mid(i, end - i);
        words.isWord << !space;
        i = end;
    }
    return words;
}

} // namespace

QString ordinal(int n)
{
    const int lastTwo = n % 100;
    const char *suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString letterInWords(QStringView letter)
{
    if (letter.size() == 1) {
        switch (letter[0].unicode()) {
        case u' ': return QStringLiteral("a space");
        case u'\t': return QStringLiteral("a tab");
        case u'\n':
        case u'\r': return QStringLiteral("a line break");
        case u'.': return QStringLiteral("a full stop");
        case u',': return QStringLiteral("a comma");
        case u'?': return QStringLiteral("a question mark");
        case u'!': return QStringLiteral("an exclamation mark");
        case u'-': return QStringLiteral("a hyphen");
        default: break;
        }
    }
    const QString decomposed = letter.toString().normalized(QString::NormalizationForm_D);
    QStringList accents;
    bool capital = false;
    bool first = true;
    for (qsizetype i = 0; i < decomposed.size();) {
        qsizetype length = 0;
        const char32_t point = codePointAt(decomposed, i, length);
        i += length;
        if (first) {
            capital = QChar::isUpper(point);
            first = false;
            continue;
        }
        switch (point) {
        case 0x0301: accents << QStringLiteral("acute"); break;
        case 0x0308: accents << QStringLiteral("two dots"); break;
        case 0x030B: accents << QStringLiteral("double acute"); break;
        case 0x0300: accents << QStringLiteral("grave"); break;
        case 0x0302: accents << QStringLiteral("circumflex"); break;
        case 0x0303: accents << QStringLiteral("tilde"); break;
        case 0x030C: accents << QStringLiteral("caron"); break;
        case 0x0306: accents << QStringLiteral("breve"); break;
        case 0x0304: accents << QStringLiteral("macron"); break;
        case 0x030A: accents << QStringLiteral("ring"); break;
        case 0x0327: accents << QStringLiteral("cedilla"); break;
        case 0x0328: accents << QStringLiteral("ogonek"); break;
        default:
            if (isMarkCategory(QChar::category(point)))
                accents << QStringLiteral("an accent");
            break;
        }
    }
    QString words = (capital ? QStringLiteral("capital ") : QString()) + letter.toString();
    if (!accents.isEmpty())
        words += QStringLiteral(" with ") + joinWithAnd(accents);
    return words;
}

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
        const QString escaped = run.text.toHtmlEscaped();
        rich += run.marked ? QStringLiteral("<b><u>") + escaped + QStringLiteral("</u></b>") : escaped;
    }
    return rich;
}

bool differsInAccentsOnly(const QString &attempt, const QString &right)
{
    const Letters a{composedText(attempt)};
    const Letters r{composedText(right)};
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
    const qsizetype endingLetter = endingFrom < 0 ? -1 : a.letterAtCharacter(std::min(endingFrom, a.text.size()));
    const Places places{a, endingLetter};

    const QList<Edit> edits = alignLetters(r, a);
    QList<bool> markedRight(r.count(), false);
    QList<bool> markedAttempt(a.count(), false);
    for (const Edit &edit : edits) {
        if (edit.step == Step::Same)
            continue;
        for (qsizetype k = 0; k < edit.rightLength; ++k)
            markedRight[edit.right + k] = true;
        for (qsizetype k = 0; k < edit.attemptLength; ++k)
            markedAttempt[edit.attempt + k] = true;
    }
    comparison.markedRight = markLetters(r, markedRight);
    comparison.markedAttempt = markLetters(a, markedAttempt);
    comparison.slips = slipsInWords(edits, r, a, places, MaxToldSlips, comparison.slipCount);
    comparison.accentOnly = differsInAccentsOnly(comparison.attempt, comparison.right);
    return comparison;
}

QString SlipComparison::inWords() const
{
    if (same())
        return {};
    if (attempt.isEmpty())
        return QStringLiteral("You wrote nothing.");
    return QStringLiteral("You wrote %1: %2.").arg(quoted(attempt, MaxQuotedLetters), slipsTold());
}

QString SlipComparison::slipsTold() const
{
    QString told = slips.join(QStringLiteral("; "));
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
    for (const QString &form : accepted) {
        if (!differsInAccentsOnly(composed, form))
            continue;
        const Letters a{composed};
        const Letters r{composedText(form)};
        const qsizetype endingLetter = endingFrom < 0 ? -1 : a.letterAtCharacter(std::min(endingFrom, a.text.size()));
        const Places places{a, endingLetter};
        QList<qsizetype> slipped;
        for (qsizetype i = 0; i < a.count(); ++i) {
            if (a.at(i) != r.at(i))
                slipped << i;
        }
        if (slipped.size() > MaxAccentPlaces)
            return QStringLiteral("Only the accents are wrong, in %1 places.").arg(slipped.size());

        // Grouped by word or part: "the 1st and 3rd vowels of the ending".
        QStringList groups;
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
    QList<qsizetype> rWords;
    for (qsizetype i = 0; i < a.words.size(); ++i) {
        if (a.isWord[i])
            aWords << i;
    }
    for (qsizetype i = 0; i < r.words.size(); ++i) {
        if (r.isWord[i])
            rWords << i;
    }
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
        for (qsizetype k = 0; k < edit.rightLength; ++k)
            wrong[rWords[edit.right + k]] = true;
    }
    MarkedText marked;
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
    beside.rich = QStringLiteral("Your answer: %1<br>%2").arg(attemptRich, words.toHtmlEscaped());
    beside.plain = QStringLiteral("Your answer: %1\n%2").arg(attemptPlain, words);
    if (rightForm) {
        beside.rich = QStringLiteral("Right form: %1<br>").arg(rightRich) + beside.rich;
        beside.plain = QStringLiteral("Right form: %1\n").arg(rightPlain) + beside.plain;
    }
    return beside;
}
