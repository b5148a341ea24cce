/*
 * Brings a typed sentence into the form it is judged in and records which repairs deserve a
 * warning. tidySentence runs the steps in a fixed order, each relying on the one before, and
 * notices() turns the two recorded flags into messages.
 */
#include "text/tidy.h"

QString composedText(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString cleanAnswer(const QString &typed)
{
    return trimSpaces(composedText(typed));
}

void squeezeSpaces(QString &text)
{
    // One pass instead of searching from the start again after every removal:
    // the same result, without quadratic time on a pasted wall of spaces.
    QString squeezed;
    squeezed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A space followed by another is skipped, so the last of each run is the one kept.
        if (text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u' ')
            continue;
        squeezed.append(text[i]);
    }
    text = squeezed;
}

QString withUpperFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    const qsizetype firstLength = (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate()) ? 2 : 1;
    const QString first = text.left(firstLength);
    // Upper case can be longer than the original ("ß" gives "SS"), so the text is rebuilt rather
    // than changed in place.
    return first.toUpper() + text.mid(firstLength);
}

bool capitaliseFirst(QString &text)
{
    if (text.isEmpty())
        return false;
    const QString capitalised = withUpperFirst(text);
    const bool changed = capitalised != text;
    text = capitalised;
    return changed;
}

bool ensureEndPunctuation(QString &text)
{
    // "Jó ?" has its space at index 2 of 4, so the first two characters and the mark give "Jó?".
    if (text.size() >= 2 && text[text.size() - 2] == u' ') {
        const QChar last = text.back();
        if (last == u'.' || last == u'?' || last == u'!')
            text = text.left(text.size() - 2) + last;
    }
    // The empty test guards back(); an empty text becomes "." and counts as repaired.
    if (text.isEmpty() || (text.back() != u'.' && text.back() != u'?' && text.back() != u'!')) {
        text.append(u'.');
        return true;
    }
    return false;
}

Notices TidiedSentence::notices() const
{
    Notices notices;
    if (capitalised)
        notices.append(capitalNotice());
    if (fullStopAdded)
        notices.append(fullStopNotice());
    return notices;
}

TidiedSentence tidySentence(const QString &typed)
{
    TidiedSentence tidied;
    tidied.sentence = cleanAnswer(typed);
    // Trimming has already put a real character first for the capital, and squeezing leaves at
    // most one space before the final mark, which is all ensureEndPunctuation removes.
    squeezeSpaces(tidied.sentence);
    tidied.capitalised = capitaliseFirst(tidied.sentence);
    tidied.fullStopAdded = ensureEndPunctuation(tidied.sentence);
    return tidied;
}
