// The tidying routines of the picture exercise and the shared messages.

#include "shell/frame/shared.h"
#include "text/tidy.h"
#include "tests/support/messages.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace expectedtext;

// Pins down the text routines one by one through tables of input and expected output, then
// tidySentence as a whole with the notices it reports, then speed on a very long text and the
// wording of the messages. Several routines rewrite their argument and return whether they had to
// mend it, so those tests check both the flag and the text. The shared state is reset before each
// run, so no test depends on an earlier one.
class TestTidy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row.
    void init()
    {
        shared() = SharedState{};
    }

    // Composing spells each letter as one character and nothing more: it is
    // no tolerance, every accent stays its own letter.
    void composedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("composed");
        QTest::newRow("o_double_acute_composed") << u"o\u030B"_s << u"ő"_s;
        QTest::newRow("capital_u_double_acute_composed") << u"U\u030Bgy"_s << u"Űgy"_s;
        QTest::newRow("every_letter_of_a_word") << u"e\u0301rtu\u0308nk"_s << u"értünk"_s;
        QTest::newRow("composed_text_unchanged") << u"Moziba mentek."_s << u"Moziba mentek."_s;
        QTest::newRow("o_acute_stays_o_acute") << u"o\u0301"_s << u"ó"_s;
        QTest::newRow("o_diaeresis_stays_o_diaeresis") << u"o\u0308"_s << u"ö"_s;
        // The tilde and the double acute look much alike on an o, but they are different marks and
        // must give different letters: õ here, ő in the first row.
        QTest::newRow("o_tilde_stays_o_tilde_not_double_acute") << u"o\u0303"_s << u"õ"_s;
        QTest::newRow("plain_o_stays_plain") << u"o"_s << u"o"_s;
        // A mark with no letter before it has nothing to combine with and stays a character of its
        // own.
        QTest::newRow("accent_without_base_kept") << u"\u030Bk"_s << u"\u030Bk"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void composedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, composed);
        // The leading :: is needed because the slot has the same name as the routine and would
        // hide it.
        QCOMPARE(::composedText(text), composed);
    }
    void fiveOLettersStayApart()
    {
        QStringList os;
        for (const QString &o : {u"o"_s, u"o\u0301"_s, u"o\u0308"_s, u"o\u030B"_s, u"o\u0303"_s})
            os << ::composedText(o);
        // Any two spellings that composed to the same letter would collapse here and leave fewer
        // than five.
        os.removeDuplicates();
        QCOMPARE(os.size(), 5);
    }

    // A run of spaces shrinks to one wherever it stands, the ends included, so this routine alone
    // does not trim: six spaces still leave one.
    void squeezeSpaces_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two_spaces_inside") << "A  moziba mentek." << "A moziba mentek.";
        QTest::newRow("many_spaces_everywhere") << "   A    moziba  mentek.   " << " A moziba mentek. ";
        QTest::newRow("single_spaces_stay") << "A moziba mentek." << "A moziba mentek.";
        QTest::newRow("tabs_are_not_spaces") << "A\t\tmoziba" << "A\t\tmoziba";
        QTest::newRow("only_spaces") << "      " << " ";
        QTest::newRow("empty") << "" << "";
    }
    void squeezeSpaces()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        ::squeezeSpaces(input);
        // The routine works in place, so the input itself now holds the result.
        QCOMPARE(input, expected);
    }

    // Only the plain space counts as trimmable. In " a  b " the start moves to 1 and the end to 5,
    // which leaves the four characters "a  b" with both inner spaces. A general whitespace trim
    // would fail the tab and no-break space rows.
    void trimSpaces_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaces_both_sides") << "  unk  " << "unk";
        QTest::newRow("inner_spaces_stay") << " a  b " << "a  b";
        QTest::newRow("tab_is_not_trimmed") << "\tunk" << "\tunk";
        QTest::newRow("no_break_space_is_not_trimmed") << QString::fromUtf8("\u00A0unk") << QString::fromUtf8("\u00A0unk");
        QTest::newRow("only_spaces") << "    " << "";
        QTest::newRow("empty") << "" << "";
    }
    void trimSpaces()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(::trimSpaces(input), expected);
    }

    // The one clean-up every exercise gives an answer box before judging it:
    // each letter one character, spaces off the ends, nothing else touched.
    void cleanAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("spaces_at_ends_removed") << u"  unk  "_s << u"unk"_s;
        QTest::newRow("inner_spaces_kept") << u" a  b "_s << u"a  b"_s;
        QTest::newRow("tab_at_start_kept") << u"\tunk"_s << u"\tunk"_s;
        // Trimming stops at the first character that is not a plain space: the space after the tab
        // goes, the tab stays.
        QTest::newRow("tab_at_end_kept") << u"unk\t "_s << u"unk\t"_s;
        QTest::newRow("no_break_space_kept") << u"\u00A0unk\u00A0"_s << u"\u00A0unk\u00A0"_s;
        // The leading space goes, but the line break shields the end, since the last character is
        // not a space.
        QTest::newRow("line_break_kept") << u" és zené\r\n"_s << u"és zené\r\n"_s;
        QTest::newRow("decomposed_accents_composed") << u" e\u0301rtu\u0308nk "_s << u"értünk"_s;
        QTest::newRow("o_double_acute_is_o_double_acute") << u"fo\u030Bz"_s << u"főz"_s;
        QTest::newRow("o_tilde_stays_o_tilde") << u"fo\u0303z"_s << u"fõz"_s;
        QTest::newRow("composed_text_unchanged") << u"Moziba mentek."_s << u"Moziba mentek."_s;
        QTest::newRow("empty") << QString() << QString();
        // QString compares null and empty strings as equal, so the row holds whichever of the two
        // comes back.
        QTest::newRow("all_spaces") << u"     "_s << QString();
    }
    void cleanAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QCOMPARE(::cleanAnswer(typed), cleaned);
    }

    // The returned flag tells whether the first letter was changed, not whether the text begins
    // with a capital: digits, punctuation and empty text give false.
    void capitaliseFirst_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warned");
        QTest::newRow("lower_case_first_letter") << "moziba mentek." << "Moziba mentek." << true;
        QTest::newRow("accented_o_double_acute") << "őn" << "Őn" << true;
        QTest::newRow("accented_u_double_acute") << "ű" << "Ű" << true;
        QTest::newRow("already_capital") << "Moziba." << "Moziba." << false;
        QTest::newRow("digit_first") << "1000 forintot." << "1000 forintot." << false;
        QTest::newRow("punctuation_first") << "?a" << "?a" << false;
        QTest::newRow("empty_is_silent") << "" << "" << false;
        // The first character is a pair of UTF-16 units with no capital form, so it must stay
        // whole and raise no warning.
        QTest::newRow("surrogate_pair_kept_whole") << QString::fromUtf8("😀 a") << QString::fromUtf8("😀 a") << false;
        // This small letter lies outside the 16-bit range and does have a capital. Raising only
        // its first UTF-16 unit would change nothing, so the routine has to treat the pair as one
        // character.
        QTest::newRow("deseret_small_letter_capitalised_whole")
            << QString::fromUcs4(U"\U00010428x") << QString::fromUcs4(U"\U00010400x") << true;
        // Only the base letter is raised; the combining accent after it stays separate, because
        // composing is not this routine's work.
        QTest::newRow("combining_mark_after_first") << QString::fromUtf8("a\u0301b") << QString::fromUtf8("A\u0301b") << true;
    }
    void capitaliseFirst()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QFETCH(bool, warned);
        // This call also rewrites the input, so it has to come before the comparison of the text
        // below.
        QCOMPARE(::capitaliseFirst(input), warned);
        QCOMPARE(input, expected);
    }

    // The flag is true only when a full stop had to be added. Taking out a space before an
    // existing mark is a silent repair.
    void ensureEndPunctuation_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("reminded");
        QTest::newRow("full_stop_kept") << "Moziba mentek." << "Moziba mentek." << false;
        QTest::newRow("question_kept") << "Moziba mentek?" << "Moziba mentek?" << false;
        QTest::newRow("exclamation_kept") << "Moziba mentek!" << "Moziba mentek!" << false;
        QTest::newRow("space_before_full_stop") << "Moziba mentek ." << "Moziba mentek." << false;
        QTest::newRow("space_before_question") << "Moziba mentek ?" << "Moziba mentek?" << false;
        QTest::newRow("no_full_stop") << "Moziba mentek" << "Moziba mentek." << true;
        // The routine does not trim: with a space at the end the stop is added after it. Callers
        // that want a clean sentence must take the outer spaces off first.
        QTest::newRow("trailing_space_no_stop") << "Moziba mentek " << "Moziba mentek ." << true;
        // A comma does not count as an end mark, so the stop is added behind it.
        QTest::newRow("comma_at_end") << "Moziba," << "Moziba,." << true;
        QTest::newRow("empty_becomes_full_stop") << "" << "." << true;
        QTest::newRow("lone_full_stop") << "." << "." << false;
        // The space before the mark is dropped even when nothing else is in the text.
        QTest::newRow("space_and_stop_only") << " ." << "." << false;
    }
    void ensureEndPunctuation()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QFETCH(bool, reminded);
        QCOMPARE(::ensureEndPunctuation(input), reminded);
        QCOMPARE(input, expected);
    }

    // The whole tidying as the picture exercise applies it, and the warnings
    // it asks the window for: the capital warning with its beep first, then
    // the full-stop reminder without one, each an exclamation box.
    void tidySentenceReportsRepairsInOrder_data()
    {
        // The last field is the beep: the capital warning has one, the full-stop reminder does
        // not.
        const Notice capital{MessageIcon::Exclamation, capitalMessage, true};
        const Notice fullStop{MessageIcon::Exclamation, fullStopMessage, false};
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("capitalised");
        QTest::addColumn<bool>("fullStopAdded");
        QTest::addColumn<Notices>("notices");
        QTest::newRow("capital_warning_before_full_stop_reminder")
            << u"moziba   mentek"_s << u"Moziba mentek."_s << true << true << Notices{capital, fullStop};
        // The shortest text that needs both repairs: the one letter is raised and then gets its
        // stop.
        QTest::newRow("single_lower_case_letter") << u"a"_s << u"A."_s << true << true << Notices{capital, fullStop};
        QTest::newRow("capital_alone") << u"moziba mentek."_s << u"Moziba mentek."_s << true << false
                                       << Notices{capital};
        QTest::newRow("full_stop_alone") << u"Moziba mentek"_s << u"Moziba mentek."_s << false << true
                                         << Notices{fullStop};
        // Three kinds of stray space at once: at the ends, doubled inside and before the stop. The
        // outer ones must be gone before the end mark is looked for, or a second stop would be
        // added and a reminder raised.
        QTest::newRow("spaces_mended_silently") << u"  Moziba  mentek .  "_s << u"Moziba mentek."_s << false << false
                                                << Notices{};
        // Empty text has no letter to raise, so only the full stop is reported.
        QTest::newRow("empty_only_reminded") << QString() << u"."_s << false << true << Notices{fullStop};
        // The o and its separate double acute come out as the single capital Ő, and the change of
        // case still counts as a repair.
        QTest::newRow("decomposed_lower_case_composed_then_raised")
            << u"o\u030Bk"_s << u"Ők."_s << true << true << Notices{capital, fullStop};
    }
    void tidySentenceReportsRepairsInOrder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        QFETCH(bool, capitalised);
        QFETCH(bool, fullStopAdded);
        QFETCH(Notices, notices);
        const TidiedSentence tidied = ::tidySentence(typed);
        QCOMPARE(tidied.sentence, sentence);
        QCOMPARE(tidied.capitalised, capitalised);
        QCOMPARE(tidied.fullStopAdded, fullStopAdded);
        // The order in the list matters as well as its content: the capital warning stands before
        // the reminder.
        QCOMPARE(tidied.notices(), notices);
    }

    // Runs the in-place routines over 400,001 characters, nearly all of them spaces. Removing
    // surplus spaces one at a time would shift the rest of the text on each removal and take far
    // too long.
    void longPasteStaysFast()
    {
        QString wall = QString(200000, u' ') + u"x"_s + QString(200000, u' ');
        QElapsedTimer timer;
        timer.start();
        ::squeezeSpaces(wall);
        ::capitaliseFirst(wall);
        ::ensureEndPunctuation(wall);
        // Each run of spaces is down to one. The x stays small because the first character is a
        // space, and the stop lands after the last space because nothing trimmed the ends.
        QCOMPARE(wall, u" x ."_s);
        // The limit is in milliseconds, generous for linear work so that a slow machine still
        // passes.
        QVERIFY2(timer.elapsed() < 500, "tidying a long paste must not be quadratic");
    }

    // Compares the program's own messages with the expected wording the tests use, so a change of
    // wording must be made in both places. The numbered title is the base title followed by a
    // colon, the number and a full stop.
    void baseTitleAndMessagesReadAsWritten()
    {
        QCOMPARE(messages::baseTitle(), baseTitle);
        QCOMPARE(messages::baseTitle() + u": 3."_s, title(3));
        QCOMPARE(messages::wrong(), wrongMessage);
        QCOMPARE(messages::done(), doneMessage);
        QCOMPARE(messages::solution(), solutionMessage);
        QCOMPARE(messages::capital(), capitalMessage);
    }
};

QTEST_MAIN(TestTidy)
#include "tst_tidy.moc"
