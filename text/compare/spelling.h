#pragma once
// Letters as a learner counts them and a listener hears them. A letter is a
// character with the accents that follow it, so a decomposed ő (o and a
// combining double acute) is one letter, the same as ő; its bare form drops
// the accents and keeps the case.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Reads the code point at `i`; `length` is 2 for a surrogate pair, else 1.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype &length);
bool isMarkCategory(QChar::Category category);

// A composed text cut into letters.
struct Letters
{
    QString text;
    QList<qsizetype> starts; // letter i spans [starts[i], starts[i + 1])

    explicit Letters(const QString &composed);

    qsizetype count() const { return starts.size() - 1; }
    QStringView at(qsizetype i) const { return QStringView(text).mid(starts[i], starts[i + 1] - starts[i]); }
    QStringView span(qsizetype from, qsizetype to) const
    {
        return QStringView(text).mid(starts[from], starts[to] - starts[from]);
    }
    // The letter that holds character `index` (or the count, past the end).
    qsizetype letterAtCharacter(qsizetype index) const;
};

// The letter without its accents, case kept: ő gives o, Ű gives U.
QString bareLetter(QStringView letter);
bool isVowel(QStringView letter);
bool isWordLetter(QStringView letter);
bool isSpaceLetter(QStringView letter);

// "a, b and c".
QString joinWithAnd(const QStringList &parts);
// "1st", "2nd", "3rd", "4th", "11th", "21st" ...
QString ordinal(int n);
// A letter as a listener needs to hear it: "á with acute", "capital Ő with
// double acute", "ö with two dots", "a space", "a full stop".
QString letterInWords(QStringView letter);
// The first `maxLetters` letters, with an ellipsis when cut.
QString quoted(QStringView text, qsizetype maxLetters);

// Words of a text and the spaces between them, as letter spans.
struct Words
{
    QStringList words;
    QList<bool> isWord;
};
Words wordsOf(const QString &text);
