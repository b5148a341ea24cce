/*
 * Compares an attempt with a right form and tells the differences in words. compareAttempt
 * composes both texts, aligns their letters, and uses the same edits for the marked runs and for
 * the phrases from slipsInWords. A SlipComparison then holds all that inWords, slipsTold and
 * attemptBeside need, so those run no alignment of their own. nearestForm stands apart: it picks
 * one of several accepted forms by the number of edits.
 */
#include "text/compare/slips.h"

#include "text/compare/alignment.h"
#include "text/compare/places.h"
#include "text/tidy.h"

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// How many slips are told in words, and how long a run of letters is named
// letter by letter, before the rest is counted.
constexpr int MaxToldSlips = 3;
constexpr qsizetype MaxNamedRun = 12;
// How much of an attempt is shown and quoted: a paste stays a line.
constexpr qsizetype MaxShownLetters = 60;
constexpr qsizetype MaxQuotedLetters = 40;

// True when two different letters share a bare form, as o and ő do. Bare forms keep their case, so
// o and Ő are no such pair.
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
    // Takes a function rather than a finished string, so phrases past the limit are counted but
    // not built. With 5 slips and a limit of 3, three are put in words and `count` ends at 5.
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
        // Looks ahead over the unbroken run of edits that starts at e. A letter that is the same,
        // a swap or a rough stretch ends it.
        for (qsizetype k = e; k < edits.size(); ++k) {
            const Step step = edits[k].step;
            if (step != Step::Changed && step != Step::Missing && step != Step::Extra)
                break;
            last = k;
            // The step is tested first because only a changed letter is sure to have a letter on
            // both sides; a missing or extra one may stand at the end of a text, where at() has
            // nothing to read.
            otherLetter = otherLetter
                || (step == Step::Changed && !accentPair(right.at(edits[k].right), attempt.at(edits[k].attempt)));
        }
        // "dog" for "cat" changes three letters and is told once: "cat, not dog, from the 1st
        // letter". A run without another letter, such as two wrong accents, falls through and is
        // told edit by edit.
        if (last > e && otherLetter) {
            const qsizetype rightEnd = edits[last].right + edits[last].rightLength;
            const qsizetype attemptEnd = edits[last].attempt + edits[last].attemptLength;
            add([&] { return u"%1, not %2, %3"_s
                         .arg(quoted(right.span(edit.right, rightEnd), MaxNamedRun),
                              quoted(attempt.span(edit.attempt, attemptEnd), MaxNamedRun),
                              places.of(edit.attempt, u"from"_s)); });
            // Skip the edits just told; the loop's own step then moves past the last of them.
            e = last;
            continue;
        }
        switch (edit.step) {
        case Step::Same:
            break;
        case Step::Changed:
            add([&] { return u"%1, not %2, %3"_s
                         .arg(letterInWords(right.at(edit.right)), letterInWords(attempt.at(edit.attempt)),
                              places.of(edit.attempt)); });
            break;
        // "ba" for "ab" gives "a before b, not b before a, in the 1st letter". The edit has to
        // cover two right letters, since the one after edit.right is read too.
        case Step::Swapped:
            add([&] { return u"%1 before %2, not %2 before %1, %3"_s
                         .arg(right.at(edit.right).toString(), right.at(edit.right + 1).toString(),
                              places.of(edit.attempt)); });
            break;
        case Step::Missing: {
            const qsizetype i = edit.right;
            const QStringView letter = right.at(i);
            // Spaces are left out of the doubling test: "double" followed by a bare space could
            // not be heard.
            if (edit.rightLength == 1 && !isSpaceLetter(letter)) {
                // A doubled letter written once: name the one that is there.
                if (i > 0 && right.at(i - 1) == letter && edit.attempt > 0) {
                    add([&] { return u"double %1, not single, %2"_s.arg(letter, places.of(edit.attempt - 1)); });
                    break;
                }
                // The alignment may call either letter of a pair the missing one. For "hal"
                // against "hall", the branch above handles the second l and this one the first,
                // and both name the 3rd letter of the attempt.
                if (i + 1 < right.count() && right.at(i + 1) == letter && edit.attempt < attempt.count()) {
                    add([&] { return u"double %1, not single, %2"_s.arg(letter, places.of(edit.attempt)); });
                    break;
                }
            }
            if (edit.rightLength == 1)
                add([&] { return u"%1 missing %2"_s.arg(letterInWords(letter), places.before(edit.attempt)); });
            else if (edit.rightLength <= MaxNamedRun)
                add([&] { return u"%1 missing %2"_s
                             .arg(right.span(i, i + edit.rightLength).toString(), places.before(edit.attempt)); });
            else
                add([&] { return u"%1 letters missing %2"_s.arg(edit.rightLength).arg(places.before(edit.attempt)); });
            break;
        }
        case Step::Extra: {
            const qsizetype j = edit.attempt;
            const QStringView letter = attempt.at(j);
            // An extra letter beside its twin, on either side, is a doubling. The bounds are
            // tested before each neighbour is read.
            if (edit.attemptLength == 1 && !isSpaceLetter(letter)
                && ((j > 0 && attempt.at(j - 1) == letter) || (j + 1 < attempt.count() && attempt.at(j + 1) == letter))) {
                add([&] { return u"single %1, not double, %2"_s.arg(letter, places.of(j)); });
                break;
            }
            if (edit.attemptLength == 1) {
                // letterInWords gives "a space" or "an exclamation mark", and the article has to
                // go after "extra". The blank in the prefix keeps the plain letter "a" whole.
                QString named = letterInWords(letter);
                if (named.startsWith(QLatin1String("a ")))
                    named = named.mid(2);
                else if (named.startsWith(QLatin1String("an ")))
                    named = named.mid(3);
                add([&] { return u"extra %1 %2"_s.arg(named, places.of(j)); });
            }
            else if (edit.attemptLength <= MaxNamedRun)
                add([&] { return u"extra %1 %2"_s
                             .arg(attempt.span(j, j + edit.attemptLength).toString(),
                                  places.of(j, u"from"_s)); });
            else
                add([&] { return u"%1 extra letters %2"_s
                             .arg(edit.attemptLength)
                             .arg(places.of(j, u"from"_s)); });
            break;
        }
        case Step::Rough:
            add([&] { return u"different %1 on"_s.arg(places.of(edit.attempt, u"from"_s)); });
            break;
        }
    }
    return slips;
}

} // namespace

SlipComparison compareAttempt(const QString &attempt, const QString &right, qsizetype endingFrom)
{
    SlipComparison comparison;
    comparison.attempt = composedText(attempt);
    comparison.right = composedText(right);
    const Letters a{comparison.attempt};
    const Letters r{comparison.right};
    // The caller counts characters but Places counts letters, and the two part ways once a letter
    // takes more than one character. A negative value stays -1, which turns stem and ending off.
    const qsizetype endingLetter = endingFrom < 0 ? -1 : a.letterAtCharacter(std::min(endingFrom, a.text.size()));
    // Places keeps a reference to `a`, so both live in this function and nothing that refers to
    // them is returned.
    const Places places{a, endingLetter};

    // The right form goes first. Swapped arguments would still compile, but missing letters would
    // be told as extra ones.
    const QList<Edit> edits = alignLetters(r, a);
    QList<bool> markedRight(r.count(), false);
    QList<bool> markedAttempt(a.count(), false);
    for (const Edit &edit : edits) {
        if (edit.step == Step::Same)
            continue;
        // The two sides are marked by their own lengths, since an edit may cover letters in one
        // text and none in the other.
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
    // Comes after the same() test, so an empty attempt at an empty right form says nothing at all.
    if (attempt.isEmpty())
        return u"You wrote nothing."_s;
    return u"You wrote %1: %2."_s.arg(quoted(attempt, MaxQuotedLetters), slipsTold());
}

QString SlipComparison::slipsTold() const
{
    QString told = slips.join(u"; "_s);
    // What was counted but not put in words: 5 slips with 3 told end in "; and 2 more
    // differences".
    const int more = slipCount - int(slips.size());
    if (more == 1)
        told += u"; and 1 more difference"_s;
    else if (more > 1)
        told += u"; and %1 more differences"_s.arg(more);
    return told;
}

QString nearestForm(const QString &attempt, const QStringList &accepted)
{
    const Letters a{composedText(attempt)};
    QString nearest;
    int fewest = std::numeric_limits<int>::max();
    for (const QString &form : accepted) {
        const Letters r{composedText(form)};
        const int count = editCount(alignLetters(r, a));
        // A strict comparison keeps the earlier form on a tie. The form is returned as the caller
        // wrote it, not in the composed spelling used for counting.
        if (count < fewest) {
            fewest = count;
            nearest = form;
        }
    }
    return nearest;
}

AttemptBeside attemptBeside(const SlipComparison &comparison, bool rightForm)
{
    if (comparison.same())
        return {};
    const QString empty = u"(empty)"_s;
    const MarkedText right = shortened(comparison.markedRight, MaxShownLetters);
    const MarkedText attempt = shortened(comparison.markedAttempt, MaxShownLetters);
    // An empty text has no runs, so a placeholder keeps its line from ending after the colon.
    const QString rightRich = right.isEmpty() ? empty : richText(right);
    const QString attemptRich = attempt.isEmpty() ? empty : richText(attempt);
    const QString rightPlain = right.isEmpty() ? empty : plainText(right);
    const QString attemptPlain = attempt.isEmpty() ? empty : plainText(attempt);
    // Beside a right form shown elsewhere, space is short: the attempt is on
    // the line above, so the words name the slips alone.
    QString words = comparison.inWords();
    // An empty attempt keeps "You wrote nothing." even when the right form's line is left out.
    if (!rightForm && !comparison.attempt.isEmpty())
        words = u"Differs: %1."_s.arg(comparison.slipsTold());
    AttemptBeside beside;
    // Both values go in with one arg call, so a "%2" typed by the learner is not taken for a place
    // to fill. The words are escaped here because they quote the attempt; attemptRich was escaped
    // by richText.
    beside.rich = u"Your answer: %1<br>%2"_s.arg(attemptRich, words.toHtmlEscaped());
    beside.plain = u"Your answer: %1\n%2"_s.arg(attemptPlain, words);
    if (rightForm) {
        // Put in front with + after its own arg call, so that no later arg call scans text that is
        // already filled in.
        beside.rich = u"Right form: %1<br>"_s.arg(rightRich) + beside.rich;
        beside.plain = u"Right form: %1\n"_s.arg(rightPlain) + beside.plain;
    }
    return beside;
}
