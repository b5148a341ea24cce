// The content of exercise 3 against the tables of the course: verb forms of
// every picture in every person it meets, the sentences of the basic exercise
// and of the extended variant, the persons, capitalisation of the targets and
// the main-words hint.

#include "exercises/pictures/picturecontent.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace pictures;

namespace {

// The verb forms of each picture: singular pictures in codes 1, 2, 3, plural
// pictures in codes 11, 22, 33 (44 forms like 33).
struct FormsRow
{
    int picture;
    const char16_t *forms;
};

// Each row packs three forms into one string with a comma and a space between them, and
// verbForms_data splits at exactly that pair. A missing space would leave two forms joined and
// stop the data function. Row 0 gives megyünk for code 11, mentek for 22 and mennek for 33, while
// row 3 gives bérelek, bérelsz and bérel for codes 1, 2 and 3.
const FormsRow VerbForms[] = {
    {0, u"megyünk, mentek, mennek"},
    {1, u"állunk, álltok, állnak"},
    {2, u"olvasunk, olvastok, olvasnak"},
    {3, u"bérelek, bérelsz, bérel"},
    {4, u"lakom, laksz, lakik"},
    {5, u"főzök, főzöl, főz"},
    {6, u"fizetek, fizetsz, fizet"},
    {7, u"kérek, kérsz, kér"},
    {8, u"mosok, mosol, mos"},
    {9, u"keresek, keresel, keres"},
    {10, u"nézek, nézel, néz"},
    {11, u"megyek, mész, megy"},
    {12, u"ülök, ülsz, ül"},
    {13, u"olvasok, olvasol, olvas"},
    {14, u"sietek, sietsz, siet"},
    {15, u"várok, vársz, vár"},
    {16, u"pihenek, pihensz, pihen"},
    {17, u"veszek, veszel, vesz"},
    {18, u"gépelek, gépelsz, gépel"},
    {19, u"beszélek, beszélsz, beszél"},
    {20, u"hallgatok, hallgatsz, hallgat"},
    {21, u"táncolok, táncolsz, táncol"},
    {22, u"hallgatunk, hallgattok, hallgatnak"},
    {23, u"sétálunk, sétáltok, sétálnak"},
    {24, u"mosunk, mostok, mosnak"},
    {25, u"nézünk, néztek, néznek"},
    {26, u"főzünk, főztök, főznek"},
    {27, u"keresünk, kerestek, keresnek"},
    {28, u"olvasunk, olvastok, olvasnak"},
    {29, u"megyünk, mentek, mennek"},
    {30, u"táncolunk, táncoltok, táncolnak"},
    {31, u"ülünk, ültök, ülnek"},
};

// Chains the calls that lead to the two accepted sentences: the person comes first, because its
// code decides the ending, and code, subject and ending then go into targetSentences. k is the
// person draw of the extended variant, 1 to 3. For extended, picture 3 and k 3 the result is
// "Szabó úr autót bérel." and "Szabó úr egy autót bérel."
TargetSentences sentencesFor(bool extended, int picture, int k)
{
    const PersonChoice person = personFor(extended, picture, k);
    const QString ending = verbEnding(picture, person.code);
    return targetSentences(picture, person.code, person.subject, ending);
}

} // namespace

class TestPictureContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as tests in the order declared and first calls the slot with
    // the same name plus _data to fill its table. Rename the two together, or QFETCH finds no
    // columns.
    void verbForms_data();
    void verbForms();
    void megyStemIsSetBeforeEveryUse();
    void basicSentences_data();
    void basicSentences();
    void extendedSentences_data();
    void extendedSentences();
    void judging_data();
    void judging();
    void extendedPersons_data();
    void extendedPersons();
    void capitaliseTarget_data();
    void capitaliseTarget();
    void mainWords_data();
    void mainWords();
    void tablesAreComplete();
};

void TestPictureContent::verbForms_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("form");
    for (const FormsRow &row : VerbForms) {
        const QStringList forms = QString::fromUtf16(row.forms).split(u", "_s);
        // QCOMPARE returns from the function on a mismatch, so a row without exactly three forms
        // stops here and forms[c] below stays within the list.
        QCOMPARE(forms.size(), 3);
        // Pictures 3 to 21 show one person; 0, 1, 2 and 22 to 31 show more.
        const bool singular = row.picture >= 3 && row.picture <= 21;
        // The three forms are paired with codes by position. The last form of picture 3, bérel,
        // gets code 3, and the last form of picture 0, mennek, gets code 33.
        const int codes[] = {singular ? 1 : 11, singular ? 2 : 22, singular ? 3 : 33};
        for (int c = 0; c < 3; ++c) {
            // Picture and code together make the row name unique, as in picture03_code1_ followed
            // by the form, so a failure can be traced to one cell of the table.
            QTest::addRow("picture%02d_code%d_%s", row.picture, codes[c], qPrintable(forms[c]))
                << row.picture << codes[c] << forms[c];
        }
        // With this extra row a plural picture has four rows and a singular one three: 13 times 4
        // plus 19 times 3 makes 109 rows in all.
        if (!singular) // the polite form conjugates like the third person plural
            QTest::addRow("picture%02d_code44_%s", row.picture, qPrintable(forms[2]))
                << row.picture << 44 << forms[2];
    }
}

void TestPictureContent::verbForms()
{
    QFETCH(int, picture);
    QFETCH(int, code);
    QFETCH(QString, form);
    const QString ending = verbEnding(picture, code);
    // Only the joined word is compared, so this test would not notice a letter moving from the
    // stem to the ending as long as both still make the right form.
    QCOMPARE(verbStem(picture, code) + ending, form);
}

// Pictures 0, 11 and 29 share the verb megy, whose stem changes with the person. The steps jump
// between these pictures and persons to show that no form depends on the call before it.
void TestPictureContent::megyStemIsSetBeforeEveryUse()
{
    // The stem follows the person alone, whichever person came before.
    const PictureTables before = pictureTables();
    // Neighbouring steps ask for different forms, apart from the two mennek for codes 33 and 44. A
    // stem left over from mész would spoil megyek in the second step, and one left over from
    // mentek would spoil megyünk in the fourth.
    const struct
    {
        int picture, code;
        const char16_t *form;
    } sequence[] = {{11, 2, u"mész"}, {11, 1, u"megyek"}, {0, 22, u"mentek"}, {0, 11, u"megyünk"},
                    {29, 33, u"mennek"}, {29, 44, u"mennek"}, {11, 3, u"megy"}, {0, 33, u"mennek"}};
    for (const auto &step : sequence) {
        // The ending is taken in a statement of its own, so verbEnding has run before verbStem is
        // asked. Inside a single sum C++ would leave the order of the two calls open.
        const QString ending = verbEnding(step.picture, step.code);
        QCOMPARE(verbStem(step.picture, step.code) + ending, QString::fromUtf16(step.form));
    }
    // The other verbs are never rewritten.
    for (int i = 0; i < PictureCount; ++i) {
        // The three pictures of megy are left out because their stem may differ after the steps
        // above. The other 29 verbs are held against the copy taken before the first call.
        if (i != 0 && i != 11 && i != 29)
            QCOMPARE(pictureTables().verbs[i], before.verbs[i]);
    }
}

// The rows cover pictures 0 to 5, each in the one person the basic exercise gives it. Captions are
// compared with their brackets, which önök alone does without.
void TestPictureContent::basicSentences_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // The two sentences differ only in the article here: A has "A moziba", B has "Moziba", and the
    // capital moves to whichever word comes first. Where both complements are alike, as in picture
    // 1, a and b are the same text.
    QTest::newRow("picture0_ti_article_or_none") << 0 << 22 << u"(ti)"_s << u"A moziba mentek."_s << u"Moziba mentek."_s;
    QTest::newRow("picture1_mi") << 1 << 11 << u"(mi)"_s << u"Az egyetem előtt állunk."_s << u"Az egyetem előtt állunk."_s;
    QTest::newRow("picture2_onok_caption_without_brackets")
        << 2 << 44 << u"önök"_s << u"Önök újságot olvasnak."_s << u"Önök újságot olvasnak."_s;
    QTest::newRow("picture3_te_egy") << 3 << 2 << u"(te)"_s << u"Autót bérelsz."_s << u"Egy autót bérelsz."_s;
    QTest::newRow("picture4_en_lak_stem") << 4 << 1 << u"(én)"_s << u"Szállodában lakom."_s << u"A szállodában lakom."_s;
    QTest::newRow("picture5_te_accented_ending") << 5 << 2 << u"(te)"_s << u"A konyhában főzöl."_s << u"A konyhában főzöl."_s;
}

void TestPictureContent::basicSentences()
{
    QFETCH(int, picture);
    QFETCH(int, code);
    QFETCH(QString, caption);
    QFETCH(QString, a);
    QFETCH(QString, b);
    // The extended draw must not matter in the basic exercise.
    for (int k = 1; k <= 3; ++k) {
        // Going through k 1, 2 and 3 with extended false must give the same person each time, for
        // example code 22 for picture 0 whatever k is.
        const PersonChoice person = personFor(false, picture, k);
        QCOMPARE(person.code, code);
        QCOMPARE(person.caption, caption);
        QVERIFY(person.showLabel);
        // The basic exercise names the person by its label alone, so the number of the person
        // picture stays 0. In the extended rows further down it lies between 51 and 57.
        QCOMPARE(person.personPicture, 0);
        const TargetSentences targets = sentencesFor(false, picture, k);
        QCOMPARE(targets.a, a);
        QCOMPARE(targets.b, b);
    }
}

// k picks the person: 1 and 2 leave the subject out, so the complement or its article gets the
// capital, while 3 writes a subject in front. Picture 3 gives "Autót bérelek." for k 1 but "Szabó
// úr autót bérel." for k 3.
void TestPictureContent::extendedSentences_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("picture3_third_person_writes_subject")
        << 3 << 3 << u"Szabó úr autót bérel."_s << u"Szabó úr egy autót bérel."_s;
    QTest::newRow("picture4_lakik_in_third_person")
        << 4 << 3 << u"Kis úr szállodában lakik."_s << u"Kis úr a szállodában lakik."_s;
    QTest::newRow("picture11_mesz") << 11 << 2 << u"A bankba mész."_s << u"Bankba mész."_s;
    QTest::newRow("picture0_ok_capitalised_with_accent")
        << 0 << 3 << u"Ők a moziba mennek."_s << u"Ők moziba mennek."_s;
    // Sentence A writes the sum as a word and takes a capital, Ezer. Sentence B begins with a
    // digit, which has no capital, and the word after it must not be raised instead.
    QTest::newRow("picture6_digit_first_stays") << 6 << 1 << u"Ezer forintot fizetek."_s << u"1000 forintot fizetek."_s;
    QTest::newRow("picture31_ti") << 31 << 2 << u"Az étteremben ültök."_s << u"Egy étteremben ültök."_s;
    QTest::newRow("picture3_en_no_subject") << 3 << 1 << u"Autót bérelek."_s << u"Egy autót bérelek."_s;
    QTest::newRow("picture23_ok_not_the_pictures_subject")
        << 23 << 3 << u"Ők a kertben sétálnak."_s << u"Ők a kertben sétálnak."_s;
    QTest::newRow("picture30_mi") << 30 << 1 << u"A klubban táncolunk."_s << u"Egy klubban táncolunk."_s;
    QTest::newRow("picture16_lower_case_subject_capitalised")
        << 16 << 3 << u"A tanárnő a szobában pihen."_s << u"A tanárnő a szobában pihen."_s;
    QTest::newRow("picture10_teve") << 10 << 2 << u"Televíziót nézel."_s << u"Tévét nézel."_s;
}

void TestPictureContent::extendedSentences()
{
    QFETCH(int, picture);
    QFETCH(int, k);
    QFETCH(QString, a);
    QFETCH(QString, b);
    const TargetSentences targets = sentencesFor(true, picture, k);
    QCOMPARE(targets.a, a);
    QCOMPARE(targets.b, b);
}

// The basic rows pass k as 0, outside the range 1 to 3, because the person is fixed there and the
// draw is ignored.
void TestPictureContent::judging_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("sentence_a") << false << 0 << 0 << u"A moziba mentek."_s << true;
    QTest::newRow("sentence_b") << false << 0 << 0 << u"Moziba mentek."_s << true;
    // From here on come near misses. isAccepted compares the text as it stands and mends nothing:
    // capitals, full stop and spaces are put right by PictureRun::answer before it judges, so the
    // bare comparison has to refuse them.
    QTest::newRow("verb_first_order_rejected") << false << 0 << 0 << u"Mentek moziba."_s << false;
    QTest::newRow("exclamation_mark_rejected") << false << 0 << 0 << u"Moziba mentek!"_s << false;
    QTest::newRow("lower_case_rejected") << false << 0 << 0 << u"moziba mentek."_s << false;
    QTest::newRow("missing_accent_rejected") << false << 5 << 0 << u"A konyhaban főzöl."_s << false;
    QTest::newRow("wrong_accent_rejected") << false << 5 << 0 << u"A konyhában fözöl."_s << false;
    QTest::newRow("double_space_rejected") << false << 1 << 0 << u"Az egyetem  előtt állunk."_s << false;
    // The third person needs its subject, since the verb form alone does not tell who is meant. In
    // the first person the opposite holds, and a written "Én" is refused.
    QTest::newRow("third_person_needs_subject") << true << 3 << 3 << u"Autót bérel."_s << false;
    QTest::newRow("third_person_with_subject") << true << 3 << 3 << u"Szabó úr autót bérel."_s << true;
    QTest::newRow("first_person_without_en") << true << 3 << 1 << u"Autót bérelek."_s << true;
    QTest::newRow("first_person_with_en_rejected") << true << 3 << 1 << u"Én autót bérelek."_s << false;
    QTest::newRow("plural_third_with_ok") << true << 23 << 3 << u"Ők a kertben sétálnak."_s << true;
    QTest::newRow("plural_third_with_subject_rejected") << true << 23 << 3 << u"A lányok a kertben sétálnak."_s << false;
    QTest::newRow("empty_rejected") << false << 0 << 0 << QString() << false;
    // An empty answer has turned into this text by the time the run judges it, because the full
    // stop is added first. It therefore has to be refused just like the empty string.
    QTest::newRow("full_stop_only_rejected") << false << 0 << 0 << u"."_s << false;
}

void TestPictureContent::judging()
{
    QFETCH(bool, extended);
    QFETCH(int, picture);
    QFETCH(int, k);
    QFETCH(QString, sentence);
    QFETCH(bool, accepted);
    QCOMPARE(isAccepted(sentencesFor(extended, picture, k), sentence), accepted);
}

// In singular pictures k 1, 2, 3 becomes code 1, 2, 3 with person pictures 51 to 53; in plural
// ones it becomes 11, 22, 33 with 55 to 57. Pictures 2, 21 and 22 stand beside the borders between
// the two groups.
void TestPictureContent::extendedPersons_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("personPicture");
    QTest::addColumn<bool>("showLabel");
    QTest::newRow("singular_first") << 3 << 1 << 1 << u"(én)"_s << 51 << false;
    QTest::newRow("singular_second") << 21 << 2 << 2 << u"(te)"_s << 52 << false;
    // The name label appears in the singular third person alone, where the learner has to write
    // that name. The plural third person takes ők for its subject, and its person picture is
    // enough.
    QTest::newRow("singular_third_shows_name") << 5 << 3 << 3 << u"Éva"_s << 53 << true;
    QTest::newRow("singular_third_last_singular") << 21 << 3 << 3 << u"Péter"_s << 53 << true;
    QTest::newRow("plural_first") << 2 << 1 << 11 << u"(mi)"_s << 55 << false;
    QTest::newRow("plural_second") << 22 << 2 << 22 << u"(ti)"_s << 56 << false;
    QTest::newRow("plural_third_shows_picture") << 30 << 3 << 33 << u"ők"_s << 57 << false;
    QTest::newRow("picture0_is_plural") << 0 << 3 << 33 << u"ők"_s << 57 << false;
}

void TestPictureContent::extendedPersons()
{
    QFETCH(int, picture);
    QFETCH(int, k);
    QFETCH(int, code);
    QFETCH(QString, caption);
    QFETCH(int, personPicture);
    QFETCH(bool, showLabel);
    const PersonChoice person = personFor(true, picture, k);
    QCOMPARE(person.code, code);
    QCOMPARE(person.caption, caption);
    QCOMPARE(person.personPicture, personPicture);
    QCOMPARE(person.showLabel, showLabel);
}

void TestPictureContent::capitaliseTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("o_double_acute") << u"ők a moziba mennek."_s << u"Ők a moziba mennek."_s;
    QTest::newRow("o_umlaut") << u"önök"_s << u"Önök"_s;
    QTest::newRow("u_acute") << u"újságot olvasnak."_s << u"Újságot olvasnak."_s;
    QTest::newRow("digit_unchanged") << u"1000 forintot fizetek."_s << u"1000 forintot fizetek."_s;
    QTest::newRow("capital_unchanged") << u"Szabó úr"_s << u"Szabó úr"_s;
    // Trimming has to come before raising. In the other order the first character would be a
    // space, which has no capital, and the a behind it would stay small.
    QTest::newRow("spaces_trimmed_then_raised") << u"  a moziba  "_s << u"A moziba"_s;
    QTest::newRow("only_first_raised") << u"a b c"_s << u"A b c"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("spaces_only") << u"   "_s << QString();
    // The emoji takes two UTF-16 units, and both have to come out unchanged and together. The next
    // row needs the pair read as one character, since neither half has a capital of its own.
    QTest::newRow("surrogate_pair_not_split") << u"😀 mozi"_s << u"😀 mozi"_s;
    QTest::newRow("deseret_pair_raised_whole") << u"𐐨x"_s << u"𐐀x"_s;
    // The mark stays a separate character behind the raised letter. The comparison goes by code
    // units, so a composed Ő would fail here although it looks the same.
    QTest::newRow("combining_mark_kept") << u"o\u030Bk"_s << u"O\u030Bk"_s;
}

void TestPictureContent::capitaliseTarget()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(trimmedCapitalised(text), expected);
}

void TestPictureContent::mainWords_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("lastCode"); // the person of the last sentence built for it
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("noun");
    QTest::newRow("megy_after_men") << 0 << 22 << u"megy"_s << u"mozi"_s;
    QTest::newRow("megy_after_mesz") << 11 << 2 << u"megy"_s << u"bank"_s;
    QTest::newRow("megy_picture29") << 29 << 33 << u"megy"_s << u"egyetem"_s;
    QTest::newRow("lakik_not_lak") << 4 << 1 << u"lakik"_s << u"szálloda"_s;
    QTest::newRow("plain_verb") << 13 << 1 << u"olvas"_s << u"könyvtár"_s;
    QTest::newRow("last_picture") << 31 << 11 << u"ül"_s << u"étterem"_s;
}

void TestPictureContent::mainWords()
{
    QFETCH(int, picture);
    QFETCH(int, lastCode);
    QFETCH(QString, verb);
    QFETCH(QString, noun);
    // The result is not used. The call puts the verb through the person of the last sentence, so
    // that mainVerb is asked straight after a code that needs men or mész and must still answer
    // megy.
    verbEnding(picture, lastCode);
    QCOMPARE(mainVerb(picture), verb);
    const QString nl = u"\r\n"_s;
    // The layout is part of what is checked: heading, an empty line, the verb after 24 spaces, the
    // noun after 23, and no line break at the end. The line break is handed in, so the caller
    // decides which one is used.
    QCOMPARE(mainWordsText(picture, nl),
             u"The main words to use in the sentence are:"_s + nl + nl + QString(24, u' ') + verb + nl
                 + QString(23, u' ') + noun);
}

void TestPictureContent::tablesAreComplete()
{
    const PictureTables &tables = pictureTables();
    for (int i = 0; i < PictureCount; ++i) {
        // The picture number goes in as the message, since the failed expression alone would not
        // tell which of the 32 entries is empty.
        QVERIFY2(!tables.subjects[i].isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(!tables.verbs[i].isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(!tables.nouns[i].isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(!tables.complementsOfA[i].isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(!tables.complementsOfB[i].isEmpty(), qPrintable(QString::number(i)));
    }
    // Spot checks at both ends and where the two complements differ.
    QCOMPARE(tables.subjects[30], u"a lányok és a fiúk"_s);
    // Picture 6 is where the two complements differ in more than an article: A spells the sum out
    // and B has digits. Both are stored in lower case and get a capital only when a sentence is
    // built.
    QCOMPARE(tables.complementsOfA[6], u"ezer forintot"_s);
    QCOMPARE(tables.complementsOfB[6], u"1000 forintot"_s);
    QCOMPARE(tables.complementsOfB[10], u"tévét"_s);
    QCOMPARE(tables.nouns[31], u"étterem"_s);
}

// This main sets up a QCoreApplication without a window system, so the test also runs on a machine
// with no display.
QTEST_GUILESS_MAIN(TestPictureContent)
#include "tst_picturecontent.moc"
