#include "shell/reader/readertext.h"


#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace {

// A stretch of text [start, end) read as one character, word, sentence or line.
struct Span
{
    int start;
    int end;
};

// The text cut into the pieces of `type`, end to end from 0 to its length,
// as a reader moves through them: a word takes the spaces and punctuation
// after it, a line its line break (the empty line after a last break is a
// piece of its own, where the caret can stand).
QList<Span> spansOf(const QString &text, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    QList<Span> spans;
    const auto cutAt = [&](const QList<int> &starts) {
        for (qsizetype i = 0; i < starts.size(); ++i) {
            const int end = i + 1 < starts.size() ? starts[i + 1] : length;
            if (end > starts[i])
                spans.append({starts[i], end});
        }
    };
    const auto finderStarts = [&](QTextBoundaryFinder::BoundaryType finderType, bool wordStartsOnly) {
        QList<int> starts{0};
        QTextBoundaryFinder finder(finderType, text);
        for (qsizetype p = finder.toNextBoundary(); p > 0 && p < length; p = finder.toNextBoundary()) {
            if (!wordStartsOnly || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
                starts.append(int(p));
        }
        return starts;
    };

    switch (type) {
    case QAccessible::CharBoundary:
        cutAt(finderStarts(QTextBoundaryFinder::Grapheme, false));
        break;
    case QAccessible::WordBoundary:
        cutAt(finderStarts(QTextBoundaryFinder::Word, true));
        break;
    case QAccessible::SentenceBoundary:
        cutAt(finderStarts(QTextBoundaryFinder::Sentence, false));
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
        // The boxes wrap at their width; a line here is what the learner
        // wrote as one, so a wrapped entry is read whole.
        QList<int> starts{0};
        for (int i = 0; i < length; ++i) {
            if (text.at(i) == u'\n' && i + 1 < length)
                starts.append(i + 1);
        }
        cutAt(starts);
        if (length > 0 && text.endsWith(u'\n'))
            spans.append({length, length});
        break;
    }
    case QAccessible::NoBoundary:
        if (length > 0)
            spans.append({0, length});
        break;
    }
    return spans;
}

} // namespace

QString ReaderTextInterface::piece(int offset, QAccessible::TextBoundaryType type, int step, int *start, int *end) const
{
    const QString all = readable();
    const int length = int(all.size());
    offset = resolved(offset);
    const QList<Span> spans = spansOf(all, type);
    // The piece holding the offset; at the end of the text the last one
    // (the caret after a last word stands on that word), except for
    // characters, where the end holds none.
    qsizetype at = spans.size();
    for (qsizetype i = 0; i < spans.size(); ++i) {
        if (offset >= spans[i].start && offset < spans[i].end) {
            at = i;
            break;
        }
    }
    if (at == spans.size() && offset == length && type != QAccessible::CharBoundary && !spans.isEmpty())
        at = spans.size() - 1;
    const qsizetype wanted = at + step;
    if (wanted < 0 || wanted >= spans.size()) {
        *start = *end = wanted < 0 ? 0 : length;
        return {};
    }
    *start = spans[wanted].start;
    *end = spans[wanted].end;
    return all.mid(*start, *end - *start);
}

int advanceAt(const QFontMetrics &metrics, const QString &text, int offset)
{
    const int size = text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
    return metrics.horizontalAdvance(text.mid(offset, size));
}
