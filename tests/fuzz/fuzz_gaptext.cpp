// The gap text's verdict and the lookups around it. Any person, gap, combo
// text and box text must be answered without crashing; out of range is never
// right. For every gap and person the verdict on the boxes as typed is exact:
// the gap composed and trimmed (for a joined gap, the word box so cleaned
// followed by the gap so cleaned) must equal the expected text, and the
// fuzzer's near misses of the right answer check both directions. A word box
// counts only for the four joined gaps.

#include "tests/fuzz/fuzzsupport.h"

#include "exercises/gaptext/gapcontent.h"
#include "text/tidy.h"

#include <QStringList>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using namespace gaptext;

namespace {

void checkLookups(FuzzedDataProvider &provider)
{
    const int any = provider.ConsumeIntegral<int>();
    labelCaption(any);
    fixedBoxText(any);
    gapCategory(any);
    personLabel(any);
    const JoinedGap *joined = joinedGap(any);
    FUZZ_CHECK(!joined || joined->gap == any, QString::number(any));

    // The "Ki?" box's text: a person only when it is one of the six exactly.
    const QString item = consumeText(provider, 16);
    const int person = personIndexOf(item);
    const QStringList items = personComboItems();
    FUZZ_CHECK(person == items.indexOf(item), item);
}

// The run's check on Next: the boxes as the learner typed them; the rule
// cleans them itself.
bool judgedRight(int person, int gap, const QString &gapText, const QString &wordBox)
{
    return isRightAnswer(person, gap, gapText, wordBox);
}

// What the boxes say, by the reference trim.
QString boxesSay(bool joined, const QString &wordBox, const QString &gapText)
{
    return (joined ? referenceTrim(composedText(wordBox)) : QString()) + referenceTrim(composedText(gapText));
}

void checkVerdict(FuzzedDataProvider &provider)
{
    const bool valid = provider.ConsumeIntegralInRange(0, 7) != 0;
    const int person = valid ? provider.ConsumeIntegralInRange(0, PersonCount - 1) : provider.ConsumeIntegral<int>();
    const int gap = valid ? provider.ConsumeIntegralInRange(0, GapCount - 1) : provider.ConsumeIntegral<int>();
    const QString context = u"person %1 gap %2: "_s.arg(person).arg(gap);
    if (person < 0 || person >= PersonCount || gap < 0 || gap >= GapCount) {
        const QString text = consumeText(provider, 16);
        FUZZ_CHECK(expectedAnswer(person, gap).isEmpty(), context);
        FUZZ_CHECK(!isRightAnswer(person, gap, text, consumeText(provider, 16)), context + text);
        FUZZ_CHECK(!isRightAnswer(person, gap, QString(), QString()), context);
        return;
    }

    const JoinedGap *joined = joinedGap(gap);
    const QString expected = joined ? QString::fromUtf16(joined->joinedText) : expectedAnswer(person, gap);
    FUZZ_CHECK(referenceTrim(expected) == expected, context + expected);

    const NearMiss miss = changeAnswer(provider, expected, Judging::Trimmed);
    const QString anyBox = consumeText(provider, 16);
    QString wordBox, gapText;
    if (joined) {
        std::tie(wordBox, gapText) = splitBetweenBoxes(provider, miss.text, miss.expect == Expect::Accept);
    } else {
        wordBox = anyBox;
        gapText = padSpaces(provider, miss.text);
    }
    const bool right = judgedRight(person, gap, gapText, wordBox);
    const QString shown = context + expected + u'|' + wordBox + u'|' + gapText;
    FUZZ_CHECK(right == (boxesSay(joined, wordBox, gapText) == expected), shown);
    if (miss.expect != Expect::Either)
        FUZZ_CHECK(right == (miss.expect == Expect::Accept), shown);

    if (joined) {
        // The same for every person: a joined gap has no personal ending.
        for (int p = 0; p < PersonCount; ++p)
            FUZZ_CHECK(judgedRight(p, gap, gapText, wordBox) == right, shown);
    } else {
        // The word box in front of an ordinary gap is not read.
        FUZZ_CHECK(judgedRight(person, gap, gapText, consumeText(provider, 16)) == right, shown);
        FUZZ_CHECK(isRightAnswer(person, gap, gapText) == right, shown);
    }

    // Anything at all in the boxes.
    const QString anyGap = consumeText(provider, 16);
    FUZZ_CHECK(judgedRight(person, gap, anyGap, anyBox) == (boxesSay(joined, anyBox, anyGap) == expected),
               context + anyBox + u'|' + anyGap);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A joined gap is never right with its word box left as the program wrote
    // it: the learner has to lengthen the word's last vowel.
    for (const JoinedGap &joined : joinedGaps()) {
        for (int person = 0; person < PersonCount; ++person) {
            const QString gapText = expectedAnswer(person, joined.gap);
            FUZZ_CHECK(!isRightAnswer(person, joined.gap, gapText, QString::fromUtf16(joined.defaultText)),
                       QString::fromUtf16(joined.defaultText) + u'|' + gapText);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    checkLookups(provider);
    checkVerdict(provider);
    return 0;
}
