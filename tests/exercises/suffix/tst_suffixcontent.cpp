// The suffix drill's content checked against the course book's answer lists:
// every answer of the 64 items (typed out here) and of the 27 x 5 extended
// pairs (typed out in extendedforms.h, which the run and window tests share),
// independently of the tables, so that one wrong accent in either fails.

#include "exercises/suffix/suffixcontent.h"
#include "tests/exercises/suffix/extendedforms.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace suffix;

// Qt runs each _data slot before the test of the same name and then calls that test once per row,
// so basicItem sees one drill item at a time and extendedPair one stem with one person. Values
// reach a test only through the columns, since the class keeps no data of its own. Both typed
// tables are matched to the program by index, which makes their numbering part of what is tested.
// The remaining slots use fixed values for the edges: where the drills meet, indexes out of range,
// unknown persons and the switch between the two modes.
class tst_SuffixContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void basicItem_data();
    void basicItem();
    void drillsSplitAtItem46();
    void extendedPair_data();
    void extendedPair();
    void extendedStemBoxes();
    void candidateDiffersFromAnswerForMegyAndVan_data();
    void candidateDiffersFromAnswerForMegyAndVan();
    void endingOfUnknownPersonStaysUnchanged();
    void expectedAnswerByMode();
};

namespace {

// Bits tested with &, so Plain means that neither special case applies. In the table below
// Editable marks the megy and van items and Ik the lak items.
enum Flag { Plain = 0, Editable = 1, Ik = 2 };

struct BasicRow
{
    // The index handed to the program's functions. The row count is compared with ItemCount but
    // the numbers are not, so each of 0 to 63 has to appear once.
    int item;
    const char16_t *word;
    int picture;
    const char16_t *stem;
    // The whole written form rather than stem plus suffix, because the stem can change: item 37
    // shows megy but expects mennek.
    const char16_t *answer;
    int flags;
};

// Item, person, stem shown, expected answer, special: as in the book's list.
const BasicRow BasicRows[] = {
    {0, u"mi", 55, u"áll", u"állunk", Plain},
    {1, u"mi", 55, u"siet", u"sietünk", Plain},
    {2, u"mi", 55, u"van", u"vagyunk", Editable},
    {3, u"mi", 55, u"lak", u"lakunk", Ik},
    {4, u"mi", 55, u"főz", u"főzünk", Plain},
    {5, u"mi", 55, u"bérel", u"bérelünk", Plain},
    {6, u"mi", 55, u"megy", u"megyünk", Editable},
    {7, u"mi", 55, u"ül", u"ülünk", Plain},
    {8, u"mi", 55, u"beszélget", u"beszélgetünk", Plain},
    {9, u"mi", 55, u"ír", u"írunk", Plain},
    {10, u"mi", 55, u"mos", u"mosunk", Plain},
    {11, u"mi", 55, u"mosogat", u"mosogatunk", Plain},
    {12, u"mi", 55, u"táncol", u"táncolunk", Plain},
    {13, u"ti", 56, u"beszél", u"beszéltek", Plain},
    {14, u"ti", 56, u"ül", u"ültök", Plain},
    {15, u"ti", 56, u"sétál", u"sétáltok", Plain},
    {16, u"ti", 56, u"olvas", u"olvastok", Plain},
    {17, u"ti", 56, u"kér", u"kértek", Plain},
    {18, u"ti", 56, u"főz", u"főztök", Plain},
    {19, u"ti", 56, u"van", u"vagytok", Editable},
    {20, u"ti", 56, u"megy", u"mentek", Editable},
    {21, u"ti", 56, u"örül", u"örültök", Plain},
    {22, u"ti", 56, u"keres", u"kerestek", Plain},
    {23, u"ti", 56, u"mos", u"mostok", Plain},
    {24, u"ti", 56, u"bérel", u"béreltek", Plain},
    {25, u"ti", 56, u"lak", u"laktok", Ik},
    {26, u"ti", 56, u"pihen", u"pihentek", Plain},
    {27, u"ti", 56, u"mosogat", u"mosogattok", Plain},
    {28, u"ti", 56, u"gépel", u"gépeltek", Plain},
    {29, u"ők", 57, u"vár", u"várnak", Plain},
    {30, u"ők", 57, u"keres", u"keresnek", Plain},
    {31, u"ők", 57, u"mos", u"mosnak", Plain},
    {32, u"ők", 57, u"főz", u"főznek", Plain},
    {33, u"ők", 57, u"siet", u"sietnek", Plain},
    {34, u"ők", 57, u"tanul", u"tanulnak", Plain},
    {35, u"ők", 57, u"beszél", u"beszélnek", Plain},
    {36, u"ők", 57, u"bérel", u"bérelnek", Plain},
    {37, u"ők", 57, u"megy", u"mennek", Editable},
    {38, u"ők", 57, u"van", u"vannak", Editable},
    {39, u"ők", 57, u"lak", u"laknak", Ik},
    {40, u"ők", 57, u"ül", u"ülnek", Plain},
    {41, u"ők", 57, u"sétál", u"sétálnak", Plain},
    {42, u"ők", 57, u"parancsol", u"parancsolnak", Plain},
    {43, u"ők", 57, u"táncol", u"táncolnak", Plain},
    {44, u"ők", 57, u"néz", u"néznek", Plain},
    {45, u"ők", 57, u"hallgat", u"hallgatnak", Plain},
    {46, u"én", 51, u"vár", u"várok", Plain},
    {47, u"én", 51, u"lak", u"lakom", Ik},
    {48, u"én", 51, u"siet", u"sietek", Plain},
    {49, u"én", 51, u"fizet", u"fizetek", Plain},
    {50, u"én", 51, u"örül", u"örülök", Plain},
    {51, u"te", 52, u"beszél", u"beszélsz", Plain},
    {52, u"te", 52, u"sétál", u"sétálsz", Plain},
    {53, u"te", 52, u"olvas", u"olvasol", Plain},
    {54, u"te", 52, u"keres", u"keresel", Plain},
    {55, u"te", 52, u"főz", u"főzöl", Plain},
    {56, u"mi", 55, u"lak", u"lakunk", Ik},
    {57, u"mi", 55, u"keres", u"keresünk", Plain},
    {58, u"ti", 56, u"tanul", u"tanultok", Plain},
    {59, u"ti", 56, u"olvas", u"olvastok", Plain},
    {60, u"ti", 56, u"ül", u"ültök", Plain},
    {61, u"ők", 57, u"csinál", u"csinálnak", Plain},
    {62, u"ők", 57, u"örül", u"örülnek", Plain},
    {63, u"ők", 57, u"főz", u"főznek", Plain},
};

// Used on the typed tables and on the program's own char16_t texts alike, so that comparisons are
// made on the characters and not on pointers.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

void tst_SuffixContent::basicItem_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("flags");

    // QCOMPARE needs both sides of one type, hence the cast. On a mismatch it returns from this
    // function before any row is added.
    QCOMPARE(std::size(BasicRows), std::size_t(ItemCount));
    for (const BasicRow &row : BasicRows) {
        // The item number keeps row names apart where answers repeat: ültök is the answer of items
        // 14 and 60.
        const QByteArray name = QByteArray::number(row.item) + '_' + s(row.answer).toUtf8();
        QTest::newRow(name.constData()) << row.item << s(row.word) << row.picture << s(row.stem)
                                        << s(row.answer) << row.flags;
    }
}

void tst_SuffixContent::basicItem()
{
    QFETCH(int, item);
    QFETCH(QString, word);
    QFETCH(int, picture);
    QFETCH(QString, stem);
    QFETCH(QString, answer);
    QFETCH(int, flags);

    QCOMPARE(itemStems().at(item), stem);
    QCOMPARE(basicAnswer(item), answer);
    // Basic mode has to find the answer from the item alone, so person and ending are passed
    // empty.
    QCOMPARE(expectedAnswer(false, item, QString(), QString()), answer);
    // The stored suffix is what the answer ends with: only the stem may change.
    QVERIFY(answer.endsWith(s(Items[item].suffix)));
    QCOMPARE(s(itemPerson(item).word), word);
    QCOMPARE(itemPerson(item).picture, picture);
    // The mask gives an int, and the cast turns it into the bool that QCOMPARE needs to match
    // itemStemEditable.
    QCOMPARE(itemStemEditable(item), bool(flags & Editable));
    // Only the lak items expect the text ik here; for the others the result must be empty. Item 3
    // has flags 2, so 2 & Ik is non-zero and ik is expected.
    QCOMPARE(itemAnswerStart(item), (flags & Ik) ? u"ik"_s : QString());
}

void tst_SuffixContent::drillsSplitAtItem46()
{
    // Together these two lines make drill 2 begin right after drill 1 and end at the last item,
    // with no gap or overlap between them.
    QCOMPARE(Drill1First + Drill1Length, Drill2First);
    QCOMPARE(Drill2First + Drill2Length, ItemCount);
    // Drill 1 is all plural; drill 2 is the only one with én and te.
    for (int item = Drill1First; item < Drill1First + Drill1Length; ++item)
        QVERIFY2(itemPerson(item).picture >= 55, qPrintable(QString::number(item)));
    QCOMPARE(itemStems().size(), ItemCount);
    // The nearest indexes outside the range on either side must give an empty answer.
    QCOMPARE(basicAnswer(-1), QString());
    QCOMPARE(basicAnswer(ItemCount), QString());
}

void tst_SuffixContent::extendedPair_data()
{
    QTest::addColumn<int>("stem");
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("stemText");
    QTest::addColumn<QString>("answer");

    // The loop below indexes ExtendedRows up to ExtendedStemCount, so a mismatch has to stop here
    // before it reads past the table.
    QCOMPARE(std::size(forms::ExtendedRows), std::size_t(ExtendedStemCount));
    for (int stem = 0; stem < ExtendedStemCount; ++stem) {
        for (int person = 0; person < 5; ++person) {
            const QByteArray name = QByteArray::number(stem) + '_' + s(forms::Persons[person]).toUtf8() + '_'
                                    + forms::answer(stem, person).toUtf8();
            QTest::newRow(name.constData()) << stem << person << s(forms::ExtendedRows[stem].stem)
                                            << forms::answer(stem, person);
        }
    }
}

void tst_SuffixContent::extendedPair()
{
    QFETCH(int, stem);
    QFETCH(int, person);
    QFETCH(QString, stemText);
    QFETCH(QString, answer);

    QCOMPARE(extendedStem(stem), stemText);
    const Person p = ExtendedPersons[person];
    // Person order is checked before any answer, so a shifted person list is reported as such and
    // not as a wrong verb form.
    QCOMPARE(s(p.word), s(forms::Persons[person]));
    QCOMPARE(p.picture, forms::PersonPictures[person]);

    // Whatever ending was left from the pair before, the person's own is used.
    const QString ending = extendedEnding(s(p.word), stem, u"stale"_s);
    QCOMPARE(extendedAnswer(stem, s(p.word), ending), answer);
    // The mode switch must lead to the same form as the direct call above, given the same ending.
    QCOMPARE(expectedAnswer(true, stem, s(p.word), ending), answer);
}

void tst_SuffixContent::extendedStemBoxes()
{
    // The named indexes must still point at their stems if the table is reordered; other code can
    // then rely on the names instead of on 10, 25 and 26.
    QCOMPARE(extendedStem(ExtendedLak), u"lak"_s);
    QCOMPARE(extendedStem(ExtendedMegy), u"megy"_s);
    QCOMPARE(extendedStem(ExtendedVan), u"van"_s);
    QCOMPARE(extendedStem(-1), QString());
    QCOMPARE(extendedStem(ExtendedStemCount), QString());
}

void tst_SuffixContent::candidateDiffersFromAnswerForMegyAndVan_data()
{
    QTest::addColumn<int>("stem");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("candidate");

    // The stem megy takes no ending for te, so the search text is the bare stem while the
    // learner's answer is mész.
    QTest::newRow("te_megy_searches_megy") << int(ExtendedMegy) << u"te"_qs << u"megy"_qs;
    QTest::newRow("ti_megy_searches_megytek") << int(ExtendedMegy) << u"ti"_qs << u"megytek"_qs;
    QTest::newRow("ok_megy_searches_megynek") << int(ExtendedMegy) << u"ők"_qs << u"megynek"_qs;
    QTest::newRow("en_van_searches_vanok") << int(ExtendedVan) << u"én"_qs << u"vanok"_qs;
    QTest::newRow("te_van_searches_van") << int(ExtendedVan) << u"te"_qs << u"van"_qs;
    QTest::newRow("mi_van_searches_vanunk") << int(ExtendedVan) << u"mi"_qs << u"vanunk"_qs;
    QTest::newRow("ti_van_searches_vantok") << int(ExtendedVan) << u"ti"_qs << u"vantok"_qs;
    // Here stem and ending happen to give the real form, so search text and answer are the same
    // word.
    QTest::newRow("ok_van_searches_vannak") << int(ExtendedVan) << u"ők"_qs << u"vannak"_qs;
    // A regular verb for contrast: index 19 is ül, whose search text equals its answer.
    QTest::newRow("ul_searches_its_own_form") << 19 << u"én"_qs << u"ülök"_qs;
}

void tst_SuffixContent::candidateDiffersFromAnswerForMegyAndVan()
{
    QFETCH(int, stem);
    QFETCH(QString, person);
    QFETCH(QString, candidate);
    // The candidate is built from stem and ending without the person: ti gives megy the ending
    // tek, hence megytek, although the answer is mentek.
    QCOMPARE(extendedCandidate(stem, extendedEnding(person, stem, QString())), candidate);
}

void tst_SuffixContent::endingOfUnknownPersonStaysUnchanged()
{
    QCOMPARE(extendedEnding(QString(), 0, u"tek"_qs), u"tek"_qs);
    // A person word must match in full; ő is only the beginning of ők, so the old ending nak comes
    // back.
    QCOMPARE(extendedEnding(u"ő"_qs, 3, u"nak"_qs), u"nak"_qs);
    QCOMPARE(extendedEnding(u"Mi"_qs, 3, QString()), QString()); // case counts
    // A known person is not enough: with a stem index one past the end the old ending is also
    // kept.
    QCOMPARE(extendedEnding(u"mi"_qs, ExtendedStemCount, u"x"_qs), u"x"_qs);
    // Before the first draw the person word is empty: áll with the stored ending.
    QCOMPARE(expectedAnswer(true, 0, QString(), u"ünk"_qs), u"állünk"_qs);
}

void tst_SuffixContent::expectedAnswerByMode()
{
    // The same index means a basic item in one mode and a stem in the other.
    QCOMPARE(expectedAnswer(false, 25, u"te"_qs, QString()), u"laktok"_qs);
    // Stem 25 is megy, so te gives mész. In basic mode above, 25 is the item lak with ti, and the
    // te passed in has no effect on laktok.
    QCOMPARE(expectedAnswer(true, 25, u"te"_qs, QString()), u"mész"_qs);
}

// This main creates no application object, so tests added here must not need one, nor an event
// loop.
QTEST_APPLESS_MAIN(tst_SuffixContent)
#include "tst_suffixcontent.moc"
