// How a wrong answer is set against the right form: accent slips found and
// placed without giving the form away, the letters that differ marked and
// named after a minimal alignment, the wrong words of a sentence, and long
// pastes in bounded time.

#include "text/compare/slips.h"
#include "text/compare/spelling.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Qt Test runs each slot without the _data ending once for every row its _data partner adds, or
// once if it has none. The slots share no state. Most bear the name of the function they test,
// which hides that function inside the class, so the calls need the leading :: to reach it.
class TestSlips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The letters marked on both sides and the line in words.
    void compareAttempt_data()
    {
        // Each row must stream its values in the order of these columns, and QFETCH finds them by
        // the same name and type. The column endingFrom is the index in the right form where the
        // ending starts, or -1 for a form not divided into stem and ending.
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("endingFrom");
        QTest::addColumn<QString>("markedAttempt");
        QTest::addColumn<QString>("markedRight");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("accentOnly");

        QTest::newRow("accent_only_first_letter")
            << u"allunk"_s << u"állunk"_s << -1 << u"<b><u>a</u></b>llunk"_s << u"<b><u>á</u></b>llunk"_s
            << u"You wrote allunk: á with acute, not a, in the 1st letter."_s << true;
        // Index 2 divides ültök into ül and tök, so the ö, fourth in the word, is told as the 2nd
        // letter of the ending.
        QTest::newRow("accent_only_in_the_ending")
            << u"ültok"_s << u"ültök"_s << 2 << u"ült<b><u>o</u></b>k"_s << u"ült<b><u>ö</u></b>k"_s
            << u"You wrote ültok: ö with two dots, not o, in the 2nd letter of the ending."_s << true;
        QTest::newRow("two_dots_for_double_acute")
            << u"fözünk"_s << u"főzünk"_s << -1 << u"f<b><u>ö</u></b>zünk"_s << u"f<b><u>ő</u></b>zünk"_s
            << u"You wrote fözünk: ő with double acute, not ö with two dots, in the 2nd letter."_s << true;
        // Capital Ö for capital O is still an accent slip, since the case agrees. Several slips
        // are joined by semicolons, each with its own place.
        QTest::newRow("capital_accent_slip")
            << u"Orulunk"_s << u"Örülünk"_s << -1 << u"<b><u>O</u></b>r<b><u>u</u></b>l<b><u>u</u></b>nk"_s
            << u"<b><u>Ö</u></b>r<b><u>ü</u></b>l<b><u>ü</u></b>nk"_s
            << u"You wrote Orulunk: capital Ö with two dots, not capital O, in the 1st letter; ü with two dots, "
               u"not u, in the 3rd letter; ü with two dots, not u, in the 5th letter."_s
            << true;
        // The mark falls on the second l of the right form, which the attempt lacks, while the
        // words point at the 3rd letter, the single l that was written.
        QTest::newRow("doubled_consonant_written_once")
            << u"halunk"_s << u"hallunk"_s << -1 << u"halunk"_s << u"hal<b><u>l</u></b>unk"_s
            << u"You wrote halunk: double l, not single, in the 3rd letter."_s << false;
        // Here the surplus letter is in the attempt, and the place is its own there: o, l, v, a,
        // s, s makes it the 6th.
        QTest::newRow("single_consonant_doubled")
            << u"olvassok"_s << u"olvasok"_s << -1 << u"olvas<b><u>s</u></b>ok"_s
            << u"olvasok"_s << u"You wrote olvassok: single s, not double, in the 6th letter."_s << false;
        QTest::newRow("missing_letter")
            << u"sietnk"_s << u"sietnek"_s << -1 << u"sietnk"_s << u"sietn<b><u>e</u></b>k"_s
            << u"You wrote sietnk: e missing after the 5th letter."_s << false;
        // Two neighbouring letters in the wrong order are told as one slip, placed at the first of
        // the pair, not as two wrong letters.
        QTest::newRow("swapped_pair")
            << u"ülnük"_s << u"ülünk"_s << -1 << u"ül<b><u>nü</u></b>k"_s << u"ül<b><u>ün</u></b>k"_s
            << u"You wrote ülnük: ü before n, not n before ü, in the 3rd letter."_s << false;
        QTest::newRow("case_only")
            << u"Mentek"_s << u"mentek"_s << -1 << u"<b><u>M</u></b>entek"_s << u"<b><u>m</u></b>entek"_s
            << u"You wrote Mentek: m, not capital M, in the 1st letter."_s << false;
        // Spelling ö as o with a combining mark is no mistake: nothing is marked, the line in
        // words is empty, and the marked attempt comes back in composed letters.
        QTest::newRow("decomposed_attempt_same_as_composed")
            << u"o\u0308ru\u0308lu\u0308nk"_s << u"örülünk"_s << -1 << u"örülünk"_s << u"örülünk"_s << QString()
            << false;
        // The combining mark is not counted as a letter. The wrong o is the fifth character of the
        // attempt as typed but the 4th letter: ü, l, t, o.
        QTest::newRow("decomposed_accent_slip_is_one_letter")
            << u"u\u0308ltok"_s << u"u\u0308lto\u0308k"_s << -1 << u"ült<b><u>o</u></b>k"_s << u"ült<b><u>ö</u></b>k"_s
            << u"You wrote ültok: ö with two dots, not o, in the 4th letter."_s << true;
        // With nothing to align, the whole right form is marked, and it is not called an accent
        // slip.
        QTest::newRow("empty_attempt")
            << QString() << u"állunk"_s << -1 << QString() << u"<b><u>állunk</u></b>"_s << u"You wrote nothing."_s
            << false;
        // The opposite case, an empty right form: all that was written is extra. A run of several
        // letters is placed with "from", a single one with "in".
        QTest::newRow("answer_where_nothing_belongs")
            << u"ek"_s << QString() << -1 << u"<b><u>ek</u></b>"_s << QString()
            << u"You wrote ek: extra ek from the 1st letter."_s << false;
        // With no letter in common the two words are set against each other as one run, instead of
        // three separate slips.
        QTest::newRow("other_word_named_whole")
            << u"xyz"_s << u"tök"_s << -1 << u"<b><u>xyz</u></b>"_s << u"<b><u>tök</u></b>"_s
            << u"You wrote xyz: tök, not xyz, from the 1st letter."_s << false;
        // In a text of several words the letter is counted within its word: s, z, o, b, a gives
        // the 5th letter of the 2nd word.
        QTest::newRow("sentence_slip_placed_by_word")
            << u"A szobaban olvasok."_s << u"A szobában olvasok."_s << -1 << u"A szob<b><u>a</u></b>ban olvasok."_s
            << u"A szob<b><u>á</u></b>ban olvasok."_s
            << u"You wrote A szobaban olvasok.: á with acute, not a, in the 5th letter of the 2nd word."_s << true;
        QTest::newRow("missing_full_stop_after_a_word")
            << u"Moziba mentek"_s << u"Moziba mentek."_s << -1 << u"Moziba mentek"_s << u"Moziba mentek<b><u>.</u></b>"_s
            << u"You wrote Moziba mentek: a full stop missing at the end."_s << false;
        // The first of the two spaces matches the one in the right form, so the mark goes on the
        // second.
        QTest::newRow("extra_space_between_words")
            << u"Moziba  mentek."_s << u"Moziba mentek."_s << -1 << u"Moziba <b><u> </u></b>mentek."_s
            << u"Moziba mentek."_s << u"You wrote Moziba  mentek.: extra space after the 1st word."_s << false;
        // The marked texts are HTML, so the angle brackets are escaped there, while the line in
        // words keeps them as typed. The brackets do not count as letters, which makes i the 1st
        // letter.
        QTest::newRow("html_in_attempt_escaped")
            << u"<i>"_s << u"<b>"_s << -1 << u"&lt;<b><u>i</u></b>&gt;"_s << u"&lt;<b><u>b</u></b>&gt;"_s
            << u"You wrote <i>: b, not i, in the 1st letter."_s << false;
    }
    void compareAttempt()
    {
        QFETCH(QString, attempt);
        QFETCH(QString, right);
        QFETCH(int, endingFrom);
        QFETCH(QString, markedAttempt);
        QFETCH(QString, markedRight);
        QFETCH(QString, words);
        QFETCH(bool, accentOnly);

        const SlipComparison comparison = ::compareAttempt(attempt, right, endingFrom);
        // richText() turns the marks into the b and u tags that the rows spell out, so a mark one
        // letter off fails here.
        QCOMPARE(richText(comparison.markedAttempt), markedAttempt);
        QCOMPARE(richText(comparison.markedRight), markedRight);
        QCOMPARE(comparison.inWords(), words);
        QCOMPARE(comparison.accentOnly, accentOnly);
        // The marks never change the texts themselves.
        QCOMPARE(plainText(comparison.markedAttempt), comparison.attempt);
        // Compared with the text held in the comparison rather than with the fetched one, because
        // decomposed letters have been composed there.
        QCOMPARE(plainText(comparison.markedRight), comparison.right);
    }

    // The wrong-answer line: accent slips only, placed, never naming the
    // letter that belongs there.
    void accentSlipLine_data()
    {
        // The learner's answer is held against a list of accepted forms, and an empty line means
        // that there is nothing to say about accents.
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<int>("endingFrom");
        QTest::addColumn<QString>("line");

        QTest::newRow("vowel_of_the_ending")
            << u"ültok"_s << QStringList{u"ültök"_s} << 2
            << u"Only an accent is wrong: look again at the 1st vowel of the ending."_s;
        // Index 4 divides örülünk into örül and ünk. Vowels are counted anew in each part, so the
        // third wrong vowel is the 1st of the ending.
        QTest::newRow("stem_and_ending")
            << u"orulunk"_s << QStringList{u"örülünk"_s} << 4
            << u"Only the accents are wrong: look again at the 1st and 2nd vowels of the stem and the 1st vowel of "
               u"the ending."_s;
        // The stem begins with the word that holds the ending, not with the text: index 7 leaves
        // szobá, whose second vowel is the á. The A before it is not counted.
        QTest::newRow("stem_after_another_word")
            << u"A szobaban"_s << QStringList{u"A szobában"_s} << 7
            << u"Only an accent is wrong: look again at the 2nd vowel of the stem."_s;
        // A slip outside the divided word is placed by the number of its word, while the é of
        // zené, before the ending t, is placed in the stem.
        QTest::newRow("slip_in_a_word_before_the_stem")
            << u"Es zenet"_s << QStringList{u"És zenét"_s} << 7
            << u"Only the accents are wrong: look again at the 1st vowel of the 1st word and the 2nd vowel of the stem."_s;
        QTest::newRow("one_word_without_parts")
            << u"allunk"_s << QStringList{u"állunk"_s} << -1 << u"Only an accent is wrong: look again at the 1st vowel."_s;
        QTest::newRow("capitals_alike")
            << u"Ulunk"_s << QStringList{u"Ülünk"_s} << -1
            << u"Only the accents are wrong: look again at the 1st and 2nd vowels."_s;
        // The line must come from the second form, the one that differs in accents alone; the
        // first has other letters. In előtt the ő is the 2nd vowel of the 3rd word.
        QTest::newRow("second_accepted_sentence")
            << u"Az egyetem elott allunk."_s << QStringList{u"Az egyetemnél állunk."_s, u"Az egyetem előtt állunk."_s}
            << -1 << u"Only the accents are wrong: look again at the 2nd vowel of the 3rd word and the 1st vowel of the 4th word."_s;
        // The index belongs to the composed right form. Counted in the attempt as typed, where ü
        // takes two characters, 2 would fall on the l instead of the t.
        QTest::newRow("decomposed_attempt")
            << u"u\u0308ltok"_s << QStringList{u"ültök"_s} << 2
            << u"Only an accent is wrong: look again at the 1st vowel of the ending."_s;
        // Three places are still listed one by one in a row above; five are given as a number.
        QTest::newRow("many_places_counted")
            << u"o o o o o"_s << QStringList{u"ö ö ö ö ö"_s} << -1 << u"Only the accents are wrong, in 5 places."_s;
        // The accents are wrong here too, but so is the capital, and one slip of another kind is
        // enough to leave the line empty.
        QTest::newRow("case_and_accent_is_no_accent_slip")
            << u"orulunk"_s << QStringList{u"Örülünk"_s} << -1 << QString();
        QTest::newRow("case_only_is_no_accent_slip") << u"Mentek"_s << QStringList{u"mentek"_s} << -1 << QString();
        QTest::newRow("doubled_consonant_is_no_accent_slip")
            << u"halunk"_s << QStringList{u"hallunk"_s} << -1 << QString();
        QTest::newRow("other_letters_no_line") << u"xyz"_s << QStringList{u"tök"_s} << -1 << QString();
        QTest::newRow("empty_attempt_no_line") << QString() << QStringList{u"ök"_s} << -1 << QString();
        QTest::newRow("right_answer_no_line") << u"ültök"_s << QStringList{u"ültök"_s} << 2 << QString();
        QTest::newRow("two_words")
            << u"Peter csinal"_s << QStringList{u"Péter csinál"_s} << -1
            << u"Only the accents are wrong: look again at the 1st vowel of the 1st word and the 2nd vowel of the 2nd word."_s;
        // Counting vowels cannot place a wrong consonant, so the place is given in letters.
        QTest::newRow("accent_on_a_consonant")
            << u"ocs"_s << QStringList{u"očs"_s} << -1 << u"Only an accent is wrong: look again at the 2nd letter."_s;
    }
    void accentSlipLine()
    {
        QFETCH(QString, attempt);
        QFETCH(QStringList, accepted);
        QFETCH(int, endingFrom);
        QFETCH(QString, line);

        const QString found = ::accentSlipLine(attempt, accepted, endingFrom);
        QCOMPARE(found, line);
        // Only where: no accented letter of a right form is given away.
        for (const QChar c : found)
            QVERIFY2(c.unicode() < 0x80, qPrintable(found));
    }

    void nearestForm()
    {
        // The first attempt lacks just the full stop of the second form, and the next one just the
        // t of the first.
        const QStringList accepted{u"Moziba mentek."_s, u"Ti moziba mentek."_s};
        QCOMPARE(::nearestForm(u"Ti moziba mentek"_s, accepted), accepted[1]);
        QCOMPARE(::nearestForm(u"Moziba menek."_s, accepted), accepted[0]);
        // The x shared with the second form decides: two letters differ there, but three in abc.
        // An empty list gives an empty string.
        QCOMPARE(::nearestForm(u"xyz"_s, {u"abc"_s, u"xbc"_s}), u"xbc"_s);
        QCOMPARE(::nearestForm(u"xyz"_s, {}), QString());
    }

    // The marks go on the right sentence, on each word that has no equal partner in the attempt. A
    // word is marked whole, with its full stop.
    void markWrongWords_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("marked");

        QTest::newRow("accent_slip_marks_its_word")
            << u"A szobaban olvasok."_s << u"A szobában olvasok."_s << u"A <b><u>szobában</u></b> olvasok."_s;
        QTest::newRow("missing_word")
            << u"moziba mentek."_s << u"Ti moziba mentek."_s << u"<b><u>Ti</u></b> moziba mentek."_s;
        QTest::newRow("changed_last_word")
            << u"Moziba mennek."_s << u"Moziba mentek."_s << u"Moziba <b><u>mentek.</u></b>"_s;
        // No word here equals another, because capitals and the full stop count: Mentek is not
        // mentek., and moziba. is not Moziba. So both are marked.
        QTest::newRow("swapped_words")
            << u"Mentek moziba."_s << u"Moziba mentek."_s << u"<b><u>Moziba</u></b> <b><u>mentek.</u></b>"_s;
        // The surplus word "is" has no place in the right sentence, so there is nothing to mark.
        QTest::newRow("extra_word_marks_nothing_of_the_right")
            << u"Ti is moziba mentek."_s << u"Ti moziba mentek."_s << u"Ti moziba mentek."_s;
        QTest::newRow("spaces_are_no_words") << u"Moziba   mentek."_s << u"Moziba mentek."_s << u"Moziba mentek."_s;
        QTest::newRow("empty_attempt") << QString() << u"Moziba mentek."_s << u"<b><u>Moziba</u></b> <b><u>mentek.</u></b>"_s;
    }
    void markWrongWords()
    {
        QFETCH(QString, attempt);
        QFETCH(QString, right);
        QFETCH(QString, marked);
        QCOMPARE(richText(::markWrongWords(attempt, right)), marked);
    }

    void attemptBeside()
    {
        const AttemptBeside beside = ::attemptBeside(::compareAttempt(u"allunk"_s, u"állunk"_s));
        // The rich text separates its lines with br tags and carries the marks; the plain one has
        // the same lines with line breaks and no marks.
        QCOMPARE(beside.rich, u"Right form: <b><u>á</u></b>llunk<br>Your answer: <b><u>a</u></b>llunk<br>"
                              u"You wrote allunk: á with acute, not a, in the 1st letter."_s);
        QCOMPARE(beside.plain, u"Right form: állunk\nYour answer: allunk\n"
                               u"You wrote allunk: á with acute, not a, in the 1st letter."_s);
        // With false the line with the right form is left out, and the last line opens with
        // "Differs:" instead of repeating the attempt.
        QCOMPARE(::attemptBeside(::compareAttempt(u"allunk"_s, u"állunk"_s), false).plain,
                 u"Your answer: allunk\nDiffers: á with acute, not a, in the 1st letter."_s);
        // Nothing to add when there is nothing wrong, and "(empty)" where
        // a side is empty.
        QCOMPARE(::attemptBeside(::compareAttempt(u"ök"_s, u"ök"_s)).plain, QString());
        QCOMPARE(::attemptBeside(::compareAttempt(u"ek"_s, QString())).plain,
                 u"Right form: (empty)\nYour answer: ek\nYou wrote ek: extra ek from the 1st letter."_s);
    }

    void ordinal_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1 << u"1st"_s;
        QTest::newRow("2") << 2 << u"2nd"_s;
        QTest::newRow("3") << 3 << u"3rd"_s;
        QTest::newRow("4") << 4 << u"4th"_s;
        // The last digit alone would give 11st. The teens are an exception that goes by the last
        // two digits, so 112 is 112th but 122 is 122nd.
        QTest::newRow("11_not_11st") << 11 << u"11th"_s;
        QTest::newRow("12_not_12nd") << 12 << u"12th"_s;
        QTest::newRow("13_not_13rd") << 13 << u"13th"_s;
        QTest::newRow("21") << 21 << u"21st"_s;
        QTest::newRow("112_not_112nd") << 112 << u"112th"_s;
        QTest::newRow("122") << 122 << u"122nd"_s;
    }
    void ordinal()
    {
        QFETCH(int, n);
        QFETCH(QString, words);
        QCOMPARE(::ordinal(n), words);
    }

    void letterInWords_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("words");
        QTest::newRow("acute") << u"á"_s << u"á with acute"_s;
        QTest::newRow("two_dots") << u"ü"_s << u"ü with two dots"_s;
        QTest::newRow("double_acute_capital") << u"Ő"_s << u"capital Ő with double acute"_s;
        // The mark is recognised in the decomposed letter too, and the letter is repeated just as
        // it was passed in, not composed.
        QTest::newRow("decomposed") << u"u\u030B"_s << u"u\u030B with double acute"_s;
        // õ looks much like ő but is a different letter, and a learner with the wrong keyboard
        // layout needs to see which one was typed.
        QTest::newRow("tilde_is_no_double_acute") << u"õ"_s << u"õ with tilde"_s;
        QTest::newRow("plain") << u"a"_s << u"a"_s;
        QTest::newRow("space") << u" "_s << u"a space"_s;
        QTest::newRow("full_stop") << u"."_s << u"a full stop"_s;
    }
    void letterInWords()
    {
        QFETCH(QString, letter);
        QFETCH(QString, words);
        QCOMPARE(::letterInWords(letter), words);
    }

    // A pasted wall of text is compared in bounded time and told in a
    // bounded line; the bound here is loose, the benchmark has the figure.
    void longPaste_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<QString>("right");
        // Two different texts cut to exactly 4000 characters. A full table of letter against
        // letter for such a pair would have 4000 * 4000 = 16 million cells.
        QString hungarian;
        const QString words = u"Az egyetem előtt állunk, és örülünk. "_s;
        while (hungarian.size() < 4000)
            hungarian += words;
        hungarian.truncate(4000);
        QString other;
        while (other.size() < 4000)
            other += u"Önök újságot olvasnak a szobában. "_s;
        other.truncate(4000);
        QString almost = hungarian;
        // The repeated text is 37 characters long and 54 * 37 = 1998, so index 2000 is the space
        // after an "Az": the x joins two words into one.
        almost[2000] = u'x';
        QTest::newRow("paste_against_a_word") << hungarian << u"állunk"_s;
        QTest::newRow("paste_against_a_sentence") << hungarian << u"Az egyetem előtt állunk."_s;
        QTest::newRow("two_long_texts_differing_throughout") << hungarian << other;
        QTest::newRow("two_long_texts_one_letter_apart") << almost << hungarian;
        QTest::newRow("word_against_a_paste") << u"állunk"_s << hungarian;
        // One repeated letter matches everywhere, so many alignments are equally good until the
        // final b.
        QTest::newRow("paste_of_one_letter") << QString(4000, u'a') << QString(3000, u'a') + u"b"_s;
    }
    void longPaste()
    {
        QFETCH(QString, attempt);
        QFETCH(QString, right);
        QElapsedTimer timer;
        // The clock covers all four calls together, so a slow one among them fails the row.
        timer.start();
        const SlipComparison comparison = ::compareAttempt(attempt, right);
        const AttemptBeside beside = ::attemptBeside(comparison);
        const QString line = ::accentSlipLine(attempt, {right});
        const MarkedText words = ::markWrongWords(attempt, right);
        // Loose on purpose: the sanitized Debug build on a busy machine takes
        // a few hundred ms here, a Release build a few; a comparison without
        // its bound on the table takes tens of times longer in either.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!comparison.same());
        // These texts are composed already, so the attempt must come back exactly as it was passed
        // in.
        QCOMPARE(plainText(comparison.markedAttempt), attempt);
        QCOMPARE(plainText(words), right);
        // However much the texts differ, few slips are kept in the list, which also keeps the line
        // in words short.
        QVERIFY(comparison.slips.size() <= 3);
        QVERIFY2(beside.plain.size() < 600, qPrintable(beside.plain));
        // None of the pairs differs in accents alone, so the accent line must stay empty even for
        // long texts.
        QVERIFY(line.isEmpty());
    }
    void oneLetterApartInALongTextIsOneSlip()
    {
        QString text;
        while (text.size() < 4000)
            text += u"Az egyetem előtt állunk. "_s;
        QString attempt = text;
        // The sentence is 25 characters long with its space, so index 2001 is the z of the 81st
        // "Az". No x occurs elsewhere in the text, and the long equal parts on both sides must not
        // add slips of their own.
        attempt[2001] = u'x';
        const SlipComparison comparison = ::compareAttempt(attempt, text);
        QCOMPARE(comparison.slipCount, 1);
    }
};

// The functions under test work on strings alone, so no application object is created.
QTEST_APPLESS_MAIN(TestSlips)
#include "tst_slips.moc"
