// The parts of the answer tidying that need no desktop (declared in
// text/tidy.h): run models judge answers with them and link Qt Core only.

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
