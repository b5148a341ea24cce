// The tidying routines of the picture exercise on any text a box can hold,
// UTF-8 pastes and raw UTF-16 with lone surrogates alike. Each routine is held
// to what it promises: trimming takes only spaces from the ends, squeezing
// leaves no two spaces together and only removes spaces, capitalising changes
// the first whole character alone, closing the sentence touches only its end,
// and a repair is reported exactly when the learner must hear of it. The
// whole tidying, as the window applies it, gives a sentence that a second
// tidying leaves as it is (bar composing) and reports nothing for. Composing,
// which the windows apply to what the learner typed before all of this, is
// idempotent and keeps o, ó, ö, ő and õ apart.

#include "tests/fuzz/fuzzsupport.h"

#include "text/tidy.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isMark(QChar c)
{
    return c == u'.' || c == u'?' || c == u'!';
}

qsizetype countLoneSurrogates(const QString &text)
{
    qsizetype lone = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            ++lone;
    }
    return lone;
}

QString withoutSpaces(QString text)
{
    return text.remove(u' ');
}

void checkTrim(const QString &text)
{
    const QString trimmed = trimSpaces(text);
    FUZZ_CHECK(!trimmed.startsWith(u' ') && !trimmed.endsWith(u' '), text);
    // What went must be spaces, at the two ends only.
    if (trimmed.isEmpty()) {
        FUZZ_CHECK(withoutSpaces(text).isEmpty(), text);
    } else {
        const qsizetype at = text.indexOf(trimmed);
        FUZZ_CHECK(at >= 0, text);
        FUZZ_CHECK(withoutSpaces(text.left(at)).isEmpty(), text);
        FUZZ_CHECK(withoutSpaces(text.mid(at + trimmed.size())).isEmpty(), text);
    }
    FUZZ_CHECK(trimmed == referenceTrim(text), text);
}

void checkSqueeze(const QString &text)
{
    QString squeezed = text;
    squeezeSpaces(squeezed);
    FUZZ_CHECK(!squeezed.contains(QLatin1String("  ")), text);
    FUZZ_CHECK(withoutSpaces(squeezed) == withoutSpaces(text), text);
    // Each run of spaces, wherever it stands, leaves exactly one space: the
    // words between the runs stay as they were, and so do both ends.
    QString expected = text.split(u' ', Qt::SkipEmptyParts).join(u' ');
    if (text.startsWith(u' '))
        expected.prepend(u' ');
    if (text.endsWith(u' ') && expected != QLatin1String(" "))
        expected.append(u' ');
    FUZZ_CHECK(squeezed == expected, text);

    QString again = squeezed;
    squeezeSpaces(again);
    FUZZ_CHECK(again == squeezed, text);
}

// The warnings the window is asked to show, as the learner must meet them.
const Notice CapitalWarning{MessageIcon::Exclamation, u"Attention to capital letters!"_s, true};
const Notice FullStopReminder{MessageIcon::Exclamation, u"Don't forget to use a full stop at the end of the sentence."_s,
                              false};

void checkCapitalise(const QString &text)
{
    QString capitalised = text;
    const bool warned = capitaliseFirst(capitalised);
    if (text.isEmpty()) {
        FUZZ_CHECK(capitalised.isEmpty() && !warned, text);
        return;
    }
    // Everything after the first whole character, combining marks included,
    // stays as it was; no surrogate pair is split on the way.
    FUZZ_CHECK(capitalised == referenceUpperFirst(text), text);
    FUZZ_CHECK(countLoneSurrogates(capitalised) == countLoneSurrogates(text), text);
    // A warning exactly when the text changed.
    FUZZ_CHECK(warned == (capitalised != text), text);

    // A capitalised sentence sent again is not warned about again.
    QString again = capitalised;
    FUZZ_CHECK(!capitaliseFirst(again) && again == capitalised, text);
}

void checkEndPunctuation(const QString &text)
{
    QString closed = text;
    const bool reminded = ensureEndPunctuation(closed);
    FUZZ_CHECK(!closed.isEmpty() && isMark(closed.back()), text);

    const bool endsInMark = !text.isEmpty() && isMark(text.back());
    if (endsInMark && text.size() >= 2 && text[text.size() - 2] == u' ') {
        // One space before the final mark goes, silently; nothing else.
        FUZZ_CHECK(closed == text.left(text.size() - 2) + text.back(), text);
        FUZZ_CHECK(!reminded, text);
    } else if (endsInMark) {
        FUZZ_CHECK(closed == text && !reminded, text);
    } else {
        FUZZ_CHECK(closed == text + u'.', text);
        FUZZ_CHECK(reminded, text);
    }
}

void checkWholeTidying(const QString &text)
{
    const TidiedSentence tidied = tidySentence(text);
    const QString &sentence = tidied.sentence;

    FUZZ_CHECK(!sentence.isEmpty() && isMark(sentence.back()), text);
    FUZZ_CHECK(!sentence.startsWith(u' ') && !sentence.contains(QLatin1String("  ")), text);
    FUZZ_CHECK(!(sentence.size() >= 2 && sentence[sentence.size() - 2] == u' '), text);
    // Capitalised when the first whole character of the trimmed, squeezed
    // sentence has another upper case; reminded when that sentence did not
    // end in a mark (a space before one is dropped silently).
    QString before = referenceTrim(composedText(text));
    squeezeSpaces(before);
    const bool lower = !before.isEmpty() && referenceUpperFirst(before) != before;
    const bool unclosed = before.isEmpty() || !isMark(before.back());
    FUZZ_CHECK(tidied.capitalised == lower, text);
    FUZZ_CHECK(tidied.fullStopAdded == unclosed, text);
    // The capital warning (with its beep) comes first, then the reminder;
    // each at most once, and nothing else.
    Notices expected;
    if (lower)
        expected.append(CapitalWarning);
    if (unclosed)
        expected.append(FullStopReminder);
    FUZZ_CHECK(tidied.notices() == expected, text);

    // The window puts the tidied sentence back into the box: sending it again
    // changes nothing and warns of nothing. (Capitalising can leave a letter
    // that composes with the accent after it, as dotless i with an acute
    // becomes I with an acute: the second tidying composes that, silently.)
    const TidiedSentence again = tidySentence(sentence);
    FUZZ_CHECK(again.sentence == composedText(sentence), text);
    FUZZ_CHECK(again.notices().isEmpty(), text);
}

// Composing: idempotent, the same for every canonically equivalent spelling,
// never a change to text that has no accent to compose, and the vowels a
// learner must tell apart stay apart wherever they stand.
void checkCompose(const QString &text)
{
    const QString composed = composedText(text);
    FUZZ_CHECK(composedText(composed) == composed, text);
    FUZZ_CHECK(composedText(text.normalized(QString::NormalizationForm_D)) == composed, text);
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; }))
        FUZZ_CHECK(composed == text, text);

    static const QString Families[] = {u"oóöőõô"_s, u"OÓÖŐÕÔ"_s, u"uúüűû"_s, u"UÚÜŰÛ"_s, u"aáàâ"_s, u"eéèë"_s};
    const qsizetype at = text.size() / 2;
    for (const QString &family : Families) {
        QStringList results;
        for (QChar letter : family) {
            QString withLetter = text;
            withLetter.insert(at, letter);
            results << composedText(withLetter);
        }
        results.removeDuplicates();
        FUZZ_CHECK(results.size() == family.size(), text);
    }
}

void checkAll(const QString &text)
{
    checkCompose(text);
    checkTrim(text);
    checkSqueeze(text);
    checkCapitalise(text);
    checkEndPunctuation(text);
    checkWholeTidying(text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Each Hungarian letter, spelt as base letter and combining accent, is
    // composed into the one character the built-in content uses.
    for (QChar letter : u"áéíóöőúüűÁÉÍÓÖŐÚÜŰ"_s) {
        const QString decomposed = QString(letter).normalized(QString::NormalizationForm_D);
        FUZZ_CHECK(decomposed.size() == 2 && composedText(decomposed) == QString(letter), decomposed);
        FUZZ_CHECK(composedText(QString(letter)) == QString(letter), QString(letter));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkAll(utf8Text(data, size));
    checkAll(utf16Text(data, size));
    return 0;
}
