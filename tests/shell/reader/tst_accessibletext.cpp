// The text of the boxes as a screen reader takes it: one attribute run over
// the whole text (a reader cuts the text where a run ends), the language of
// Hungarian content, whole words at every offset, no text from a box that
// keeps it for the eye while hidden, descriptions that change without an
// event; and the announcer, heard once per announcement wherever the focus
// is, never seen and never reached.

#include "shell/reader/accessibility.h"
#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"
#include "tests/support/heard.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Kind { Line, Plain, Label };

QWidget *makeControl(Kind kind, const QString &text, QWidget *parent = nullptr)
{
    switch (kind) {
    case Kind::Line:
        return new QLineEdit(text, parent);
    case Kind::Plain:
        return new QPlainTextEdit(text, parent);
    case Kind::Label:
        break;
    }
    return new QLabel(text, parent);
}

QAccessibleTextInterface *textOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
}

// What a reader is told of a control, beside its text.
struct Reading
{
    QAccessible::Role role;
    QString name;
    QString value;
    QString description;
    QList<bool> states;
    bool hasText;
    bool hasEditableText;

    static Reading of(QWidget *w)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        const QAccessible::State s = iface->state();
        return {iface->role(),
                iface->text(QAccessible::Name),
                iface->text(QAccessible::Value),
                iface->text(QAccessible::Description),
                {bool(s.editable), bool(s.readOnly), bool(s.multiLine), bool(s.selectableText), bool(s.focusable),
                 bool(s.focused), bool(s.disabled), bool(s.invisible), bool(s.passwordEdit)},
                iface->textInterface() != nullptr,
                iface->editableTextInterface() != nullptr};
    }
};

// The boxes as the windows set them up, read once by Qt's own interfaces
// (before the program's are installed) and once by the program's.
struct Setup
{
    const char *row;
    Kind kind;
    std::function<void(QWidget *)> prepare;
};

const QList<Setup> &setups()
{
    static const QList<Setup> list = {
        {"answer_box", Kind::Line, [](QWidget *w) { w->setAccessibleName(u"Your suffix"_s); }},
        {"locked_stem_box", Kind::Line,
         [](QWidget *w) {
             w->setAccessibleName(u"Verb stem"_s);
             static_cast<QLineEdit *>(w)->setReadOnly(true);
         }},
        {"disabled_box", Kind::Line, [](QWidget *w) { w->setEnabled(false); }},
        {"box_with_placeholder", Kind::Line, [](QWidget *w) { static_cast<QLineEdit *>(w)->setPlaceholderText(u"type"_s); }},
        {"box_with_description", Kind::Line, [](QWidget *w) { w->setAccessibleDescription(u"now: ül"_s); }},
        {"password_box", Kind::Line, [](QWidget *w) { static_cast<QLineEdit *>(w)->setEchoMode(QLineEdit::Password); }},
        {"gap_box", Kind::Plain, [](QWidget *w) { w->setAccessibleName(u"Gap 1 of 16"_s); }},
        {"fixed_word_box", Kind::Plain,
         [](QWidget *w) {
             w->setAccessibleName(u"német"_s);
             static_cast<QPlainTextEdit *>(w)->setReadOnly(true);
             w->setFocusPolicy(Qt::NoFocus);
         }},
        {"label", Kind::Label, [](QWidget *) {}},
    };
    return list;
}

QHash<QString, Reading> g_qtReadings;

} // namespace

class TestAccessibleText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void readsAsQtDoes_data();
    void readsAsQtDoes();
    void oneAttributeRunOverTheWholeText_data();
    void oneAttributeRunOverTheWholeText();
    void textRoundTrip_data();
    void textRoundTrip();
    void wholeWordsAtEveryOffset_data();
    void wholeWordsAtEveryOffset();
    void linesOfAPlainTextBox();
    void hiddenTextStaysUnread_data();
    void hiddenTextStaysUnread();
    void charactersSitWhereTheyAreShown_data();
    void charactersSitWhereTheyAreShown();
    void editingGoesThroughTheBox();
    void caretAndSelectionFollowTheReader_data();
    void caretAndSelectionFollowTheReader();
    void quietDescriptionSendsNoEvent();
    void boxNameCarriesItsTask_data();
    void boxNameCarriesItsTask();
    void captionChangesQuietly();
    void announcerIsANotification();
    void announcerIsHeardOncePerAnnouncement();
    void announcerIsNeverSeenOrReached();
    void announcerStaysSilentAroundAClosedWindow();
};

void TestAccessibleText::initTestCase()
{
    // Qt's own reading first: the program's interfaces, once installed,
    // answer for every box made afterwards.
    for (const Setup &s : setups()) {
        QWidget *w = makeControl(s.kind, u"beszél"_s);
        s.prepare(w);
        g_qtReadings.insert(QString::fromLatin1(s.row), Reading::of(w));
        delete w;
    }
    installAccessibility();
}

void TestAccessibleText::readsAsQtDoes_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < setups().size(); ++i)
        QTest::newRow(setups().at(i).row) << i;
}

// Role, name, value, description and states as before: only the text is
// read differently (labels gain a text, and only when marked Hungarian).
void TestAccessibleText::readsAsQtDoes()
{
    QFETCH(int, index);
    const Setup &s = setups().at(index);
    std::unique_ptr<QWidget> w(makeControl(s.kind, u"beszél"_s));
    s.prepare(w.get());
    const Reading qt = g_qtReadings.value(QString::fromLatin1(s.row));
    const Reading ours = Reading::of(w.get());
    QCOMPARE(ours.role, qt.role);
    QCOMPARE(ours.name, qt.name);
    QCOMPARE(ours.value, qt.value);
    QCOMPARE(ours.description, qt.description);
    QCOMPARE(ours.states, qt.states);
    QCOMPARE(ours.hasText, qt.hasText);
    QCOMPARE(ours.hasEditableText, qt.hasEditableText);
}

void TestAccessibleText::oneAttributeRunOverTheWholeText_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hungarian");
    QTest::newRow("empty_box") << Kind::Line << QString() << true;
    QTest::newRow("one_letter") << Kind::Line << u"é"_s << true;
    QTest::newRow("stem_box_beszel") << Kind::Line << u"beszél"_s << true;
    QTest::newRow("long_hungarian_letters_at_end") << Kind::Line << u"tűzőgépű"_s << true;
    QTest::newRow("unmarked_box_has_no_language") << Kind::Line << u"Your suffix"_s << false;
    QTest::newRow("empty_plain_box") << Kind::Plain << QString() << true;
    QTest::newRow("gap_box") << Kind::Plain << u"ünk"_s << true;
    QTest::newRow("multi_line_log") << Kind::Plain << u"én ülök\nte ülsz\nő ül"_s << true;
    QTest::newRow("log_ending_in_line_break") << Kind::Plain << u"ők ülnek\n"_s << true;
    QTest::newRow("unmarked_plain_box") << Kind::Plain << u"full stop"_s << false;
    QTest::newRow("marked_label") << Kind::Label << u"Péter a szobában ül."_s << true;
}

// The run from any offset (start, middle, end, past the end) covers the whole
// text: where it ended early, a reader lost the rest of the word.
void TestAccessibleText::oneAttributeRunOverTheWholeText()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(bool, hungarian);
    std::unique_ptr<QWidget> w(makeControl(kind, text));
    if (hungarian)
        markHungarian(w.get());
    QAccessibleTextInterface *t = textOf(w.get());
    QVERIFY2(t, "no text for a reader");
    const int length = int(text.size());
    QCOMPARE(t->characterCount(), length);
    for (int offset : {0, length / 2, length, length + 1, -1}) {
        int start = -5;
        int end = -5;
        const QString attributes = t->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
        QCOMPARE(attributes, hungarian ? u"language:hu;"_s : QString());
    }
}

void TestAccessibleText::textRoundTrip_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("hungarian_capitals") << Kind::Line << u"ŐRÜLT ÜGYVÉD ŰZ"_s;
    QTest::newRow("surrogate_pair_in_line_box") << Kind::Line << u"ó😀é"_s;
    QTest::newRow("surrogate_pair_at_end") << Kind::Plain << u"ül😀"_s;
    QTest::newRow("hungarian_label") << Kind::Label << u"Ő és ők ülnek."_s;
}

// The text a reader gets is the box's, letter for letter, and a character
// outside the basic plane is handed out whole, never half a pair.
void TestAccessibleText::textRoundTrip()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    std::unique_ptr<QWidget> w(makeControl(kind, text));
    markHungarian(w.get());
    QAccessibleTextInterface *t = textOf(w.get());
    QVERIFY(t);
    QCOMPARE(t->characterCount(), int(text.size()));
    QCOMPARE(t->text(0, t->characterCount()), text);
    QCOMPARE(t->text(1, -1), text.mid(1));
    QString joined;
    for (int offset = 0, start = 0, end = 0; offset < text.size(); offset = end) {
        const QString c = t->textAtOffset(offset, QAccessible::CharBoundary, &start, &end);
        QCOMPARE(start, offset);
        QVERIFY(end > start);
        QVERIFY2(!c.back().isHighSurrogate(), "half a pair");
        joined += c;
    }
    QCOMPARE(joined, text);
}

void TestAccessibleText::wholeWordsAtEveryOffset_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    for (Kind kind : {Kind::Line, Kind::Plain}) {
        const char *k = kind == Kind::Line ? "line_" : "plain_";
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow((QByteArray(k) + name).constData()) << kind;
        };
        row("start") << 0 << u"olvas"_s << QString() << u"újság"_s;
        row("inside_first") << 2 << u"olvas"_s << QString() << u"újság"_s;
        row("on_the_space") << 5 << u"olvas"_s << QString() << u"újság"_s;
        row("start_of_accented_word") << 6 << u"újság"_s << u"olvas"_s << QString();
        row("inside_accented_word") << 8 << u"újság"_s << u"olvas"_s << QString();
        row("last_letter") << 10 << u"újság"_s << u"olvas"_s << QString();
        // The caret after the last letter (where typing leaves it); Qt's own
        // line box never returned from this one.
        row("end_of_text") << 11 << u"újság"_s << u"olvas"_s << QString();
    }
}

void TestAccessibleText::wholeWordsAtEveryOffset()
{
    QFETCH(Kind, kind);
    QFETCH(int, offset);
    QFETCH(QString, word);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString text = u"olvas újság"_s;
    std::unique_ptr<QWidget> w(makeControl(kind, text));
    QAccessibleTextInterface *t = textOf(w.get());
    QVERIFY(t);
    int start = -1;
    int end = -1;
    const QString at = t->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(at.trimmed(), word);
    QCOMPARE(text.mid(start, end - start), at);
    QVERIFY(start <= offset && (offset < end || offset == text.size()));
    QCOMPARE(t->textBeforeOffset(offset, QAccessible::WordBoundary, &start, &end).trimmed(), before);
    QCOMPARE(t->textAfterOffset(offset, QAccessible::WordBoundary, &start, &end).trimmed(), after);
    // A sentence or a line of a one-line text is all of it.
    QCOMPARE(t->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), text);
    QCOMPARE(t->textAtOffset(offset, QAccessible::SentenceBoundary, &start, &end), text);
}

// A line of the log is one answer, read whole even where the box wraps it;
// the caret after a last line break stands on an empty line.
void TestAccessibleText::linesOfAPlainTextBox()
{
    const QString text = u"én ülök\nte ülsz\n"_s;
    QPlainTextEdit box(text);
    box.resize(30, 200); // narrower than a line: the box wraps each
    QAccessibleTextInterface *t = textOf(&box);
    QVERIFY(t);
    int start = -1;
    int end = -1;
    QCOMPARE(t->textAtOffset(3, QAccessible::LineBoundary, &start, &end), u"én ülök\n"_s);
    QCOMPARE(t->textAtOffset(7, QAccessible::LineBoundary, &start, &end), u"én ülök\n"_s);
    QCOMPARE(t->textAtOffset(8, QAccessible::LineBoundary, &start, &end), u"te ülsz\n"_s);
    QCOMPARE(t->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), u"te ülsz\n"_s);
    QCOMPARE(t->textAtOffset(int(text.size()), QAccessible::LineBoundary, &start, &end), QString());
    QCOMPARE(start, int(text.size()));
    QCOMPARE(t->textBeforeOffset(int(text.size()), QAccessible::LineBoundary, &start, &end), u"te ülsz\n"_s);
}

void TestAccessibleText::hiddenTextStaysUnread_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("hungarian");
    QTest::newRow("target_sentence_box") << Kind::Line << true;
    QTest::newRow("unmarked_box") << Kind::Line << false;
    QTest::newRow("plain_box") << Kind::Plain << true;
    QTest::newRow("solution_label") << Kind::Label << true;
}

// A box that keeps its text for the eye gives a reader nothing while hidden,
// not even a text to ask in; shown, it reads as any other.
void TestAccessibleText::hiddenTextStaysUnread()
{
    QFETCH(Kind, kind);
    QFETCH(bool, hungarian);
    const QString secret = u"Péter a szobában ül."_s;
    QWidget window;
    QWidget *w = makeControl(kind, QString(), &window);
    keepTextWhileHidden(w);
    if (hungarian)
        markHungarian(w);
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(secret);
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(secret);
    else
        static_cast<QPlainTextEdit *>(w)->setPlainText(secret);
    w->hide();
    window.show();

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    QStringList heard;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        heard << iface->text(t);
    QVERIFY(!iface->textInterface());
    QVERIFY(!iface->editableTextInterface());
    QVERIFY2(!heard.join(u'|').contains(u"szob"_s), qPrintable(heard.join(u'|')));

    w->show();
    QVERIFY(iface->textInterface());
    QCOMPARE(iface->textInterface()->text(0, -1), secret);
    int start = -1;
    int end = -1;
    iface->textInterface()->attributes(0, &start, &end);
    QCOMPARE(end, int(secret.size()));
}

void TestAccessibleText::charactersSitWhereTheyAreShown_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("alignment");
    QTest::newRow("line_box") << Kind::Line << int(Qt::AlignLeft);
    QTest::newRow("centred_line_box") << Kind::Line << int(Qt::AlignHCenter);
    QTest::newRow("plain_box") << Kind::Plain << int(Qt::AlignLeft);
    QTest::newRow("label") << Kind::Label << int(Qt::AlignLeft | Qt::AlignTop);
}

// A reader that follows the mouse or shows where a letter is asks in both
// directions; each letter's box leads back to that letter.
void TestAccessibleText::charactersSitWhereTheyAreShown()
{
    QFETCH(Kind, kind);
    QFETCH(int, alignment);
    const QString text = u"ők ülnek"_s;
    QWidget window;
    window.resize(400, 200);
    QWidget *w = makeControl(kind, text, &window);
    w->setGeometry(20, 20, 300, 60);
    markHungarian(w);
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setAlignment(Qt::Alignment(alignment));
        line->setCursorPosition(3);
    }
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setAlignment(Qt::Alignment(alignment));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleTextInterface *t = textOf(w);
    QVERIFY(t);
    for (int offset = 0; offset < text.size(); ++offset) {
        if (text.at(offset).isSpace())
            continue;
        const QRect r = t->characterRect(offset);
        QVERIFY2(r.width() > 0 && r.height() > 0, qPrintable(QString::number(offset)));
        QVERIFY(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(r));
        // The left half of a letter leads to the caret before it.
        const int found = t->offsetAtPoint(QPoint(r.left() + r.width() / 4, r.center().y()));
        QCOMPARE(found, offset);
    }
    QCOMPARE(t->offsetAtPoint(w->mapToGlobal(QPoint(-5, -5))), -1);
}

// A reader that edits goes through the box's own editing: a locked stem box
// stays as it is.
void TestAccessibleText::editingGoesThroughTheBox()
{
    QLineEdit answer(u"ül"_s);
    QAccessibleEditableTextInterface *edit = QAccessible::queryAccessibleInterface(&answer)->editableTextInterface();
    QVERIFY(edit);
    edit->insertText(2, u"ök"_s);
    QCOMPARE(answer.text(), u"ülök"_s);
    edit->replaceText(2, 4, u"sz"_s);
    QCOMPARE(answer.text(), u"ülsz"_s);
    edit->deleteText(0, 2);
    QCOMPARE(answer.text(), u"sz"_s);

    QLineEdit stem(u"beszél"_s);
    stem.setReadOnly(true);
    QAccessible::queryAccessibleInterface(&stem)->editableTextInterface()->deleteText(0, 6);
    QCOMPARE(stem.text(), u"beszél"_s);

    QPlainTextEdit gap(u"ik"_s);
    QAccessibleEditableTextInterface *gapEdit = QAccessible::queryAccessibleInterface(&gap)->editableTextInterface();
    gapEdit->replaceText(0, 2, u"unk"_s);
    QCOMPARE(gap.toPlainText(), u"unk"_s);
}

void TestAccessibleText::caretAndSelectionFollowTheReader_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("line_box") << Kind::Line;
    QTest::newRow("plain_box") << Kind::Plain;
}

// A reader moves the caret and selects through the box itself (-1 is the
// end), reads back where they are, and gets one selection at most; a box
// that keeps its text for the eye, once hidden, has neither caret nor
// selection to give or take.
void TestAccessibleText::caretAndSelectionFollowTheReader()
{
    QFETCH(Kind, kind);
    const QString text = u"ők ülnek"_s;
    QWidget window;
    QWidget *w = makeControl(kind, QString(), &window);
    keepTextWhileHidden(w); // before the text, whose change asks for the interface
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(w)->setPlainText(text);
    window.show();
    QAccessibleTextInterface *t = textOf(w);
    QVERIFY(t);
    const auto boxCaret = [w] {
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return line->cursorPosition();
        return static_cast<QPlainTextEdit *>(w)->textCursor().position();
    };
    const auto boxSelection = [w] {
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return line->selectedText();
        return static_cast<QPlainTextEdit *>(w)->textCursor().selectedText();
    };
    const auto selectionOf = [t](int index) {
        int start = -1;
        int end = -1;
        t->selection(index, &start, &end);
        return std::pair{start, end};
    };

    t->setCursorPosition(3);
    QCOMPARE(boxCaret(), 3);
    QCOMPARE(t->cursorPosition(), 3);
    QCOMPARE(t->selectionCount(), 0);
    QCOMPARE(selectionOf(0), std::pair(0, 0));
    t->setCursorPosition(-1);
    QCOMPARE(t->cursorPosition(), int(text.size()));

    t->setSelection(0, 3, 7);
    QCOMPARE(boxSelection(), u"ülne"_s);
    QCOMPARE(t->selectionCount(), 1);
    QCOMPARE(selectionOf(0), std::pair(3, 7));
    QCOMPARE(selectionOf(1), std::pair(0, 0));
    t->setSelection(1, 0, 2); // a second selection does not exist
    QCOMPARE(selectionOf(0), std::pair(3, 7));
    t->setSelection(0, 2, -1);
    QCOMPARE(boxSelection(), text.mid(2));
    t->removeSelection(0);
    QCOMPARE(t->selectionCount(), 0);
    QCOMPARE(boxSelection(), QString());
    QCOMPARE(t->cursorPosition(), int(text.size())); // the caret stays
    t->addSelection(1, 4);
    QCOMPARE(selectionOf(0), std::pair(1, 4));
    t->scrollToSubstring(5, 7);
    QCOMPARE(boxCaret(), 5);
    QCOMPARE(t->selectionCount(), 0);

    t->setSelection(0, 0, 2);
    w->hide();
    QCOMPARE(t->cursorPosition(), 0);
    QCOMPARE(t->selectionCount(), 0);
    QCOMPARE(selectionOf(0), std::pair(0, 0));
    t->setCursorPosition(6);
    t->setSelection(0, 4, 6);
    QCOMPARE(boxSelection(), u"ők"_s); // as the box held it
}

// The task set as a quiet description is what a reader finds, and setting it
// (again and again, the same or new) sends nothing a reader would fail on.
void TestAccessibleText::quietDescriptionSendsNoEvent()
{
    QWidget window;
    auto *answer = new QLineEdit(&window);
    auto *gap = new QPlainTextEdit(&window);
    auto *label = new QLabel(u"ül"_s, &window);
    markHungarian(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Heard heard;
    for (QWidget *w : {static_cast<QWidget *>(answer), static_cast<QWidget *>(gap), static_cast<QWidget *>(label)}) {
        QCOMPARE(quietDescription(w), QString());
        setQuietDescription(w, u"Verb: ül. Person: én"_s);
        setQuietDescription(w, u"Verb: ül. Person: én"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description), u"Verb: ül. Person: én"_s);
        setQuietDescription(w, QString());
        QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description), QString());
    }
    QVERIFY(QAccessible::isActive());
    for (const HeardEvent &e : heard.events) {
        QVERIFY2(e.type != QAccessible::DescriptionChanged && e.type != QAccessible::NameChanged,
                 qPrintable(heard.dump()));
    }
}

// A braille display shows a box as its name and its text, never its
// description: a box described with a task carries it in its name too; a
// label and a box without a task keep their own names.
void TestAccessibleText::boxNameCarriesItsTask_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("read");
    QTest::newRow("answer_box_with_its_item")
        << int(Kind::Line) << u"Your suffix"_s << u"keres, person: ti"_s << u"Your suffix. keres, person: ti"_s;
    QTest::newRow("gap_with_its_sentence") << int(Kind::Plain) << u"Gap 2 of 18: ending of Kelenföld"_s
                                           << u"Sentence: Kelenföld blank bérel. Person: Péter."_s
                                           << u"Gap 2 of 18: ending of Kelenföld. Sentence: Kelenföld blank bérel. Person: Péter."_s;
    QTest::newRow("task_taken_away_leaves_the_name") << int(Kind::Line) << u"Your suffix"_s << QString()
                                                     << u"Your suffix"_s;
    QTest::newRow("hungarian_label_keeps_its_text") << int(Kind::Label) << QString() << u"Person: én"_s << u"ül"_s;
}

void TestAccessibleText::boxNameCarriesItsTask()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, task);
    QFETCH(QString, read);
    QWidget window;
    QWidget *w = makeControl(Kind(kind), u"ül"_s, &window);
    if (Kind(kind) == Kind::Label)
        markHungarian(w);
    else
        w->setAccessibleName(name);
    setQuietDescription(w, u"an earlier task"_s);
    setQuietDescription(w, task);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    QCOMPARE(iface->text(QAccessible::Name), read);
    QCOMPARE(iface->text(QAccessible::Description), task);
}

// A caption changed quietly sends no name change for that control (a reader
// fails on one for the control it is on); the control reads its new name,
// and events of other controls go out as ever, to a handler installed before.
void TestAccessibleText::captionChangesQuietly()
{
    QWidget window;
    auto *button = new QPushButton(u"&Restart"_s, &window);
    auto *other = new QPushButton(u"Plus"_s, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Heard heard;
    changeQuietly(button, [&] {
        button->setText(u"&Start"_s);
        other->setText(u"Next"_s);
    });
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), u"Start"_s);
    QCOMPARE(heard.count(QAccessible::NameChanged, button), 0);
    QCOMPARE(heard.count(QAccessible::NameChanged, other), 1);
    button->setText(u"&Restart"_s); // outside, as ever
    QCOMPARE(heard.count(QAccessible::NameChanged, button), 1);
}

void TestAccessibleText::announcerIsANotification()
{
    QWidget window;
    Announcer announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(announcer.announce(u"Solution: Péter a szobában ül."_s));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&announcer);
    QCOMPARE(iface->role(), QAccessible::Notification);
    // The text is its one label's, not its name: a braille display flashes
    // a notification's labels, and only those not already in its name.
    QCOMPARE(iface->text(QAccessible::Name), QString());
    QCOMPARE(iface->childCount(), 1);
    QAccessibleInterface *label = iface->child(0);
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), u"Solution: Péter a szobában ül."_s);
    QVERIFY(!label->state().invisible);
    QVERIFY(label->relations().isEmpty()); // a related label is not flashed
    QVERIFY(!iface->state().focusable);
    QVERIFY(!iface->state().invisible);
    QCOMPARE(Announcer::of(&window), &announcer); // one a window
}

// Each announcement, the same text as the last included, reaches a reader
// as the announcer appearing with the text as its name; no name change and
// no description change, on which the reader fails.
void TestAccessibleText::announcerIsHeardOncePerAnnouncement()
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    Heard heard;
    QVERIFY(announce(box, u"Verb: ül. Person: én"_s));
    QVERIFY(announce(box, u"Verb: ül. Person: én"_s));
    QVERIFY(announce(box, u"Right."_s));
    Announcer *announcer = Announcer::of(&window);
    QStringList shown;
    for (const HeardEvent &e : heard.events) {
        QVERIFY2(e.type != QAccessible::NameChanged && e.type != QAccessible::DescriptionChanged,
                 qPrintable(heard.dump()));
        if (e.type == QAccessible::ObjectShow && e.object == announcer)
            shown << e.name;
    }
    QCOMPARE(shown, (QStringList{u"Verb: ül. Person: én"_s, u"Verb: ül. Person: én"_s, u"Right."_s}));
    QCOMPARE(QApplication::focusWidget(), box);
}

// Nothing to see, nothing to reach: the window keeps its look and size and
// Tab goes round its boxes only.
void TestAccessibleText::announcerIsNeverSeenOrReached()
{
    QApplication::setCursorFlashTime(0); // a blinking caret would differ between pictures
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    layout->addWidget(new QLabel(u"Péter a szobában ül."_s, &window));
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    const QSize size = window.size();
    const QImage before = window.grab().toImage();
    QVERIFY(announce(first, u"Right."_s));
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), size);
    QVERIFY(window.grab().toImage() == before);
    QCOMPARE(QApplication::focusWidget(), first);
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == first || QApplication::focusWidget() == second);
    }
}

// An announcement to a window not shown would be heard when it opens, out
// of place; and the last one must not come again when a window reopens.
void TestAccessibleText::announcerStaysSilentAroundAClosedWindow()
{
    QWidget window;
    Announcer announcer(&window);
    Heard heard;
    QVERIFY(!announcer.announce(u"Verb: ül"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(announcer.announce(u"Right."_s));
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(heard.count(QAccessible::ObjectShow, &announcer), 1);
    QVERIFY(announcer.announce(u"Right."_s)); // and it still speaks after
    QCOMPARE(heard.count(QAccessible::ObjectShow, &announcer), 2);
}

QTEST_MAIN(TestAccessibleText)
#include "tst_accessibletext.moc"
