// The accent keys, through real key events into real boxes.

#include "tests/support/typing.h"
#include "shell/controls/accentkeyfilter.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The three kinds of box the windows type into, behind one face: the suffix
// and picture windows use line edits, the gap window plain text edits.
struct Box
{
    // Owned here, so the box dies with the struct. It holds exactly one of the three kinds, and
    // each method finds out which by casting.
    std::unique_ptr<QWidget> widget;
    QString text() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(widget.get()))
            return line->text();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(widget.get()))
            return plain->toPlainText();
        // The cast is unchecked: it relies on makeBox making a QTextEdit whenever it makes neither
        // of the other two.
        return static_cast<QTextEdit *>(widget.get())->toPlainText();
    }
    // Sets the text (no undo history), then the selection from `anchor` to
    // `position` (equal: just the caret).
    void start(const QString &text, int anchor, int position)
    {
        if (auto *line = qobject_cast<QLineEdit *>(widget.get())) {
            line->setText(text);
            // A line edit takes a start and a length, and a negative length selects backwards:
            // anchor 3 and position 1 give length -2, with the caret at 1.
            line->setSelection(anchor, position - anchor);
            if (anchor == position)
                line->setCursorPosition(position);
            return;
        }
        QTextCursor cursor;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(widget.get())) {
            plain->setPlainText(text);
            // textCursor() hands out a copy, so moving it changes nothing in the box until
            // setTextCursor puts it back below.
            cursor = plain->textCursor();
        } else {
            static_cast<QTextEdit *>(widget.get())->setPlainText(text);
            cursor = static_cast<QTextEdit *>(widget.get())->textCursor();
        }
        // The first call moves both ends to the anchor, the second only the caret. With 3 and then
        // 1 in "kXYrek", "XY" is selected and the caret stands before the X.
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        if (auto *plain = qobject_cast<QPlainTextEdit *>(widget.get()))
            plain->setTextCursor(cursor);
        else
            static_cast<QTextEdit *>(widget.get())->setTextCursor(cursor);
    }
    // With a selection this is the moving end, not the anchor, so it can be the smaller of the
    // two.
    int caret() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(widget.get()))
            return line->cursorPosition();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(widget.get()))
            return plain->textCursor().position();
        return static_cast<QTextEdit *>(widget.get())->textCursor().position();
    }
};

// Any kind other than "line" and "plain" gives a rich text edit, so a misspelt kind would quietly
// test that one.
Box makeBox(const QString &kind)
{
    Box box;
    if (kind == QLatin1String("line"))
        box.widget = std::make_unique<QLineEdit>();
    else if (kind == QLatin1String("plain"))
        box.widget = std::make_unique<QPlainTextEdit>();
    else
        box.widget = std::make_unique<QTextEdit>();
    // The keys are installed on the widget itself, whose address stays the same when the Box is
    // moved out to the caller.
    installAccentKeys(box.widget.get());
    return box;
}

// Undo goes in as a key press, not as a call to the box's undo(), so it also shows that Ctrl+Z
// still gets through the accent keys.
void undo(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
}

void commit(QWidget *box, const QString &text)
{
    // An input method first shows the text as a composition, which is not yet part of the box's
    // content. The second event has an empty composition, which ends the first one, and carries
    // the text to insert.
    QInputMethodEvent preedit(text, {});
    QCoreApplication::sendEvent(box, &preedit);
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

// A box that only notes the last key press it was handed.
class KeyRecorder : public QWidget
{
public:
    QString text;
    Qt::KeyboardModifiers modifiers;

protected:
    // The base class is not called, so the event stays accepted and nothing else reacts to it.
    void keyPressEvent(QKeyEvent *event) override
    {
        text = event->text();
        // Read through modifiers(), as a real box would, because for a press of a modifier key
        // that differs from the value stored in the event.
        modifiers = event->modifiers();
    }
};

} // namespace

class TestAccentKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mappedBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The doubled backslash is one key, so nine keys stand against nine letters, pair by pair:
        // ' gives á, ; gives é, and so on to = for ó.
        QTest::newRow("lower_case_keys") << "';`\\[-0]=" << "áéíűőüöúó";
        // The same nine keys in the same order with Shift held on a US layout, so each must give
        // the capital of the letter above.
        QTest::newRow("shifted_keys") << "\":~|{_)}+" << "ÁÉÍŰŐÜÖÚÓ";
        QTest::newRow("word_with_keys") << "k;rek" << "kérek";
        QTest::newRow("f[z0l") << "f[z0l" << "főzöl";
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

    void qtTestKeyClicksAreMappedToo()
    {
        QLineEdit box;
        installAccentKeys(&box);
        // Here the test library makes up the key events from the characters, instead of the
        // typeText helper.
        QTest::keyClicks(&box, "sz;p");
        QCOMPARE(box.text(), u"szép"_s);
    }

    void multiLineBoxIsMapped()
    {
        QTextEdit box;
        installAccentKeys(&box);
        typeText(&box, "0r-l");
        QCOMPARE(box.toPlainText(), u"örül"_s);
    }

    void commandKeysTypeNothing()
    {
        QLineEdit box;
        installAccentKeys(&box);
        typeText(&box, "ik");
        QTest::keyClick(&box, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(&box, Qt::Key_4, Qt::AltModifier);
        // The apostrophe is a mapped key, so this press would show up as á if a command key were
        // mapped and typed.
        QTest::keyClick(&box, Qt::Key_Apostrophe, Qt::AltModifier);
        QCOMPARE(box.text(), u"ik"_s);
        // Editing commands still work.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A has selected "ik", so the new text takes its place. Had the shortcut been lost,
        // the box would hold "ikunk".
        typeText(&box, "unk");
        QCOMPARE(box.text(), u"unk"_s);
    }

    void unmappedBoxKeepsKeys()
    {
        QLineEdit box;
        typeText(&box, "';0");
        QCOMPARE(box.text(), u"';0"_s);
    }

    void ownTableReplacesStandardOne()
    {
        QLineEdit box;
        // The table returns its argument for keys it leaves alone. The semicolon typed below stays
        // a semicolon, which shows that the given table stands in for the standard one and is not
        // added to it.
        installAccentKeys(&box, [](char16_t typed) -> char16_t { return typed == u'q' ? u'á' : typed; });
        typeText(&box, "q;");
        QCOMPARE(box.text(), u"á;"_s);
    }

    void mapAccentKeyLeavesOtherCodes()
    {
        // The ends of the range, a space, plain letters, half of a surrogate pair and an á that is
        // already accented must all come back unchanged.
        for (char16_t code : {0x0000, 0x0020, 0x0041, 0x0061, 0x00E1, 0x7FFF, 0xD800, 0xFFFF})
            QCOMPARE(int(mapAccentKey(code)), int(code));
        QCOMPARE(int(mapAccentKey(u'\'')), 0xE1);
    }

    void otherScriptsAndEmojiPass()
    {
        QLineEdit box;
        installAccentKeys(&box);
        // The emoji is one character but two UTF-16 code units in a single press, so both halves
        // have to arrive together.
        QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("😀"));
        QCoreApplication::sendEvent(&box, &emoji);
        QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ж"));
        QCoreApplication::sendEvent(&box, &cyrillic);
        QCOMPARE(box.text(), QString::fromUtf8("😀ж"));
    }

    // The mapped press reaches the box holding the modifiers the typed press
    // reports, also for a press of a modifier key itself, whose own modifier
    // a key event reports flipped.
    void mappedPressKeepsModifiers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("stored");
        // Stored as none, this press reports Control. A mapped copy built from that reported value
        // would be flipped a second time and report none.
        QTest::newRow("control_press_seen_as_control") << int(Qt::Key_Control) << int(Qt::NoModifier);
        QTest::newRow("control_press_seen_as_none") << int(Qt::Key_Control) << int(Qt::ControlModifier);
        QTest::newRow("shift_press_seen_as_shift") << int(Qt::Key_Shift) << int(Qt::NoModifier);
        // Only the key's own modifier is flipped: Alt and Shift are stored, and Shift alone is
        // reported.
        QTest::newRow("alt_press_with_shift") << int(Qt::Key_Alt) << int(Qt::AltModifier | Qt::ShiftModifier);
        // Some systems report AltGr as Control and Alt together. The semicolon must still be
        // mapped then, unlike a press with Alt alone.
        QTest::newRow("altgr_on_a_typing_key") << int(Qt::Key_Semicolon) << int(Qt::ControlModifier | Qt::AltModifier);
    }
    void mappedPressKeepsModifiers()
    {
        QFETCH(int, key);
        QFETCH(int, stored);
        KeyRecorder box;
        installAccentKeys(&box);
        // Every row carries the text ";" whatever its key, so each press goes through the mapping,
        // even that of a modifier key.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers::fromInt(stored), u";"_s);
        QCoreApplication::sendEvent(&box, &press);
        QCOMPARE(box.text, u"é"_s);
        QCOMPARE(box.modifiers, press.modifiers());
    }

    // A mapped key lands where the typed character would have: at the caret,
    // or in place of the selection, and one undo takes back exactly that.
    void mappedKeyEditsLikeTyping_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        for (const char *kind : {"line", "plain", "rich"}) {
            const QString k = QString::fromLatin1(kind);
            // The é goes in between k and rek and leaves the caret at 2. Appending it would give
            // "kreké".
            QTest::addRow("%s_letter_lands_at_caret_not_at_end", kind) << k << "krek" << 1 << 1 << ";" << "kérek" << 2;
            QTest::addRow("%s_letter_lands_at_start", kind) << k << "rul" << 0 << 0 << "0" << "örul" << 1;
            QTest::addRow("%s_selection_replaced_not_kept", kind) << k << "kXYrek" << 1 << 3 << ";" << "kérek" << 2;
            QTest::addRow("%s_backward_selection_replaced", kind) << k << "kXYrek" << 3 << 1 << ";" << "kérek" << 2;
            QTest::addRow("%s_whole_text_replaced", kind) << k << "unk" << 0 << 3 << "{" << "Ő" << 1;
            // A key that is not mapped goes through the same checks, so both sorts of key are held
            // to the same behaviour.
            QTest::addRow("%s_unmapped_letter_same_place", kind) << k << "kek" << 1 << 1 << "r" << "krek" << 2;
        }
    }
    void mappedKeyEditsLikeTyping()
    {
        QFETCH(QString, kind);
        QFETCH(QString, before);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        Box box = makeBox(kind);
        box.start(before, anchor, position);
        typeText(box.widget.get(), typed);
        QCOMPARE(box.text(), after);
        QCOMPARE(box.caret(), caretAfter);
        // The starting text left no undo history, so this single step must take out the letter and
        // also bring back a selection it replaced.
        undo(box.widget.get());
        QCOMPARE(box.text(), before);
    }

    // After several mapped letters, one undo never leaves half a letter or a
    // typed punctuation key behind.
    void undoNeverShowsTheTypedKey_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line") << "line";
        QTest::newRow("plain") << "plain";
        QTest::newRow("rich") << "rich";
    }
    void undoNeverShowsTheTypedKey()
    {
        QFETCH(QString, kind);
        Box box = makeBox(kind);
        typeText(box.widget.get(), "f[z0l");
        QCOMPARE(box.text(), u"főzöl"_s);
        // One more undo than there are letters, so the box ends empty even if each letter is its
        // own step. Boxes that join letters into one step get there sooner, and further undos
        // change nothing.
        for (int i = 0; i < 6; ++i) {
            undo(box.widget.get());
            const QString text = box.text();
            QVERIFY2(!text.contains(u'[') && !text.contains(u'0'), qPrintable(text));
            // Each state has to be a beginning of the word, such as "fő" or nothing at all, so
            // letters may only go from the end.
            QVERIFY2(u"főzöl"_s.startsWith(text), qPrintable(text));
        }
        QCOMPARE(box.text(), QString());
    }

    // Letters that come already accented (a Hungarian layout, a dead key, an
    // input method) arrive as they are, wherever the caret is.
    void lettersFromTheDesktopArriveAsTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line") << "line";
        QTest::newRow("plain") << "plain";
        QTest::newRow("rich") << "rich";
    }
    void lettersFromTheDesktopArriveAsTyped()
    {
        QFETCH(QString, kind);
        Box box = makeBox(kind);
        // Hungarian layout: the key itself carries the letter.
        QTest::sendKeyEvent(QTest::Click, box.widget.get(), Qt::Key_Eacute, u"é"_s, Qt::NoModifier);
        // The key code is the number of the letter itself, U+0150.
        QTest::sendKeyEvent(QTest::Click, box.widget.get(), Qt::Key(0x150), u"Ő"_s, Qt::ShiftModifier);
        // Dead key: the accent key types nothing, the next key the composed letter.
        QTest::sendKeyEvent(QTest::Click, box.widget.get(), Qt::Key_Dead_Acute, QString(), Qt::NoModifier);
        // The key is A but the text is á: what lands in the box must follow the text and not the
        // key.
        QTest::sendKeyEvent(QTest::Click, box.widget.get(), Qt::Key_A, u"á"_s, Qt::NoModifier);
        QCOMPARE(box.text(), u"éŐá"_s);
        // Input method: the commit string goes in at the caret, unmapped.
        box.start(u"szp"_s, 2, 2);
        // From "sz|p" the é goes in at 2 and moves the caret to 3, so the ő committed next lands
        // between é and p.
        commit(box.widget.get(), u"é"_s);
        QCOMPARE(box.text(), u"szép"_s);
        commit(box.widget.get(), u"ő"_s);
        QCOMPARE(box.text(), u"széőp"_s);
        // A commit string is composed text, never keys to map.
        box.start(QString(), 0, 0);
        // Both the apostrophe and the 0 are mapped keys when pressed, so either would change here
        // if commits were mapped.
        commit(box.widget.get(), u"a'0"_s);
        QCOMPARE(box.text(), u"a'0"_s);
    }

    void legendText()
    {
        // The legend names only the lower-case letters, in alphabetical order and not in the order
        // of the key rows above. The doubled backslash is a single one on screen.
        QCOMPARE(accentLegendText(),
                 u"á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ )"_s);
    }
};

// The boxes are widgets and need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestAccentKeys)
#include "tst_accentkeys.moc"
