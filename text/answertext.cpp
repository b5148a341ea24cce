// The part of the tidying that needs nothing but Qt Core: the run models
// judge with it, and their tests link it without a desktop. Declared in
// tidy.h with the rest of the tidying.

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
