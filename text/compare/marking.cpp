/*
 * Turns letter or word differences into runs with a mark flag, and those runs into plain or rich
 * text for display. markLetters and markWrongWords build the runs and merge neighbours with the
 * same flag, so within their results a new run starts where the mark changes. shortened works on
 * such runs, so cut first and call richText or plainText last: a cut made in finished rich text
 * could split a tag or an escaped sign.
 */
#include "text/compare/marking.h"

#include "text/compare/alignment.h"
#include "text/tidy.h"

#include <QHash>

#include <vector>

using namespace Qt::Literals::StringLiterals;

QString plainText(const MarkedText &text)
{
    QString plain;
    for (const MarkedRun &run : text)
        plain += run.text;
    return plain;
}

QString richText(const MarkedText &text)
{
    QString rich;
    for (const MarkedRun &run : text) {
        // Escape before the tags go on: a less-than sign in the text then shows as itself, while
        // the added bold and underline still work.
        const QString escaped = run.text.toHtmlEscaped();
        rich += run.marked ? u"<b><u>"_s + escaped + u"</u></b>"_s : escaped;
    }
    return rich;
}

// `marked` needs an entry for each letter. Flags no, yes, yes over "cat" give two runs, "c" plain
// and "at" marked.
MarkedText markLetters(const Letters &letters, const QList<bool> &marked)
{
    MarkedText runs;
    for (qsizetype i = 0; i < letters.count(); ++i) {
        const QStringView letter = letters.at(i);
        if (!runs.isEmpty() && runs.back().marked == marked[i])
            runs.back().text += letter;
        else
            runs.append({letter.toString(), bool(marked[i])});
    }
    return runs;
}

MarkedText shortened(const MarkedText &text, qsizetype maxLetters)
{
    MarkedText cut;
    // Letters still allowed. With 5 allowed and runs of 3 and 4 letters, the first goes in whole
    // and leaves 2, the second is cut to 2, and an unmarked ellipsis ends the list.
    qsizetype left = maxLetters;
    for (const MarkedRun &run : text) {
        const Letters letters{run.text};
        if (letters.count() <= left) {
            cut.append(run);
            left -= letters.count();
            continue;
        }
        cut.append({letters.span(0, left).toString(), run.marked});
        cut.append({QString(QChar(0x2026)), false});
        break;
    }
    return cut;
}

MarkedText markWrongWords(const QString &attempt, const QString &right)
{
    const Words a = wordsOf(composedText(attempt));
    const Words r = wordsOf(composedText(right));
    // Spaces are no words to get wrong: align the words alone.
    QList<qsizetype> aWords;
    QList<qsizetype> rWords;
    for (qsizetype i = 0; i < a.words.size(); ++i) {
        if (a.isWord[i])
            aWords << i;
    }
    for (qsizetype i = 0; i < r.words.size(); ++i) {
        if (r.isWord[i])
            rWords << i;
    }
    QHash<QString, int> ids;
    // A new word gets the map's size before it goes in, so numbers run 0, 1, 2. Both texts share
    // the map: "a b" against "a c" becomes 0 1 against 0 2. Words must match exactly, capitals and
    // attached punctuation included.
    const auto idOf = [&ids](const QString &word) {
        const auto found = ids.constFind(word);
        return found != ids.cend() ? *found : *ids.insert(word, int(ids.size()));
    };
    std::vector<int> rightIds;
    std::vector<int> attemptIds;
    for (const qsizetype i : std::as_const(rWords))
        rightIds.push_back(idOf(r.words[i]));
    for (const qsizetype j : std::as_const(aWords))
        attemptIds.push_back(idOf(a.words[j]));
    const QList<Edit> edits = align(rightIds, attemptIds);
    QList<bool> wrong(r.words.size(), false);
    for (const Edit &edit : edits) {
        if (edit.step == Step::Same)
            continue;
        // Edits count words alone, so rWords leads back to the index among words and spaces. An
        // edit that covers no right word marks nothing.
        for (qsizetype k = 0; k < edit.rightLength; ++k)
            wrong[rWords[edit.right + k]] = true;
    }
    MarkedText marked;
    for (qsizetype i = 0; i < r.words.size(); ++i) {
        if (!marked.isEmpty() && marked.back().marked == wrong[i])
            marked.back().text += r.words[i];
        else
            marked.append({r.words[i], bool(wrong[i])});
    }
    return marked;
}
