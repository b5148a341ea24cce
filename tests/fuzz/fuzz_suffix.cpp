// The suffix drill's answers and their judging. Any item, stem and person word
// (out of range, unknown, odd text) must give an answer without crashing:
// empty out of range, the ending left as it was for a word that is no person.
// For every item the window can ask, the learner's two boxes are judged as
// the window judges them (each composed and trimmed, joined, compared
// exactly), and the fuzzer's near misses of the right answer are held to what
// exact judging means: only spaces at the ends of the boxes, and accents typed
// as combining marks, may differ.

#include "tests/fuzz/fuzzsupport.h"

#include "exercises/suffix/suffixcontent.h"
#include "text/tidy.h"

#include <QStringList>

using namespace suffix;
using namespace Qt::Literals::StringLiterals;

namespace {

// The window's check on Next.
bool judgedRight(const QString &stemBox, const QString &answerBox, const QString &expected)
{
    return learnerAnswer(stemBox, answerBox) == expected;
}

// What the learner's two boxes say, by the reference trim.
QString boxesSay(const QString &stemBox, const QString &answerBox)
{
    return referenceTrim(composedText(stemBox)) + referenceTrim(composedText(answerBox));
}

const QStringList PersonWords{u"én"_s, u"te"_s, u"mi"_s, u"ti"_s, u"ők"_s};

int consumeIndex(FuzzedDataProvider &provider, int count)
{
    // Mostly near the table, sometimes anything at all.
    return provider.ConsumeBool() ? provider.ConsumeIntegralInRange(-2, count + 1) : provider.ConsumeIntegral<int>();
}

QString consumePersonWord(FuzzedDataProvider &provider)
{
    static const QStringList Odd{QString(), u"Te"_s, u"te "_s, u"ok"_s, u"ő"_s, u"Péter"_s};
    switch (provider.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return PersonWords[provider.ConsumeIntegralInRange(0, 4)];
    case 1:
        return Odd[provider.ConsumeIntegralInRange<qsizetype>(0, Odd.size() - 1)];
    default:
        return consumeText(provider, 12);
    }
}

// Whatever the arguments, every content function answers; out of range means
// empty, and an unknown person word leaves the ending as it was.
void checkAnyArguments(FuzzedDataProvider &provider)
{
    const int item = consumeIndex(provider, ItemCount);
    const int stem = consumeIndex(provider, ExtendedStemCount);
    const QString word = consumePersonWord(provider);
    const QString unchanged = consumeText(provider, 12);
    const bool inItems = item >= 0 && item < ItemCount;
    const bool inStems = stem >= 0 && stem < ExtendedStemCount;
    const QString context = u"item %1 stem %2 word "_s.arg(item).arg(stem) + word;

    const Person person = itemPerson(item);
    FUZZ_CHECK(inItems == (person.picture != 0), context);
    if (inItems) {
        static const int Pictures[] = {51, 52, 55, 56, 57}; // én, te, mi, ti, ők
        const qsizetype w = PersonWords.indexOf(QString::fromUtf16(person.word));
        FUZZ_CHECK(w >= 0 && person.picture == Pictures[w], context);
    }
    FUZZ_CHECK(basicAnswer(item).isEmpty() == !inItems, context);
    const QString itemStem = inItems ? QString::fromUtf16(Items[item].stem) : QString();
    FUZZ_CHECK(itemAnswerStart(item) == (itemStem == u"lak" ? u"ik"_s : QString()), context);
    FUZZ_CHECK(itemStemEditable(item) == (itemStem == u"van" || itemStem == u"megy"), context);

    FUZZ_CHECK(extendedStem(stem).isEmpty() == !inStems, context);
    const QString ending = extendedEnding(word, stem, unchanged);
    if (!inStems || !PersonWords.contains(word))
        FUZZ_CHECK(ending == unchanged, context);
    else if (word != u"te")
        FUZZ_CHECK(!ending.isEmpty() && ending == extendedEnding(word, stem, QString()), context);
    FUZZ_CHECK(extendedAnswer(stem, word, ending).isEmpty() == !inStems, context);
    FUZZ_CHECK(extendedCandidate(stem, ending).isEmpty() == !inStems, context);
    FUZZ_CHECK(expectedAnswer(false, item, word, ending) == basicAnswer(item), context);
    FUZZ_CHECK(expectedAnswer(true, stem, word, ending) == extendedAnswer(stem, word, ending), context);
}

// An item as the window asks it, and the boxes as it first fills them.
struct Asked
{
    QString expected;
    QString stemBox;
    QString answerBox;
};

Asked consumeAskedItem(FuzzedDataProvider &provider)
{
    if (provider.ConsumeBool()) {
        const int item = provider.ConsumeIntegralInRange(0, ItemCount - 1);
        return {expectedAnswer(false, item, QString::fromUtf16(itemPerson(item).word), QString()),
                QString::fromUtf16(Items[item].stem), itemAnswerStart(item)};
    }
    const int stem = provider.ConsumeIntegralInRange(0, ExtendedStemCount - 1);
    const QString word = QString::fromUtf16(ExtendedPersons[provider.ConsumeIntegralInRange(0, 4)].word);
    // The ending of the previous item stays only for a word that is no person.
    const QString ending = extendedEnding(word, stem, consumeText(provider, 8));
    return {expectedAnswer(true, stem, word, ending), extendedStem(stem),
            stem == ExtendedLak ? u"ik"_s : QString()};
}

void checkJudging(FuzzedDataProvider &provider)
{
    const Asked asked = consumeAskedItem(provider);
    const QString &expected = asked.expected;
    // One word, so that a learner can type it into the boxes at all.
    FUZZ_CHECK(!expected.isEmpty() && !expected.contains(u' '), expected);
    // Next on the boxes as shown is never right: the learner has to type.
    FUZZ_CHECK(!judgedRight(asked.stemBox, asked.answerBox, expected), expected);

    const NearMiss miss = changeAnswer(provider, expected, Judging::Trimmed);
    const auto [stemBox, answerBox] = splitBetweenBoxes(provider, miss.text, miss.expect == Expect::Accept);
    const bool right = judgedRight(stemBox, answerBox, expected);
    const QString context = expected + u'|' + stemBox + u'|' + answerBox;
    FUZZ_CHECK(right == (boxesSay(stemBox, answerBox) == expected), context);
    if (miss.expect != Expect::Either)
        FUZZ_CHECK(right == (miss.expect == Expect::Accept), context);

    // Anything at all in the two boxes.
    const QString anyStem = consumeText(provider, 16);
    const QString anyAnswer = consumeText(provider, 16);
    FUZZ_CHECK(judgedRight(anyStem, anyAnswer, expected) == (boxesSay(anyStem, anyAnswer) == expected),
               expected + u'|' + anyStem + u'|' + anyAnswer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    checkAnyArguments(provider);
    checkJudging(provider);
    return 0;
}
