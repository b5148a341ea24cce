/*
 * Lines up a right text with an attempt and describes the difference as a list of runs: same,
 * changed, missing, extra, swapped or, for very unlike long texts, rough. Letters are first turned
 * into numbers so that comparing them is cheap. The common start and end are peeled off, the
 * middle is solved with a table of edit costs, and the cheapest path is walked back from its end.
 * The edits come out in text order and together cover both texts, which is what editCount relies
 * on.
 */
#include "text/compare/alignment.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The alignment's table, in cells: about 1.3 MB and a millisecond or two at
// most. A 4,000-letter paste against any right form of the exercises fits
// whole; two long texts that differ throughout get a band along the
// diagonal, which still finds every alignment with few edits.
constexpr qsizetype MaxCells = 1 << 18;

struct LetterIds
{
    std::vector<int> right;
    std::vector<int> attempt;
};

// One idOf serves both texts, so the same letter gets the same number on either side. The numbers
// mean nothing outside this call and must not be mixed with those of another.
LetterIds letterIds(const Letters &right, const Letters &attempt)
{
    LetterIds ids;
    // The keys are views into the two Letters, which outlive this local table.
    QHash<QStringView, int> longer; // letters of more than one character
    const auto idOf = [&](QStringView letter) {
        if (letter.size() == 1)
            return int(letter[0].unicode());
        const auto found = longer.constFind(letter);
        if (found != longer.cend())
            return *found;
        // Numbering starts just above the largest 16-bit unit, so a longer letter can never share
        // a number with a single character.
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

} // namespace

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
    // The tail may not reach into the head, or letters would be counted twice. For right "aa" and
    // attempt "a" the head takes one letter, the tail none, and one letter is left as missing.
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail))
        ++tail;
    if (head > 0)
        edits.append({Step::Same, 0, 0, head, head});

    const qsizetype rows = n - head - tail; // right letters in the middle
    const qsizetype cols = m - head - tail; // attempt letters in the middle
    const auto r = [&](qsizetype i) { return head + i; };
    // With one side used up no table is needed. Right "mozi" against "moszi" has head 2 and tail
    // 2, which leaves a single extra letter.
    if (rows == 0 && cols > 0) {
        edits.append({Step::Extra, head, head, 0, cols});
    } else if (cols == 0 && rows > 0) {
        edits.append({Step::Missing, head, head, rows, 0});
    } else if (rows > 0 && cols > 0) {
        // With 3 right letters and 5 attempt letters the offset is 2. The band must hold both
        // diagonal 0, where the path starts, and this one, where it ends.
        const qsizetype offset = cols - rows; // the diagonal that ends the table
        // Row i holds the attempt letters j with low <= j - i <= high; each
        // row keeps at most `stride` of them.
        const qsizetype narrowest = (rows + 1) * std::min(std::abs(offset) + 1, cols + 1);
        // Even the thinnest band is too big, so the middle is reported as one unexamined block.
        // For 1000 against 1300 letters that is 1001 * 301 = 301301 cells, over the limit of
        // 262144.
        if (narrowest > MaxCells) {
            edits.append({Step::Rough, head, head, rows, cols});
        } else {
            // Cells left over widen the band equally on both sides. For 999 against 999 letters
            // each row may have 262 cells, so spare is 130, the band runs from -130 to 130, and
            // 1000 * 261 cells fit.
            const qsizetype spare = std::max<qsizetype>(0, (MaxCells / (rows + 1) - (std::abs(offset) + 1)) / 2);
            const qsizetype low = std::max(-rows, std::min<qsizetype>(0, offset) - spare);
            const qsizetype high = std::min(cols, std::max<qsizetype>(0, offset) + spare);
            const qsizetype stride = std::min(high - low + 1, cols + 1);
            // Half the largest int, so adding 1 to an unreached cell cannot overflow.
            constexpr int Far = std::numeric_limits<int>::max() / 2;
            std::vector<int> cost(std::size_t((rows + 1) * stride), Far);
            std::vector<Step> how(std::size_t((rows + 1) * stride), Step::Same);
            // Turns a table position into an index. Rows are stored from their own first column,
            // not from column 0, so j has to be shifted by that row's start; -1 means outside the
            // band.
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
                // The rows above start at columns of their own, so their limits are kept to shift
                // j and to avoid reading outside their part of the band.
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
                        // The diagonal step is tried first and the others must be strictly
                        // cheaper, so on a tie a match or a change wins over a swap, an omission
                        // or an insertion.
                        if (i > 0 && j > 0 && j - 1 >= upFirst && j - 1 <= upLast) {
                            best = up[j - 1 - upFirst] + (equal ? 0 : 1);
                            step = equal ? Step::Same : Step::Changed;
                        }
                        // Two neighbours in reversed order cost one edit instead of two changes:
                        // "ab" against "ba" reaches back two rows and two columns and adds 1.
                        // Equal letters are left out, since matching them costs nothing.
                        if (!equal && i > 1 && j > 1 && j - 2 >= up2First && j - 2 <= up2Last && R[i - 1] == A[j - 2]
                            && R[i - 2] == A[j - 1] && up2[j - 2 - up2First] + 1 < best) {
                            best = up2[j - 2 - up2First] + 1;
                            step = Step::Swapped;
                        }
                        if (i > 0 && j >= upFirst && j <= upLast && up[j - upFirst] + 1 < best) {
                            best = up[j - upFirst] + 1;
                            step = Step::Missing;
                        }
                        // The cell to the left is in the same row, so it is already filled; that
                        // is why j has to run upwards.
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
            // Walks back from the end of both middles, each step undoing the move that filled the
            // cell, so the edits are gathered last to first and reversed afterwards.
            while (i > 0 || j > 0) {
                const Step step = how[std::size_t(cell(i, j))];
                switch (step) {
                case Step::Same:
                case Step::Changed:
                    // The same shift serves both texts because the head has the same length in
                    // each.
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
                // The table never holds Rough; it is listed so that the switch covers every step.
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
                    // Changes and swaps stay separate, one entry per edit. Only omissions,
                    // insertions and matches grow into runs.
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

// Changes and swaps count one each, though a swap spans two letters. Missing and extra runs count
// every letter. A rough block counts its longer side, the cost of changing what overlaps and
// adding or dropping the rest, so it is an upper bound: 1000 against 1300 letters count as 1300.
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

// The entry point for real text. Positions and lengths in the result count letters, not
// characters, and the two differ where a letter takes several characters.
QList<Edit> alignLetters(const Letters &right, const Letters &attempt)
{
    const LetterIds ids = letterIds(right, attempt);
    return align(ids.right, ids.attempt);
}
