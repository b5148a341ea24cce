// The telling of a wrong answer on any two texts a box can hold, UTF-8 pastes
// and raw UTF-16 with lone surrogates alike, long ones included. The marks
// never change the texts; nothing differs exactly when the composed texts
// are equal; the wrong-answer line comes exactly for an accent slip, is
// plain ASCII (it says where, never which letter) and reads the same both
// ways round; every line told stays bounded whatever was pasted.

#include "tests/fuzz/fuzzsupport.h"

#include "text/compare/slips.h"
#include "text/tidy.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool plainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const bool longPaste = provider.ConsumeBool();
    const QString right = consumeText(provider, 48);
    const QString attempt = consumeText(provider, longPaste ? 8000 : 48);
    const qsizetype endingFrom = provider.ConsumeIntegralInRange<qsizetype>(-1, attempt.size() + 1);
    const QString context = u"attempt "_s + escaped(attempt) + u" right "_s + escaped(right);

    const SlipComparison comparison = compareAttempt(attempt, right, endingFrom);
    FUZZ_CHECK(plainText(comparison.markedAttempt) == composedText(attempt), context);
    FUZZ_CHECK(plainText(comparison.markedRight) == composedText(right), context);
    FUZZ_CHECK(comparison.same() == (composedText(attempt) == composedText(right)), context);
    FUZZ_CHECK(comparison.slips.size() <= comparison.slipCount, context);
    FUZZ_CHECK(comparison.inWords().size() < 1000, context);
    FUZZ_CHECK(attemptBeside(comparison).plain.size() < 2000, context);

    const bool accentOnly = differsInAccentsOnly(attempt, right);
    FUZZ_CHECK(accentOnly == differsInAccentsOnly(right, attempt), context);
    FUZZ_CHECK(accentOnly == comparison.accentOnly, context);
    const QString line = accentSlipLine(attempt, {right}, endingFrom);
    FUZZ_CHECK(line.isEmpty() != accentOnly, context);
    FUZZ_CHECK(plainAscii(line) && line.size() < 400, context);

    FUZZ_CHECK(plainText(markWrongWords(attempt, right)) == composedText(right), context);
    return 0;
}
