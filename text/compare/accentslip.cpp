/*
 * Decides whether a wrong answer differs from an accepted form in accents alone and, if so, words
 * a hint that names the places but not the accents. Both texts are composed and compared letter by
 * letter, the differing positions are gathered in order, and Places turns them into ordinals
 * within a word or part. The first accepted form that fits decides the hint.
 */
#include "text/compare/accentslip.h"

#include "text/compare/places.h"
#include "text/compare/spelling.h"
#include "text/tidy.h"

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// Accent slips are placed one by one up to this many.
constexpr int MaxAccentPlaces = 4;

} // namespace

bool differsInAccentsOnly(const QString &attempt, const QString &right)
{
    const Letters a{composedText(attempt)};
    const Letters r{composedText(right)};
    // Equal counts are what makes comparing by position valid. Identical text is no slip, even
    // when one side was typed with separate accent marks.
    if (a.count() != r.count() || a.text == r.text)
        return false;
    for (qsizetype i = 0; i < a.count(); ++i) {
        if (a.at(i) != r.at(i) && bareLetter(a.at(i)) != bareLetter(r.at(i)))
            return false;
    }
    return true;
}

QString accentSlipLine(const QString &attempt, const QStringList &accepted, qsizetype endingFrom)
{
    const QString composed = composedText(attempt);
    for (const QString &form : accepted) {
        if (!differsInAccentsOnly(composed, form))
            continue;
        const Letters a{composed};
        const Letters r{composedText(form)};
        // A character position becomes a letter position, since a letter may take several
        // characters. It is capped at the text's length; -1 means no ending is marked.
        const qsizetype endingLetter = endingFrom < 0 ? -1 : a.letterAtCharacter(std::min(endingFrom, a.text.size()));
        const Places places{a, endingLetter};
        QList<qsizetype> slipped;
        for (qsizetype i = 0; i < a.count(); ++i) {
            if (a.at(i) != r.at(i))
                slipped << i;
        }
        if (slipped.size() > MaxAccentPlaces)
            return u"Only the accents are wrong, in %1 places."_s.arg(slipped.size());

        // Grouped by word or part: "the 1st and 3rd vowels of the ending".
        QStringList groups;
        // There is no step here because the inner loop advances s. It moves at least once, as the
        // first slip always belongs to its own unit.
        for (qsizetype s = 0; s < slipped.size();) {
            const int unit = places.unit(slipped[s]);
            QStringList vowels;
            QStringList others;
            for (; s < slipped.size() && places.unit(slipped[s]) == unit; ++s) {
                const qsizetype i = slipped[s];
                // Slips on vowels are counted among the vowels, others among all letters of the
                // unit.
                if (places.vowelInUnit(i) > 0)
                    vowels << ordinal(places.vowelInUnit(i));
                else
                    others << ordinal(std::abs(places.letterInUnit(i)));
            }
            QStringList parts;
            if (!vowels.isEmpty())
                parts << u"the %1 %2"_s.arg(joinWithAnd(vowels), vowels.size() > 1 ? u"vowels"_s : u"vowel"_s);
            if (!others.isEmpty())
                parts << u"the %1 %2"_s.arg(joinWithAnd(others), others.size() > 1 ? u"letters"_s : u"letter"_s);
            groups << joinWithAnd(parts) + (unit >= 0 ? places.unitName(unit) : QString());
        }
        return u"%1: look again at %2."_s
            .arg(slipped.size() == 1 ? u"Only an accent is wrong"_s : u"Only the accents are wrong"_s,
                 joinWithAnd(groups));
    }
    return {};
}
