// The accent keys, through real key events into real boxes.

#include "tests/support/typing.h"
#include "text/accentkeys.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

// Checks the accent keys from outside: a test typically builds a fresh edit box, installs the
// mapping on it, sends key events and compares the text the box ends up with. No state passes from
// one test to the next. Two tests skip the box and look at the code mapping and the legend text
// directly.
class TestAccentKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mappedBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // All nine plain keys in one string, in another order than the table's, so each key is
        // held to its own letter.
        QTest::newRow("lower_case_keys") << "';`\\[-0]=" << "áéíűőüöúó";
        QTest::newRow("shifted_keys") << "\":~|{_)}+" << "ÁÉÍŰŐÜÖÚÓ";
        QTest::newRow("word_with_keys") << "k;rek" << "kérek";
        QTest::newRow("f[z0l") << "f[z0l" << "főzöl";
        // The digits stop at 9 because 0 is itself an accent key and would type ö.
        QTest::newRow("unmapped_keys_pass") << "abc XYZ 123456789 .,?!" << "abc XYZ 123456789 .,?!";
        QTest::newRow("letters_typed_directly_pass") << "áéő" << "áéő";
    }
    void mappedBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit box;
        installAccentKeys(&box);
        typeText(&box, typed);
        QCOMPARE(box.text(), shown);
    }

    // Drives the box with Qt's own keyClicks instead of the typeText helper, so the mapping is not
    // tied to the way one helper builds its events.
    void qtTestKeyClicksAreMappedToo()
    {
        QLineEdit box;
        installAccentKeys(&box);
        QTest::keyClicks(&box, "sz;p");
        QCOMPARE(box.text(), QStringLiteral("szép"));
    }

    void multiLineBoxIsMapped()
    {
        QTextEdit box;
        installAccentKeys(&box);
        typeText(&box, "0r-l");
        QCOMPARE(box.toPlainText(), QStringLiteral("örül"));
    }

    void commandKeysTypeNothing()
    {
        QLineEdit box;
        installAccentKeys(&box);
        typeText(&box, "ik");
        QTest::keyClick(&box, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(&box, Qt::Key_4, Qt::AltModifier);
        // The apostrophe is an accent key, yet with Alt held it must type neither ' nor á.
        QTest::keyClick(&box, Qt::Key_Apostrophe, Qt::AltModifier);
        QCOMPARE(box.text(), QStringLiteral("ik"));
        // Editing commands still work.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        // The typed word replaces the selection. Had Ctrl+A been swallowed, the box would read
        // "ikunk".
        typeText(&box, "unk");
        QCOMPARE(box.text(), QStringLiteral("unk"));
    }

    // The counterpart of the mapped tests: without installAccentKeys the same characters arrive as
    // typed.
    void unmappedBoxKeepsKeys()
    {
        QLineEdit box;
        typeText(&box, "';0");
        QCOMPARE(box.text(), QStringLiteral("';0"));
    }

    void ownTableReplacesStandardOne()
    {
        QLineEdit box;
        // The mapping function rewrites the code in place. The semicolon staying a semicolon shows
        // that the standard table is not applied on top of it.
        installAccentKeys(&box, [](qint16 &code) {
            if (code == 'q')
                code = 0x00E1;
        });
        typeText(&box, "q;");
        QCOMPARE(box.text(), QStringLiteral("á;"));
    }

    void mapAccentKeyLeavesOtherCodes()
    {
        // None of these codes is an accent key; note that 0 is the null character, not the digit
        // key. All fit in 16 signed bits, so the comparison as int is exact.
        for (int code : {0, 32, 65, 97, 0xE1, 0x7FFF, -1}) {
            qint16 c = static_cast<qint16>(code);
            MapAccentKey(c);
            QCOMPARE(int(c), code);
        }
        qint16 apostrophe = 39;
        MapAccentKey(apostrophe);
        QCOMPARE(int(apostrophe), 0xE1);
    }

    void otherScriptsAndEmojiPass()
    {
        QLineEdit box;
        installAccentKeys(&box);
        // The emoji takes two UTF-16 units in a single key event, and both must arrive together.
        // The key code is 0, so the event's text is all there is to go by.
        QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("😀"));
        QCoreApplication::sendEvent(&box, &emoji);
        QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ж"));
        QCoreApplication::sendEvent(&box, &cyrillic);
        QCOMPARE(box.text(), QString::fromUtf8("😀ж"));
    }

    void legendText()
    {
        QCOMPARE(accentLegendText(),
                 QStringLiteral("á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ )"));
    }
};

QTEST_MAIN(TestAccentKeys)
#include "tst_accentkeys.moc"
