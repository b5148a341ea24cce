// The picture exercise's sentences and their judging. Any picture, person
// draw, person code and subject (out of range or odd) must build sentences
// without crashing, and an out-of-range picture accepts nothing. For every
// picture and person the window can show, the two accepted sentences must come
// through the window's tidying unchanged and silently (or the learner could
// never be right), and a typed sentence is accepted exactly when its tidied
// form (composed first, as the window does) is one of them: the fuzzer's near misses check both directions.

#include "tests/fuzz/fuzzsupport.h"

#include "exercises/pictures/picturecontent.h"
#include "text/tidy.h"

using namespace Qt::Literals::StringLiterals;
using namespace pictures;

namespace {

int consumeInt(FuzzedDataProvider &provider, int low, int high)
{
    // Mostly near the valid range, sometimes anything at all.
    return provider.ConsumeBool() ? provider.ConsumeIntegralInRange(low - 2, high + 2) : provider.ConsumeIntegral<int>();
}

// `reachable`: the sentences are the window's own, which a learner can type.
void checkSentencesJudged(FuzzedDataProvider &provider, const TargetSentences &targets, bool reachable,
                          const QString &context)
{
    const QString &target = provider.ConsumeBool() ? targets.a : targets.b;
    const NearMiss miss = changeAnswer(provider, target, Judging::Tidied);
    const QString typed = untidy(provider, miss.text, miss.expect == Expect::Accept);
    const QString tidied = tidySentence(typed).sentence;
    const bool accepted = isAccepted(targets, tidied);
    const QString shown = context + u'|' + typed + u'|' + tidied;
    // Right exactly when the tidied sentence is one of the two, character for character.
    FUZZ_CHECK(accepted == (sameCharacters(tidied, targets.a) || sameCharacters(tidied, targets.b)), shown);
    if (reachable && miss.expect != Expect::Either)
        FUZZ_CHECK(accepted == (miss.expect == Expect::Accept), shown);

    const QString anything = consumeText(provider, 40);
    const QString anyTidied = tidySentence(anything).sentence;
    FUZZ_CHECK(isAccepted(targets, anyTidied)
                   == (sameCharacters(anyTidied, targets.a) || sameCharacters(anyTidied, targets.b)),
               context + u'|' + anything);
}

// A few pictures in a row, as the window draws them: the working verb entries
// of the "megy" pictures carry over from one sentence to the next.
void checkRun(FuzzedDataProvider &provider)
{
    const bool extended = provider.ConsumeBool();
    const int draws = provider.ConsumeIntegralInRange(1, 4);
    for (int d = 0; d < draws; ++d) {
        const int picture = extended ? provider.ConsumeIntegralInRange(ExtendedFirst, ExtendedLast)
                                     : provider.ConsumeIntegralInRange(BasicFirst, BasicLast);
        const int k = provider.ConsumeIntegralInRange(1, 3);
        const PersonChoice person = personFor(extended, picture, k);
        const QString ending = verbEnding(picture, person.code);
        const TargetSentences targets =
            targetSentences(picture, person.code, person.subject, ending);
        const QString context = u"picture %1 code %2: "_s.arg(picture).arg(person.code)
                                + targets.a + u'|' + targets.b;

        FUZZ_CHECK(person.code != 0 && !person.caption.isEmpty(), context);
        for (const QString &sentence : {targets.a, targets.b}) {
            FUZZ_CHECK(sentence.endsWith(u'.') && !sentence.contains(QLatin1String("  ")), context);
            const TidiedSentence tidied = tidySentence(sentence);
            FUZZ_CHECK(tidied.sentence == sentence, context);
            FUZZ_CHECK(!tidied.capitalised && !tidied.fullStopAdded, context);
            FUZZ_CHECK(isAccepted(targets, sentence), context);
        }
        checkSentencesJudged(provider, targets, true, context);
    }
}

// Arguments the window never passes still build something, or nothing that
// accepts a sentence.
void checkAnyArguments(FuzzedDataProvider &provider)
{
    const int picture = consumeInt(provider, 0, PictureCount - 1);
    const int k = consumeInt(provider, 1, 3);
    const bool extended = provider.ConsumeBool();
    const PersonChoice person = personFor(extended, picture, k);
    const int code = provider.ConsumeBool() ? person.code : provider.ConsumeIntegral<int>();
    const QString ending = provider.ConsumeBool() ? verbEnding(picture, code) : consumeText(provider, 8);
    const QString subject = provider.ConsumeBool() ? person.subject : consumeText(provider, 16);
    const TargetSentences targets = targetSentences(picture, code, subject, ending);
    const QString context = u"picture %1 k %2 code %3"_s.arg(picture).arg(k).arg(code);
    isSingularPicture(picture);
    mainWordsText(picture, u"\r\n"_s);

    if (picture < 0 || picture >= PictureCount) {
        FUZZ_CHECK(targets.a.isEmpty() && targets.b.isEmpty(), context);
        for (const QString &sentence : {QString(), u"."_s, consumeText(provider, 16)})
            FUZZ_CHECK(!isAccepted(targets, sentence), context + u'|' + sentence);
    } else {
        FUZZ_CHECK(!targets.a.isEmpty() && !targets.b.isEmpty(), context);
        checkSentencesJudged(provider, targets, false, context);
    }

    // The capitalising of the accepted sentences: ends trimmed of spaces, the
    // first whole character in upper case, the rest as it was.
    const QString text = consumeText(provider, 24);
    const QString target = trimmedCapitalised(text);
    FUZZ_CHECK(target == referenceUpperFirst(referenceTrim(text)), text);
    FUZZ_CHECK(trimmedCapitalised(target) == target, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    if (provider.ConsumeBool())
        checkRun(provider);
    else
        checkAnyArguments(provider);
    return 0;
}
