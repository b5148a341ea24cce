#pragma once
// A text cut into runs for display, the runs that differ from another text
// marked: the letters a wrong attempt got wrong, or the words of a right
// sentence that an attempt changed or left out. Marked runs stand out
// without colour (bold and underlined), in any theme and at any scale.

#include "text/compare/spelling.h"

#include <QList>
#include <QString>

// A run of text; a marked run differs from the other text.
struct MarkedRun
{
    QString text;
    bool marked = false;

    bool operator==(const MarkedRun &) const = default;
};
using MarkedText = QList<MarkedRun>;

// The runs joined again, marks dropped.
QString plainText(const MarkedText &text);
// Rich text for a label: marked runs bold and underlined, everything escaped.
QString richText(const MarkedText &text);

// The letters joined into runs, letter i marked when `marked[i]` is.
MarkedText markLetters(const Letters &letters, const QList<bool> &marked);
// The first `maxLetters` letters of a marked text, with an ellipsis when cut.
MarkedText shortened(const MarkedText &text, qsizetype maxLetters);

// The right sentence with the words the attempt got wrong (changed, or
// missing from it) marked, from an alignment word by word.
MarkedText markWrongWords(const QString &attempt, const QString &right);
