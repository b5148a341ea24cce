// The content of exercise 5 against the tables it was typed from: every cell
// of the answer table, the two full texts, the joined gaps, the persons, the
// colours and the own accent keys of two word boxes, and the verdict on
// awkward input.

#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaprun.h"
#include "text/accentkeys.h"

#include <QRegularExpression>
#include <QTest>

using namespace gaptext;
using namespace Qt::Literals::StringLiterals;

namespace {

// One gap as the text lists it; the six cells Péter..ők separated by "|".
struct AnswerRow
{
    // Becomes the QTest row tag, so a failing gap is reported by this name.
    const char *name;
    GapCategory category;
    // An empty cell is a real answer: that person's form takes no ending, as in Péter's "bérel".
    const char16_t *cells;
};

// The position in the array is the gap number; nothing else ties a row to its gap. The size is
// fixed at GapCount, so a row too few still compiles and leaves null pointers in the last entry.
constexpr AnswerRow AnswerRows[GapCount] = {
    {"gap00_lak", GapCategory::Verb, u"ik|om|sz|unk|tok|nak"},
    {"gap01_kelenfold", GapCategory::Adverb, u"ön|ön|ön|ön|ön|ön"},
    {"gap02_berel_peter_empty", GapCategory::Verb, u"|ek|sz|ünk|tek|nek"},
    {"gap03_szoba_joined", GapCategory::DirectObject, u"t|t|t|t|t|t"},
    {"gap04_egyetem", GapCategory::Adverb, u"en|en|en|en|en|en"},
    {"gap05_tanul", GapCategory::Verb, u"|ok|sz|unk|tok|nak"},
    {"gap06_beszel", GapCategory::Verb, u"|ek|sz|ünk|tek|nek"},
    {"gap07_nemet", GapCategory::Adverb, u"ül|ül|ül|ül|ül|ül"},
    {"gap08_francia_joined", GapCategory::Adverb, u"ul|ul|ul|ul|ul|ul"},
    {"gap09_magyar", GapCategory::Adverb, u"ul|ul|ul|ul|ul|ul"},
    {"gap10_tanul", GapCategory::Verb, u"|ok|sz|unk|tok|nak"},
    {"gap11_szoba_joined", GapCategory::Adverb, u"ban|ban|ban|ban|ban|ban"},
    {"gap12_ul_en_ok_ti_tok", GapCategory::Verb, u"|ök|sz|ünk|tök|nek"},
    {"gap13_pihen", GapCategory::Verb, u"|ek|sz|ünk|tek|nek"},
    {"gap14_ujsag", GapCategory::DirectObject, u"ot|ot|ot|ot|ot|ot"},
    {"gap15_olvas_te_ol", GapCategory::Verb, u"|ok|ol|unk|tok|nak"},
    {"gap16_zene_joined", GapCategory::DirectObject, u"t|t|t|t|t|t"},
    {"gap17_hallgat", GapCategory::Verb, u"|ok|sz|unk|tok|nak"},
};

// The word box of a joined gap as the learner must leave it: the joined text
// without the gap's ending.
QString lengthenedWordBox(int gap)
{
    // An ordinary gap has no JoinedGap and gives null here, and the result is used unchecked, so
    // callers pass joined gaps only. Asking for person 0 is enough below because the four joined
    // gaps have the same ending for all six persons.
    const JoinedGap *j = joinedGap(gap);
    const QString joined = QString::fromUtf16(j->joinedText);
    // Gap 11: "A szobában" has 10 characters and "ban" has 3, which leaves "A szobá".
    return joined.chopped(expectedAnswer(0, gap).size());
}

// The text as it reads with every gap right, elements run together the way the
// window shows them: an ending sticks to what precedes it, other elements are
// separated by a space, and line ends and doubled spaces fall away.
QString solvedText(int person)
{
    QString text;
    for (const TextElement &e : textElements()) {
        switch (e.kind) {
        case ElementKind::Gap:
            // No space goes in front, so "lak" and "ik" become "lakik". An empty ending adds
            // nothing and leaves "bérel" as it stands.
            text += expectedAnswer(person, e.index);
            continue;
        case ElementKind::PersonLabel:
            text += u' ' + personLabel(person);
            continue;
        case ElementKind::WordBox:
            // The element carries a box number, not a gap number, so the joined gap is found by
            // its box. Only the lengthened word is added here; its ending comes with the gap
            // element, "szobá" and then "t".
            for (const JoinedGap &j : joinedGaps()) {
                if (j.wordBox == e.index)
                    text += u' ' + lengthenedWordBox(j.gap);
            }
            continue;
        case ElementKind::Label:
        case ElementKind::FixedBox:
            text += u' ' + QString::fromUtf16(e.text);
            continue;
        }
    }
    // This has to come before simplified(), which would turn the line end into a space:
    // "német\r\n" followed by "ül" must give "németül", not "német ül".
    text.remove(u"\r\n"_s);
    // Drops the space in front of the first element and reduces doubled ones, such as those in ".
    // Jól beszél".
    text = text.simplified();
    // Labels and boxes that begin with punctuation also got a space in front: "lakik . Kelenföld"
    // becomes "lakik. Kelenföld", and "németül , franciául" loses the space before its comma.
    text.replace(QRegularExpression(u" ([.,])"_s), u"\\1"_s);
    return text;
}

} // namespace

// Qt Test calls each private slot as a test and runs it once per row of the slot of the same name
// ending in _data, if there is one. The class has no fields, so no test depends on another having
// run. Column names and types in a _data slot must match the QFETCH lines of its test.
class tst_GapContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerTable_data();
    void answerTable();
    void fullText_data();
    void fullText();
    void readAloud_data();
    void readAloud();
    void textLayout();
    void joinedGapTable();
    void verdict_data();
    void verdict();
    void gapSentence_data();
    void gapSentence();
    void solvedGapsReadAsWords_data();
    void solvedGapsReadAsWords();
    void persons();
    void colours();
    void wordBoxKeys_data();
    void wordBoxKeys();
};

void tst_GapContent::answerTable_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("cells");
    for (int gap = 0; gap < GapCount; ++gap) {
        const AnswerRow &row = AnswerRows[gap];
        // split() keeps empty parts by default, so "|ek|sz|ünk|tek|nek" still gives six cells, the
        // first of them empty. Skipping empty parts would shift every person's ending by one.
        QTest::newRow(row.name) << gap << int(row.category)
                                << QString::fromUtf16(row.cells).split(u'|');
    }
}

// All 6 x 18 cells, the category of every gap, and that the filled-in answer
// of every ordinary gap is judged right (joined gaps: with the word lengthened).
void tst_GapContent::answerTable()
{
    QFETCH(int, gap);
    QFETCH(int, category);
    QFETCH(QStringList, cells);
    // QCOMPARE leaves the function on failure, so a row with too few cells stops here before
    // cells.at(person) can run past the end.
    QCOMPARE(cells.size(), PersonCount);
    QCOMPARE(int(gapCategory(gap)), category);
    for (int person = 0; person < PersonCount; ++person) {
        QCOMPARE(expectedAnswer(person, gap), cells.at(person));
        // Ordinary gaps are judged with an empty box. The check on joinedGap() also keeps
        // lengthenedWordBox() from following a null pointer.
        const QString box = joinedGap(gap) ? lengthenedWordBox(gap) : QString();
        // The row tag names only the gap, so the message adds which person failed.
        QVERIFY2(isRightAnswer(person, gap, cells.at(person), box),
                 qPrintable(u"person %1"_s.arg(person)));
    }
    // Only verb endings change with the person.
    const bool samePerson = cells.count(cells.first()) == PersonCount;
    // The check works both ways. Gap 1 has "ön" six times and must not be a verb; gap 0 has "ik"
    // only once and must be one. A verb row with six equal cells would fail too.
    QCOMPARE(samePerson, gapCategory(gap) != GapCategory::Verb);
}

void tst_GapContent::fullText_data()
{
    // Persons are numbered in the order of the combo box: 0 Péter, 1 én, 2 te, 3 mi, 4 ti, 5 ők.
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("text");
    QTest::newRow("peter_third_singular")
        << 0
        << u"Péter Budapesten lakik. Kelenföldön bérel egy szép szobát. Az egyetemen "
            "tanul. Jól beszél németül, franciául és magyarul. Most nem tanul. A "
            "szobában ül és pihen. Újságot olvas, és zenét hallgat."_s;
    QTest::newRow("te_second_singular")
        << 2
        << u"(Te) Budapesten laksz. Kelenföldön bérelsz egy szép szobát. Az egyetemen "
            "tanulsz. Jól beszélsz németül, franciául és magyarul. Most nem tanulsz. "
            "A szobában ülsz és pihensz. Újságot olvasol, és zenét hallgatsz."_s;
    // Rounded "ül" takes "tök" beside the "tek" of "pihen": "ültek" would be
    // the past tense.
    QTest::newRow("ti_second_plural")
        << 4
        << u"(Ti) Budapesten laktok. Kelenföldön béreltek egy szép szobát. Az "
            "egyetemen tanultok. Jól beszéltek németül, franciául és magyarul. Most "
            "nem tanultok. A szobában ültök és pihentek. Újságot olvastok, és zenét "
            "hallgattok."_s;
}

// The reading order, the captions, the word boxes and the answers together
// give the two texts of the book.
void tst_GapContent::fullText()
{
    QFETCH(int, person);
    QFETCH(QString, text);
    QCOMPARE(solvedText(person), text);
}

// Every label, gap and box appears once, on its line, with the captions whose
// spacing the window shows as is; the run moves through the gaps in the order
// the text gives them.
void tst_GapContent::textLayout()
{
    // The three lists collect element numbers in reading order, so comparing them below checks the
    // order as well as which numbers occur.
    QList<int> gaps, labels, boxes;
    int line = 1;
    for (const TextElement &e : textElements()) {
        // The line number may stay or rise by one, but not fall back or skip a line.
        QVERIFY(e.line == line || e.line == line + 1);
        line = e.line;
        switch (e.kind) {
        case ElementKind::Gap:
            // A gap element carries no text of its own; what belongs in it depends on the person
            // and comes from expectedAnswer().
            QCOMPARE(QString::fromUtf16(e.text), QString());
            gaps << e.index;
            break;
        case ElementKind::Label:
        case ElementKind::PersonLabel:
            // The person label shares the numbering of the ordinary labels, which is why 18 stands
            // first in the expected list.
            labels << e.index;
            break;
        case ElementKind::WordBox:
        case ElementKind::FixedBox:
            boxes << e.index;
            break;
        }
    }
    QCOMPARE(line, 5);
    // A learner who answers every gap right is led through them as they read.
    QList<int> ledThrough;
    GapRun run;
    run.start();
    for (int i = 0; i < GapCount; ++i) {
        // Has to be read before answer(), because a right answer moves the run on to the next open
        // gap.
        const int gap = run.currentGap();
        ledThrough << gap;
        const QString box = joinedGap(gap) ? lengthenedWordBox(gap) : QString();
        // No person was chosen, so the run is still on person 0, and the answers are looked up for
        // that person.
        QCOMPARE(run.answer(gap, expectedAnswer(0, gap), box).verdict, GapRunStep::Verdict::Right);
    }
    QCOMPARE(gaps, ledThrough);
    // 7, 13 and 17 are missing because no label has these numbers; labelCaption(7) below gives an
    // empty string for that reason.
    QCOMPARE(labels, (QList<int>{18, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15, 16}));
    // Fixed and word boxes share one numbering. 7, 6, 4 and 5 are the word boxes of the joined
    // gaps 3, 8, 11 and 16; the other four are fixed boxes.
    QCOMPARE(boxes, (QList<int>{3, 7, 2, 6, 8, 4, 9, 5}));

    QCOMPARE(labelCaption(18), u"Péter"_s);
    QCOMPARE(labelCaption(1), u". Kelenföld"_s);
    // Both spaces after the full stop belong to the caption. solvedText() reduces them to one, so
    // fullText() would not notice if one were lost.
    QCOMPARE(labelCaption(6), u".  Jól beszél"_s);
    QCOMPARE(labelCaption(9), u".  Most nem tanul"_s);
    QCOMPARE(labelCaption(12), u".  Újság"_s);
    QCOMPARE(labelCaption(7), QString()); // no such label
    // The line end is part of the stored text. solvedText() removes it, so it is checked here for
    // each fixed box.
    QCOMPARE(fixedBoxText(2), u"német\r\n"_s);
    QCOMPARE(fixedBoxText(3), u"egy szép\r\n"_s);
    QCOMPARE(fixedBoxText(8), u".\r\n"_s);
    QCOMPARE(fixedBoxText(9), u",\r\n"_s);
}

// Each joined gap: its word box, default text and joined text; the default
// with the ending is wrong, the lengthened word with it is right, and the
// ending alone in the table is what remains when the word is taken off.
void tst_GapContent::joinedGapTable()
{
    struct Row { int gap, box; QString defaultText, joined, lengthened; };
    const Row rows[] = {
        {3, 7, u"szoba"_s, u"szobát"_s, u"szobá"_s},
        {8, 6, u", francia"_s, u", franciául"_s, u", franciá"_s},
        {11, 4, u"A szoba"_s, u"A szobában"_s, u"A szobá"_s},
        {16, 5, u"és zene"_s, u"és zenét"_s, u"és zené"_s},
    };
    // Comparing the counts makes a joined gap added to the content fail here until it has a row.
    QCOMPARE(joinedGaps().size(), std::size(rows));
    for (const Row &row : rows) {
        const JoinedGap *j = joinedGap(row.gap);
        // Stops the test before the pointer is used if the gap is no longer a joined one.
        QVERIFY(j);
        QCOMPARE(j->wordBox, row.box);
        QCOMPARE(QString::fromUtf16(j->defaultText), row.defaultText);
        QCOMPARE(QString::fromUtf16(j->joinedText), row.joined);
        QCOMPARE(lengthenedWordBox(row.gap), row.lengthened);
        const QString ending = expectedAnswer(0, row.gap);
        // "szoba" and "t" give "szobat", which is not "szobát". The next check uses person 5 with
        // the ending looked up for person 0, since a joined gap's ending is the same for everyone.
        QVERIFY(!isRightAnswer(0, row.gap, ending, row.defaultText));
        QVERIFY(isRightAnswer(5, row.gap, ending, row.lengthened));
        // The word box text in the reading order is the same default.
        bool found = false;
        for (const TextElement &e : textElements()) {
            if (e.kind == ElementKind::WordBox && e.index == row.box) {
                QCOMPARE(QString::fromUtf16(e.text), row.defaultText);
                found = true;
            }
        }
        // Without this, a box missing from the reading order would pass unnoticed, because the
        // comparison in the loop would not run at all.
        QVERIFY(found);
    }
    // These must give null, since callers take null to mean that a gap is judged without a word
    // box.
    for (int gap : {0, 2, 7, 9, 17})
        QVERIFY(!joinedGap(gap));
}

void tst_GapContent::verdict_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("gapText");
    QTest::addColumn<QString>("wordBox");
    QTest::addColumn<bool>("right");

    // Stands for the word box of ordinary gaps, which have none.
    const QString none;
    QTest::newRow("peter_gap0_ik") << 0 << 0 << u"ik"_s << none << true;
    QTest::newRow("en_gap0_ik_is_peters") << 1 << 0 << u"ik"_s << none << false;
    QTest::newRow("capital_Ik_wrong") << 0 << 0 << u"Ik"_s << none << false;
    QTest::newRow("spaces_around_trimmed") << 0 << 0 << u"  ik "_s << none << true;
    QTest::newRow("space_inside_counts") << 0 << 0 << u"i k"_s << none << false;
    // Only plain spaces are trimmed. This row and the next two hold that a tab, a line break and a
    // no-break space at the end count as typed text and make the answer wrong.
    QTest::newRow("tab_not_trimmed") << 0 << 0 << u"ik\t"_s << none << false;
    QTest::newRow("line_break_not_trimmed") << 0 << 0 << u"ik\r\n"_s << none << false;
    QTest::newRow("nbsp_not_trimmed") << 0 << 0 << u"ik\u00a0"_s << none << false;
    QTest::newRow("peter_gap2_empty_right") << 0 << 2 << QString() << none << true;
    // The spaces are trimmed to nothing, and nothing is what Péter's "tanul" takes.
    QTest::newRow("peter_gap5_spaces_only_right") << 0 << 5 << u"   "_s << none << true;
    QTest::newRow("peter_gap2_ek_wrong") << 0 << 2 << u"ek"_s << none << false;
    QTest::newRow("peter_gap5_ok_wrong") << 0 << 5 << u"ok"_s << none << false;
    QTest::newRow("en_gap2_empty_wrong") << 1 << 2 << QString() << none << false;
    QTest::newRow("te_gap15_ol_right") << 2 << 15 << u"ol"_s << none << true;
    QTest::newRow("te_gap15_sz_wrong") << 2 << 15 << u"sz"_s << none << false;
    QTest::newRow("en_gap12_ok_accent_counts") << 1 << 12 << u"ok"_s << none << false;
    QTest::newRow("gap7_ul_without_umlaut") << 3 << 7 << u"ul"_s << none << false;
    QTest::newRow("gap3_unlengthened") << 0 << 3 << u"t"_s << u"szoba"_s << false;
    QTest::newRow("gap3_lengthened") << 0 << 3 << u"t"_s << u"szobá"_s << true;
    // A joined gap is judged on box and gap put together, so an empty box with the whole word in
    // the gap also gives "szobát".
    QTest::newRow("gap3_whole_word_in_gap") << 0 << 3 << u"szobát"_s << QString() << true;
    QTest::newRow("gap3_ending_alone_ignores_box")
        << 0 << 3 << u"t"_s << QString() << false;
    // Each part is trimmed before they are joined. Trimming only the joined string would leave the
    // spaces between "szobá" and "t" and make this wrong.
    QTest::newRow("gap3_both_trimmed") << 4 << 3 << u" t "_s << u" szobá  "_s << true;
    QTest::newRow("gap3_space_between_wrong") << 0 << 3 << u"t"_s << u"szob á"_s << false;
    // The comma and space at the start of the box belong to the compared text, ", franciául".
    QTest::newRow("gap8_lengthened") << 2 << 8 << u"ul"_s << u", franciá"_s << true;
    QTest::newRow("gap8_default_box") << 2 << 8 << u"ul"_s << u", francia"_s << false;
    QTest::newRow("gap11_lengthened") << 5 << 11 << u"ban"_s << u"A szobá"_s << true;
    QTest::newRow("gap11_lower_case_a") << 5 << 11 << u"ban"_s << u"a szobá"_s << false;
    QTest::newRow("gap16_lengthened") << 1 << 16 << u"t"_s << u"és zené"_s << true;
    QTest::newRow("gap16_box_with_line_break")
        << 1 << 16 << u"t"_s << u"és zené\r\n"_s << false;
    QTest::newRow("emoji") << 0 << 0 << u"ik\U0001F600"_s << none << false;
    QTest::newRow("other_script") << 3 << 0 << u"унк"_s << none << false;
    QTest::newRow("very_long") << 0 << 0 << QString(100000, u'k') << none << false;
    // 17 is the last gap. The typed text is empty on purpose: it must not pass as right by
    // matching an empty answer for a gap that does not exist.
    QTest::newRow("gap_out_of_range") << 0 << 18 << QString() << none << false;
    QTest::newRow("gap_negative") << 0 << -1 << QString() << none << false;
    // "ön" is right in gap 1 for each real person, so only the person number 6 can make this
    // wrong.
    QTest::newRow("person_out_of_range") << 6 << 1 << u"ön"_s << none << false;
}

void tst_GapContent::verdict()
{
    QFETCH(int, person);
    QFETCH(int, gap);
    QFETCH(QString, gapText);
    QFETCH(QString, wordBox);
    QFETCH(bool, right);
    QCOMPARE(isRightAnswer(person, gap, gapText, wordBox), right);
}

// What a listener hears as the context of a gap: its own sentence, no more,
// with the person's label and the word boxes in place.
void tst_GapContent::gapSentence_data()
{
    QTest::addColumn<int>("gap");
    // The label text is handed in by the caller and read as given, brackets included, rather than
    // looked up from a person number.
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("first_sentence_starts_with_the_person")
        << 0 << u"Péter"_s << u"Péter Budapesten lak blank."_s;
    QTest::newRow("person_label_follows_the_person") << 0 << u"(Én)"_s << u"(Én) Budapesten lak blank."_s;
    // The label ". Kelenföld" holds both the end of one sentence and the start of the next, so the
    // sentence has to begin inside the label, after its full stop.
    QTest::newRow("sentence_after_a_full_stop_label") << 1 << u"Péter"_s
                                                      << u"Kelenföld blank bérel blank egy szép szoba blank."_s;
    QTest::newRow("fixed_box_line_break_read_as_a_space")
        << 3 << u"Péter"_s << u"Kelenföld blank bérel blank egy szép szoba blank."_s;
    // The comma comes from the word box ", francia" and attaches to the blank before it, while the
    // line end after "német" reads as a space.
    QTest::newRow("comma_of_a_word_box_joins_the_blank")
        << 8 << u"Péter"_s << u"Jól beszél blank német blank, francia blank és magyar blank."_s;
    // The full stop comes from fixed box 8, ".\r\n", so a sentence can end in a box as well as in
    // a label.
    QTest::newRow("sentence_ended_by_a_fixed_box") << 10 << u"Péter"_s << u"Most nem tanul blank."_s;
    QTest::newRow("last_sentence_over_a_line_break") << 17 << u"Péter"_s
                                   << u"Újság blank olvas blank, és zene blank hallgat blank."_s;
}

void tst_GapContent::gapSentence()
{
    QFETCH(int, gap);
    QFETCH(QString, person);
    QFETCH(QString, sentence);
    // The namespace has to be spelled out: inside the class the plain name finds the test slot,
    // which takes no arguments.
    QCOMPARE(gaptext::gapSentence(gap, person), sentence);
    QCOMPARE(gaptext::gapSentence(-1, person), QString());
    QCOMPARE(gaptext::gapSentence(GapCount, person), QString());
}

// Solved gaps read as the words they made, the person's forms, as the eye
// sees them filled; the gap asked about and open gaps stay "blank".
void tst_GapContent::solvedGapsReadAsWords_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("person");
    QTest::addColumn<QList<int>>("solved");
    QTest::addColumn<QString>("sentence");
    // A solved gap joins its word without a space, "Kelenföld" and "ön", while gap 2, the one
    // asked about, and gap 3, still open, read as "blank".
    QTest::newRow("solved_gap_before_the_one_asked")
        << 2 << 0 << QList<int>{1} << u"Kelenföldön bérel blank egy szép szoba blank."_s;
    // The whole joined word replaces box and blank together, so the default "szoba" must not show
    // up beside "szobát".
    QTest::newRow("solved_joined_gap_reads_its_lengthened_word")
        << 1 << 1 << QList<int>{3} << u"Kelenföld blank bérel blank egy szép szobát."_s;
    // Péter's ending in gap 2 is empty, so once solved its blank disappears and "bérel" stands
    // alone. Gap 1 is in the solved list too, but it is the one asked about.
    QTest::newRow("the_gap_asked_about_stays_blank_though_solved")
        << 1 << 0 << QList<int>{1, 2} << u"Kelenföld blank bérel egy szép szoba blank."_s;
    QTest::newRow("person_form_of_a_verb_gap")
        << 1 << 1 << QList<int>{2} << u"Kelenföld blank bérelek egy szép szoba blank."_s;
    QTest::newRow("solved_gaps_of_other_sentences_change_nothing")
        << 0 << 0 << QList<int>{1, 2, 3} << u"Péter Budapesten lak blank."_s;
}

void tst_GapContent::solvedGapsReadAsWords()
{
    QFETCH(int, gap);
    QFETCH(int, person);
    QFETCH(QList<int>, solved);
    QFETCH(QString, sentence);
    const QString caption = gaptext::personLabel(person);
    // The last argument is asked by gap number whether a gap is solved; the lambda answers from
    // this row's list.
    QCOMPARE(gaptext::gapSentence(gap, caption, person, [&](int g) { return solved.contains(g); }), sentence);
}

void tst_GapContent::persons()
{
    // The combo box and the label word the same person differently: "te" is chosen and "(Te)" is
    // shown, while "Péter" is the same in both.
    const QStringList items{u"Péter"_s, u"én"_s, u"te"_s,
                            u"mi"_s, u"ti"_s, u"ők"_s};
    const QStringList labels{u"Péter"_s, u"(Én)"_s, u"(Te)"_s,
                             u"(Mi)"_s, u"(Ti)"_s, u"Ők"_s};
    QCOMPARE(personComboItems(), items);
    for (int i = 0; i < PersonCount; ++i) {
        // The place in the combo box is the person number used for every answer, so reordering the
        // items would give learners another person's endings.
        QCOMPARE(personIndexOf(items.at(i)), i);
        QCOMPARE(personLabel(i), labels.at(i));
    }
    QCOMPARE(personLabel(0), labelCaption(18)); // the label shows Péter at opening
    // The match is exact: case and spaces count, and the placeholder "Ki?" is no person either.
    for (const QString &other : {u"Ki?"_s, u"péter"_s, u"Én"_s,
                                 u" te"_s, QString()})
        QCOMPARE(personIndexOf(other), -1);
    QCOMPARE(personLabel(-1), QString());
    QCOMPARE(personLabel(6), QString());
}

void tst_GapContent::colours()
{
    const CategoryColours verb = categoryColours(GapCategory::Verb);
    QCOMPARE(verb.openBackground, 0xFFFFFFu);
    QCOMPARE(verb.solvedBackground, 0xFFFFFFu);
    // A solved verb is marked by red text on an unchanged white background. The other two
    // categories do the reverse: their background deepens and their text colour stays unset.
    QCOMPARE(verb.solvedText, std::optional<quint32>(0xFF0000u));
    const CategoryColours adverb = categoryColours(GapCategory::Adverb);
    QCOMPARE(adverb.openBackground, 0xFFE0C0u);
    QCOMPARE(adverb.solvedBackground, 0xFFC080u);
    QVERIFY(!adverb.solvedText);
    const CategoryColours object = categoryColours(GapCategory::DirectObject);
    QCOMPARE(object.openBackground, 0xFFFFC0u);
    QCOMPARE(object.solvedBackground, 0xFFFF00u);
    QVERIFY(!object.solvedText);
}

void tst_GapContent::wordBoxKeys_data()
{
    QTest::addColumn<QChar>("typed");
    // The two result columns are the letter from the word boxes' own table and the letter from the
    // shared one. A key that a table does not map comes back unchanged.
    QTest::addColumn<QChar>("ownLetter");
    QTest::addColumn<QChar>("sharedLetter");

    QTest::newRow("apostrophe_a_both") << QChar(u'\'') << QChar(u'á') << QChar(u'á');
    QTest::newRow("semicolon_e_both") << QChar(u';') << QChar(u'é') << QChar(u'é');
    QTest::newRow("grave_i_both") << QChar(u'`') << QChar(u'í') << QChar(u'í');
    QTest::newRow("backslash_o_not_u") << QChar(u'\\') << QChar(u'ó') << QChar(u'ű');
    QTest::newRow("left_bracket_o_umlaut") << QChar(u'[') << QChar(u'ö') << QChar(u'ő');
    QTest::newRow("hyphen_o_double_acute") << QChar(u'-') << QChar(u'ő') << QChar(u'ü');
    // The own table maps this key and the shared one lets it through; the digit 0 below is the
    // opposite case.
    QTest::newRow("slash_u_acute_own_only") << QChar(u'/') << QChar(u'ú') << QChar(u'/');
    QTest::newRow("right_bracket_u_umlaut") << QChar(u']') << QChar(u'ü') << QChar(u'ú');
    QTest::newRow("equals_u_double_acute") << QChar(u'=') << QChar(u'ű') << QChar(u'ó');
    QTest::newRow("digit_0_passes_own") << QChar(u'0') << QChar(u'0') << QChar(u'ö');
    // This row and the next two hold that the own table gives no capitals, where the shared one
    // turns the same characters into Á, É and Ó.
    QTest::newRow("quote_no_capital_own") << QChar(u'"') << QChar(u'"') << QChar(u'Á');
    QTest::newRow("colon_no_capital_own") << QChar(u':') << QChar(u':') << QChar(u'É');
    QTest::newRow("plus_no_capital_own") << QChar(u'+') << QChar(u'+') << QChar(u'Ó');
    QTest::newRow("letter_passes") << QChar(u'a') << QChar(u'a') << QChar(u'a');
    QTest::newRow("space_passes") << QChar(u' ') << QChar(u' ') << QChar(u' ');
    QTest::newRow("full_stop_passes") << QChar(u'.') << QChar(u'.') << QChar(u'.');
    QTest::newRow("accented_passes") << QChar(u'ő') << QChar(u'ő') << QChar(u'ő');
}

// The own table of Text4 and Text5, beside the shared one it departs from.
void tst_GapContent::wordBoxKeys()
{
    QFETCH(QChar, typed);
    QFETCH(QChar, ownLetter);
    QFETCH(QChar, sharedLetter);
    QCOMPARE(QChar(mapWordBoxKey(typed.unicode())), ownLetter);
    QCOMPARE(QChar(mapAccentKey(typed.unicode())), sharedLetter);
}

// What is read aloud: the word a solved gap completes, and the whole text in
// a person, with the on-screen pieces joined as they read.
void tst_GapContent::readAloud_data()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("gap"); // -1: the whole text
    QTest::addColumn<QString>("spoken");

    QTest::newRow("label_word_with_its_ending") << 1 << 0 << u"lakom"_s;
    QTest::newRow("last_word_of_a_longer_label") << 0 << 4 << u"egyetemen"_s;
    QTest::newRow("peter_leaves_the_verb_as_it_is") << 0 << 2 << u"bérel"_s;
    // The line end stored after "német" must vanish inside the word, as in solvedText().
    QTest::newRow("word_of_a_fixed_box_across_a_line_break") << 3 << 7 << u"németül"_s;
    QTest::newRow("joined_gap_without_the_comma") << 2 << 8 << u"franciául"_s;
    // The box and ending make "és zenét", but only the last word is spoken.
    QTest::newRow("joined_gap_last_word_only") << 5 << 16 << u"zenét"_s;
    QTest::newRow("te_reads_olvasol") << 2 << 15 << u"olvasol"_s;
    QTest::newRow("no_such_gap") << 0 << 18 << QString();
    QTest::newRow("whole_text_peter")
        << 0 << -1
        << u"Péter Budapesten lakik. Kelenföldön bérel egy szép szobát. Az egyetemen tanul. Jól beszél németül, "
           u"franciául és magyarul. Most nem tanul. A szobában ül és pihen. Újságot olvas, és zenét hallgat."_s;
    // The label shows "(Én)", but the spoken text says "Én"; gapSentence() keeps the brackets it
    // is given.
    QTest::newRow("whole_text_en_without_brackets")
        << 1 << -1
        << u"Én Budapesten lakom. Kelenföldön bérelek egy szép szobát. Az egyetemen tanulok. Jól beszélek németül, "
           u"franciául és magyarul. Most nem tanulok. A szobában ülök és pihenek. Újságot olvasok, és zenét "
           u"hallgatok."_s;
    QTest::newRow("whole_text_ok")
        << 5 << -1
        << u"Ők Budapesten laknak. Kelenföldön bérelnek egy szép szobát. Az egyetemen tanulnak. Jól beszélnek "
           u"németül, franciául és magyarul. Most nem tanulnak. A szobában ülnek és pihennek. Újságot olvasnak, és "
           u"zenét hallgatnak."_s;
    QTest::newRow("whole_text_no_such_person") << 6 << -1 << QString();
}

void tst_GapContent::readAloud()
{
    QFETCH(int, person);
    QFETCH(int, gap);
    QFETCH(QString, spoken);
    // The sign of the gap chooses the function, so -1 does not reach completedWord(); its handling
    // of a bad gap is tested with 18 instead.
    QCOMPARE(gap < 0 ? wholeText(person) : completedWord(person, gap), spoken);
}

// Makes a main() without an application object, which is enough because the tests only compare
// values. The .moc include after it is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_APPLESS_MAIN(tst_GapContent)
#include "tst_gapcontent.moc"
