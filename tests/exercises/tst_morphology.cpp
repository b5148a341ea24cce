// Every verb form the program teaches and every Hungarian word it shows or
// accepts, checked against a morphology that shares nothing with ours:
// hunspell with its Hungarian dictionary (packages hunspell, hunspell-hu).
// The forms and words come from the content tables through the functions the
// run models use (expected answers, endings, accepted sentences, the gap text
// filled in), so a wrong ending in any table shows up here as a form the
// analyser reads as another tense or person, or does not know.
//
// A form passes when one of its analyses ends in the present tense,
// indicative, indefinite, of the person it is taught for; a word passes when
// the dictionary knows it. `tst_morphology -datatags` lists every form and
// word with where the program teaches it.

#include "exercises/gaptext/gapcontent.h"
#include "exercises/pictures/picturecontent.h"
#include "exercises/suffix/suffixcontent.h"

#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// ---------------------------------------------------------------- persons

// The analyser's tag of a present indicative indefinite person, "SG_1" etc.
QString presentTag(const QString &person)
{
    return u"PRES_INDIC_INDEF_"_s + person;
}

// The person a pronoun stands for, as the analyser names it; "önök" (polite
// you) takes the verb of the third person plural.
std::optional<QString> pronounPerson(const QString &word)
{
    static const QHash<QString, QString> Pronouns{
        {u"én"_s, u"SG_1"_s}, {u"te"_s, u"SG_2"_s}, {u"mi"_s, u"PL_1"_s},
        {u"ti"_s, u"PL_2"_s}, {u"ők"_s, u"PL_3"_s}, {u"önök"_s, u"PL_3"_s},
    };
    const auto it = Pronouns.constFind(word);
    return it == Pronouns.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QString picturePerson(int personCode)
{
    switch (personCode) {
    case pictures::FirstSingular:
        return u"SG_1"_s;
    case pictures::SecondSingular:
        return u"SG_2"_s;
    case pictures::ThirdSingular:
        return u"SG_3"_s;
    case pictures::FirstPlural:
        return u"PL_1"_s;
    case pictures::SecondPlural:
        return u"PL_2"_s;
    default: // ThirdPlural, PolitePlural
        return u"PL_3"_s;
    }
}

// ---------------------------------------------------------------- what is taught

struct TaughtForm
{
    QString form;
    QString person; // "SG_1" ... "PL_3"
    QStringList where;
};

struct ShownWord
{
    QString word;
    QStringList where;
};

// Words of a text: runs of letters and digits.
QStringList wordsOf(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c.isMark()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QString lastWord(const QString &text)
{
    const QStringList words = wordsOf(text);
    return words.isEmpty() ? QString() : words.last();
}

class Taught
{
public:
    Taught()
    {
        suffixDrill();
        extendedSuffixDrill();
        pictures();
        gapText();
    }

    const QList<TaughtForm> &forms() const { return formList; }
    const QList<ShownWord> &words() const { return wordList; }

private:
    QList<TaughtForm> formList;
    QList<ShownWord> wordList;
    QHash<QString, qsizetype> wordIndex;
    QHash<QString, qsizetype> pictureFormIndex; // "picture|form|person" -> formList index

    void addForm(const QString &form, const QString &person, const QString &where)
    {
        formList.append({form, person, {where}});
    }

    void addWords(const QString &text, const QString &where)
    {
        for (const QString &word : wordsOf(text)) {
            const auto it = wordIndex.constFind(word);
            if (it == wordIndex.constEnd()) {
                wordIndex.insert(word, wordList.size());
                wordList.append({word, {where}});
            } else {
                wordList[*it].where << where;
            }
        }
    }

    // Exercises 1 and 2: the 64 items of the two drills.
    void suffixDrill()
    {
        const QStringList stems = suffix::itemStems();
        for (int item = 0; item < suffix::ItemCount; ++item) {
            const int exercise = item < suffix::Drill2First ? 1 : 2;
            const QString person = QString::fromUtf16(suffix::itemPerson(item).word);
            const QString where = u"exercise %1, item %2, %3"_s.arg(exercise).arg(item).arg(person);
            addForm(suffix::basicAnswer(item), pronounPerson(person).value_or(QString()), where);
            addWords(stems.at(item), where + u", stem"_s);
            addWords(person, where + u", person"_s);
        }
    }

    // The Plus variant of exercises 1 and 2: every stem in each of its five persons.
    void extendedSuffixDrill()
    {
        for (int stem = 0; stem < suffix::ExtendedStemCount; ++stem) {
            const QString stemText = suffix::extendedStem(stem);
            addWords(stemText, u"extended suffix drill, stem %1"_s.arg(stem));
            for (const suffix::Person &p : suffix::ExtendedPersons) {
                const QString person = QString::fromUtf16(p.word);
                const QString ending = suffix::extendedEnding(person, stem, QString());
                addForm(suffix::extendedAnswer(stem, person, ending), pronounPerson(person).value_or(QString()),
                        u"extended suffix drill, stem %1 (%2), %3"_s.arg(stem).arg(stemText, person));
                addWords(person, u"extended suffix drill, person"_s);
            }
        }
    }

    // Exercise 3: the verb of both accepted sentences of every picture in every
    // person it can be asked in (the extended draw's three, and the basic
    // exercise's fixed one for pictures 0 to 5), and every word of them.
    void pictures()
    {
        using namespace pictures;
        const PictureTables &tables = pictureTables();
        for (int picture = 0; picture < PictureCount; ++picture) {
            QList<PersonChoice> choices;
            for (int k = 1; k <= 3; ++k)
                choices << extendedPerson(picture, k);
            if (picture >= BasicFirst && picture <= BasicLast)
                choices << basicPerson(picture);
            for (const PersonChoice &choice : choices) {
                const QString ending = verbEnding(picture, choice.code);
                const TargetSentences sentences =
                    targetSentences(picture, choice.code, choice.subject, ending);
                const QString where = u"exercise 3, picture %1, %2"_s.arg(picture).arg(choice.caption);
                // Subject, complement, verb: the verb ends the sentence.
                addPictureForm(picture, lastWord(sentences.a), picturePerson(choice.code), where);
                if (lastWord(sentences.b) != lastWord(sentences.a))
                    addPictureForm(picture, lastWord(sentences.b), picturePerson(choice.code), where);
                addWords(sentences.a, where + u": "_s + sentences.a);
                addWords(sentences.b, where + u": "_s + sentences.b);
                addWords(choice.caption, where + u", person label"_s);
            }
            addWords(mainVerb(picture) + u' ' + tables.nouns[picture],
                     u"exercise 3, main words of picture %1"_s.arg(picture));
        }
        const QString example = exampleSentence();
        const QString exampleWhere = u"exercise 3, the example %1 %2"_s.arg(exampleCaption(), example);
        QString caption = exampleCaption();
        caption.remove(u'(').remove(u')');
        addPictureForm(ExamplePicture, lastWord(example), pronounPerson(caption).value_or(QString()), exampleWhere);
        addWords(example + u' ' + exampleCaption(), exampleWhere);
    }

    // One picture's form in two persons (ők and önök) or in the example is one
    // form taught in several places.
    void addPictureForm(int picture, const QString &form, const QString &person, const QString &where)
    {
        const QString key = u"%1|%2|%3"_s.arg(picture).arg(form, person);
        if (const auto it = pictureFormIndex.constFind(key); it != pictureFormIndex.constEnd()) {
            // The basic exercise asks pictures 0 to 5 in a person the extended draw has too.
            if (!formList[*it].where.contains(where))
                formList[*it].where << where;
            return;
        }
        pictureFormIndex.insert(key, formList.size());
        addForm(form, person, where);
    }

    // Exercise 5: every verb gap in every person, and the text as it opens and
    // as it reads filled in for each person.
    void gapText()
    {
        using namespace gaptext;
        const auto elements = textElements();
        for (int person = 0; person < PersonCount; ++person) {
            const QString word = QString::fromUtf16(persons()[person].comboItem);
            // Péter is the only person that is not a pronoun: a name, third singular.
            const QString tag = pronounPerson(word).value_or(u"SG_3"_s);
            for (size_t i = 1; i < elements.size(); ++i) {
                const TextElement &e = elements[i];
                if (e.kind != ElementKind::Gap || gapCategory(e.index) != GapCategory::Verb)
                    continue;
                // A verb gap completes the last word of the label before it.
                const QString stem = lastWord(QString::fromUtf16(elements[i - 1].text));
                addForm(stem + expectedAnswer(person, e.index), tag,
                        u"exercise 5, gap %1 (%2), %3"_s.arg(e.index).arg(stem, word));
            }
            addWords(gapTextAsShown(person, true), u"exercise 5, the text filled in for %1"_s.arg(word));
            addWords(word, u"exercise 5, Ki? box"_s);
            addWords(personLabel(person), u"exercise 5, person label"_s);
        }
        addWords(gapTextAsShown(0, false), u"exercise 5, the text as it opens"_s);
    }

    // The text read along the window: an ending sticks to what precedes it, a
    // joined gap's word box holds the whole joined word once solved.
    static QString gapTextAsShown(int person, bool filled)
    {
        using namespace gaptext;
        QString text;
        for (const TextElement &e : textElements()) {
            switch (e.kind) {
            case ElementKind::Gap:
                if (filled && !joinedGap(e.index))
                    text += expectedAnswer(person, e.index);
                break;
            case ElementKind::PersonLabel:
                text += u' ' + personLabel(person);
                break;
            case ElementKind::WordBox:
                text += u' ' + (filled ? joinedText(e.index) : QString::fromUtf16(e.text));
                break;
            case ElementKind::Label:
            case ElementKind::FixedBox:
                text += u' ' + QString::fromUtf16(e.text);
                break;
            }
        }
        return text.remove(u"\r\n"_s); // a fixed box's line end does not part it from the next gap
    }

    static QString joinedText(int wordBox)
    {
        for (const gaptext::JoinedGap &j : gaptext::joinedGaps()) {
            if (j.wordBox == wordBox)
                return QString::fromUtf16(j.joinedText);
        }
        return {};
    }
};

// ---------------------------------------------------------------- the analyser

struct AnalyserRun
{
    QString output;
    QString error; // empty when hunspell ran
};

// One run of hunspell over `words`, one a line, in UTF-8 whatever the locale
// of the test run.
AnalyserRun runHunspell(const QString &mode, const QStringList &words)
{
    QProcess hunspell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    hunspell.setProcessEnvironment(env);
    hunspell.start(u"hunspell"_s, {mode, u"-d"_s, u"hu_HU"_s, u"-i"_s, u"UTF-8"_s});
    if (!hunspell.waitForStarted(10000))
        return {{}, u"hunspell could not be started (%1); install the packages hunspell and hunspell-hu, "
                    "as tools/setup.sh test does"_s.arg(hunspell.errorString())};
    hunspell.write((words.join(u'\n') + u'\n').toUtf8());
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(60000) || hunspell.exitStatus() != QProcess::NormalExit
        || hunspell.exitCode() != 0)
        return {{}, u"hunspell %1 failed: %2 (is hunspell-hu installed?)"_s.arg(
                        mode, QString::fromUtf8(hunspell.readAllStandardError()).trimmed())};
    return {QString::fromUtf8(hunspell.readAllStandardOutput()), {}};
}

// `hunspell -m` prints one line per analysis, the word first: "ültök  st:ül
// po:vrb ts:PRES_INDIC_INDEF_SG_3 is:PRES_INDIC_INDEF_PL_2"; a word it does
// not know gets a line with the word alone.
QHash<QString, QStringList> parseAnalyses(const QString &output)
{
    QHash<QString, QStringList> analyses;
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(u' ');
        const QString word = line.left(space);
        QStringList &list = analyses[word];
        if (space > 0) {
            // The alternative forms (al:) say nothing about this word.
            QStringList fields = line.mid(space).split(u' ', Qt::SkipEmptyParts);
            fields.removeIf([](const QString &f) { return f.startsWith(u"al:"); });
            list << fields.join(u' ');
        }
    }
    return analyses;
}

// What an analysis reads the word as: its last tag. A base form carries its
// own tag (ts:), an inflected form its ending's (is:) after its stem's, so
// "ültök" is PL_2 although it also carries the SG_3 of "ül".
QString readingOf(const QString &analysis)
{
    QString reading;
    for (const QString &field : analysis.split(u' ', Qt::SkipEmptyParts)) {
        if (field.startsWith(u"ts:") || field.startsWith(u"is:"))
            reading = field.mid(3);
    }
    return reading;
}

bool hasReading(const QStringList &analyses, const QString &tag)
{
    return std::any_of(analyses.begin(), analyses.end(),
                       [&tag](const QString &a) { return readingOf(a) == tag; });
}

// What the analyser made of a form, for a failure message: stem, part of
// speech and reading of every analysis.
QString describe(const QStringList &analyses)
{
    if (analyses.isEmpty())
        return u"nothing: it does not know the word"_s;
    QStringList readings;
    for (const QString &a : analyses) {
        QStringList shown;
        for (const QString &field : a.split(u' ')) {
            if (field.startsWith(u"st:") || field.startsWith(u"po:"))
                shown << field;
        }
        shown << readingOf(a);
        readings << shown.join(u' ');
    }
    return readings.join(u"; "_s);
}

// Rows of the rule tests below: words whose analyses are known.
struct RuleRow
{
    const char *name;
    const char16_t *word;
    const char *person;
    bool read;
};

constexpr RuleRow ReadingRules[] = {
    {"inflected_form_reads_as_its_ending", u"ültök", "PL_2", true},
    {"stem_tag_of_inflected_form_is_not_its_reading", u"ültök", "SG_3", false},
    {"past_tense_is_not_present", u"ültek", "PL_2", false},
    {"base_form_reads_as_its_own_tag", u"lakik", "SG_3", true},
    {"irregular_base_form", u"megy", "SG_3", true},
    {"verb_reading_among_noun_readings", u"lakom", "SG_1", true},
    {"definite_is_not_indefinite", u"olvasom", "SG_1", false},
};

struct KnownRow
{
    const char *name;
    const char16_t *word;
    bool known;
};

constexpr KnownRow KnownRules[] = {
    {"lengthened_vowel_known", u"szobát", true},
    // The joined gap a learner most often leaves wrong: the vowel not lengthened.
    {"unlengthened_vowel_unknown", u"szobat", false},
    {"capital_of_a_known_word", u"Újságot", true},
};

} // namespace

class tst_Morphology : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readingRule_data();
    void readingRule();
    void knownRule_data();
    void knownRule();
    void taughtForm_data();
    void taughtForm();
    void shownWord_data();
    void shownWord();

private:
    Taught taught;
    QHash<QString, QStringList> analyses;
    QSet<QString> unknown;
};

// One run of the analyser for every form, one of the spell checker for every
// word; the rows look up what they said.
void tst_Morphology::initTestCase()
{
    QStringList forms;
    for (const TaughtForm &f : taught.forms())
        forms << f.form;
    for (const RuleRow &r : ReadingRules)
        forms << QString::fromUtf16(r.word);
    forms.removeDuplicates(); // each analysis once
    const AnalyserRun analysed = runHunspell(u"-m"_s, forms);
    if (!analysed.error.isEmpty())
        QFAIL(qPrintable(analysed.error));
    analyses = parseAnalyses(analysed.output);

    QStringList words;
    for (const ShownWord &w : taught.words())
        words << w.word;
    for (const KnownRow &r : KnownRules)
        words << QString::fromUtf16(r.word);
    words.removeDuplicates();
    const AnalyserRun listed = runHunspell(u"-l"_s, words);
    if (!listed.error.isEmpty())
        QFAIL(qPrintable(listed.error));
    const QStringList unknownWords = listed.output.split(u'\n', Qt::SkipEmptyParts);
    unknown = QSet<QString>(unknownWords.begin(), unknownWords.end());

    qInfo("%lld verb forms and %lld words checked", qlonglong(taught.forms().size()),
          qlonglong(taught.words().size()));
}

void tst_Morphology::readingRule_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("person");
    QTest::addColumn<bool>("read");
    for (const RuleRow &r : ReadingRules)
        QTest::newRow(r.name) << QString::fromUtf16(r.word) << QString::fromLatin1(r.person) << r.read;
}

// The rule that judges the forms tells the present of a person from what an
// analysis also carries: the stem's own tag, the past, the definite.
void tst_Morphology::readingRule()
{
    QFETCH(QString, word);
    QFETCH(QString, person);
    QFETCH(bool, read);
    QCOMPARE(hasReading(analyses.value(word), presentTag(person)), read);
}

void tst_Morphology::knownRule_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    for (const KnownRow &r : KnownRules)
        QTest::newRow(r.name) << QString::fromUtf16(r.word) << r.known;
}

// The spell checker's list of unknown words is read: a word the dictionary
// lacks is caught.
void tst_Morphology::knownRule()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    QCOMPARE(!unknown.contains(word), known);
}

void tst_Morphology::taughtForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("where");
    for (const TaughtForm &f : taught.forms()) {
        const QString where = f.where.join(u"; "_s);
        QTest::newRow(qPrintable(where + u": "_s + f.form)) << f.form << f.person << where;
    }
}

// Every taught verb form is the present indicative indefinite of its person.
void tst_Morphology::taughtForm()
{
    QFETCH(QString, form);
    QFETCH(QString, person);
    QFETCH(QString, where);
    QVERIFY2(!person.isEmpty(), qPrintable(u"%1 (%2): no person known for it"_s.arg(form, where)));
    const QStringList read = analyses.value(form);
    QVERIFY2(hasReading(read, presentTag(person)),
             qPrintable(u"%1 (%2) should be %3; hunspell reads it as: %4"_s.arg(
                 form, where, presentTag(person), describe(read))));
}

void tst_Morphology::shownWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("where");
    for (const ShownWord &w : taught.words())
        QTest::newRow(qPrintable(w.word + u": "_s + w.where.first())) << w.word << w.where;
}

// Every word shown or accepted is a word of the language.
void tst_Morphology::shownWord()
{
    QFETCH(QString, word);
    QFETCH(QStringList, where);
    const QStringList places = where.mid(0, 3);
    QVERIFY2(!unknown.contains(word),
             qPrintable(u"%1 is not a word hunspell knows (%2%3)"_s.arg(
                 word, places.join(u"; "_s),
                 where.size() > places.size() ? u" and %1 more places"_s.arg(where.size() - places.size())
                                              : QString())));
}

QTEST_GUILESS_MAIN(tst_Morphology)
#include "tst_morphology.moc"
