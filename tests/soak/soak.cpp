// Soak test: a seeded random learner who uses the whole program for hours.
//
// The real windows and the real navigation (createWindows(), the main menu
// opened as the splash opens it, the exercise windows opened by their buttons)
// receive a long stream of learner actions: clicks on buttons and pictures,
// menu commands, picks and typed names in the "Ki?" box, focus moves, typed
// keys, pasted text of any kind, close boxes, and now and then a learner who
// asks for the solution and types it, so that runs get finished. After every
// action the driver checks what must always hold (see checkInvariants) and
// that the action came back within a time bound; a watchdog thread turns a
// hang into a failure. A failure prints the seed and the last actions, so the
// run can be replayed:
//
//   soak --seed N --actions M [--limit-ms L] [--no-end]
//
// Message boxes go to the recording desktop of tests/support: it notes each
// box and returns at once, which is what the learner's OK does.

#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixcontent.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "app/background.h"
#include "shell/frame/shared.h"
#include "app/aboutwindow.h"
#include "shell/controls/widgets.h"
#include "app/windows.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include <time.h>

using namespace Qt::Literals::StringLiterals;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultLimitMs = 10000; // the sanitizers make everything several times slower
#else
constexpr int DefaultLimitMs = 2000;
#endif

struct Options
{
    unsigned seed = 1;
    long actions = 3000;
    int limitMs = DefaultLimitMs;
    bool endLast = true; // press End as the deliberate last action
};

// ------------------------------------------------------------ failure report

// The last actions, shared with the watchdog thread.
class ActionLog
{
public:
    void add(std::string line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
        if (m_lines.size() > 30)
            m_lines.pop_front();
    }
    std::string dump() const
    {
        std::lock_guard lock(m_mutex);
        std::string out;
        for (const std::string &line : m_lines)
            out += "  " + line + "\n";
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<std::string> m_lines;
};

ActionLog g_log;
Options g_options;
std::atomic<long> g_actionIndex{-1};

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr,
                 "SOAK FAILED (seed %u, action %ld): %s\nLast actions:\n%sReplay: soak --seed %u --actions %ld\n",
                 g_options.seed, g_actionIndex.load(), why.c_str(), g_log.dump().c_str(), g_options.seed,
                 g_actionIndex.load() + 1);
    std::fflush(stderr);
    std::_Exit(1);
}

std::string str(const QString &s)
{
    return s.toStdString();
}

// A short, printable picture of a text: long texts cut, control characters shown.
QString preview(const QString &text)
{
    QString shown = text.left(40);
    shown.replace(u'\n', u"\\n"_s).replace(u'\r', u"\\r"_s).replace(u'\t', u"\\t"_s);
    shown.replace(QChar(0), u"\\0"_s);
    if (text.size() > 40)
        shown += u"... (%1 UTF-16 units)"_s.arg(text.size());
    return u'"' + shown + u'"';
}

qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Turns a hang (an action that never returns) into a failure with a report.
class Watchdog
{
public:
    explicit Watchdog(int limitMs) : m_limitMs(std::max(limitMs * 20, 60000)), m_thread([this] { run(); }) {}
    ~Watchdog()
    {
        m_stop = true;
        m_thread.join();
    }
    void actionStarted() { m_startedMs = nowMs(); }
    void actionDone() { m_startedMs = -1; }

private:
    static long long nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void run()
    {
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long long started = m_startedMs;
            if (started >= 0 && nowMs() - started > m_limitMs)
                fail("hang: the action has not returned for " + std::to_string(m_limitMs) + " ms");
        }
    }

    const int m_limitMs;
    std::atomic<long long> m_startedMs{-1};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// ------------------------------------------------------------ the desktop

// What the driver knows about a run of one exercise window, from what the
// learner saw: counts of answers judged right and the run's length.
struct RunModel
{
    bool extended = false;
    int right = 0;      // right answers seen in the current run
    int length = 0;     // items of the current run; 0: no run with an end
    // Snapshot taken when Next goes down, judged when its click is over.
    int messagesAtPress = 0;
    int wrongAtPress = 0;
    int openGapsAtPress = 0;
    bool doneInClick = false;
    int completed = 0;  // runs finished
};

class SoakDesktop : public RecordingDesktop
{
public:
    explicit SoakDesktop(unsigned seed) : m_random(seed * 7919u + 17u) {}

    // Returns at once: the learner has read the box and pressed OK.
    void message(QWidget *parent, MessageIcon icon, const QString &title, const QString &text,
                 const QString &detail = {}) override
    {
        ++messageCount;
        lastMessage = text;
        if (text == messages::wrong())
            ++wrongCount;
        if (onMessage)
            onMessage(parent, text);
        // The recorder's lists would grow for ever in a long soak.
        if (messages.size() > 100) {
            messages.clear();
            events.clear();
        }
        RecordingDesktop::message(parent, icon, title, text, detail);
    }
    void endProgram() override
    {
        ++endCount;
        RecordingDesktop::endProgram();
    }
    double random() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }

    std::function<void(QWidget *, const QString &)> onMessage;
    int messageCount = 0;
    int wrongCount = 0;
    int endCount = 0;
    QString lastMessage;

private:
    std::mt19937_64 m_random;
};

// The title bar's close box: the window system sends the window a close
// event of its own (QWindow::close() would be the program's own close).
void closeThroughWindowSystem(QWidget *window)
{
    if (QWindow *handle = window->windowHandle()) {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(handle, &event);
    }
}

// ------------------------------------------------------------ texts

const QStringList Words{u"unk"_s, u"ik"_s, u"nak"_s, u"tek"_s,
                        u"Moziba mentek."_s, u"moziba mentek"_s,
                        u"Ők a moziba mennek."_s, u"szobát"_s, u"Péter"_s,
                        u"én"_s, u"te"_s, u"mi"_s, u"ti"_s,
                        u"ők"_s, u"Ki?"_s, u"  a  "_s,
                        u"árvíztűrő tükörfúrógép"_s, u"ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"_s};

// The keys that give accented letters, the letters themselves, and the rest
// of what a learner types.
const QString AccentKeys = u"';`\\[-0]=\":~|{_)}+"_s;
const QString HungarianLetters = u"áéíóöőúüűÁÉÍÓÖŐÚÜŰ"_s;
const QString PlainLetters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,?!"_s;

class TextMaker
{
public:
    explicit TextMaker(std::mt19937 &rng) : m_rng(rng) {}

    int pick(int n) { return int(m_rng() % unsigned(n)); }

    // Any text at all: a few pieces of different kinds.
    QString any()
    {
        QString text;
        const int pieces = 1 + pick(4);
        for (int i = 0; i < pieces; ++i)
            text += piece();
        return text;
    }

private:
    void addCodePoint(QString &s, char32_t c)
    {
        const char32_t one[1] = {c};
        s += QString::fromUcs4(one, 1);
    }
    QString range(char32_t first, char32_t last, int count)
    {
        QString s;
        for (int i = 0; i < count; ++i)
            addCodePoint(s, first + char32_t(m_rng() % (last - first + 1)));
        return s;
    }
    QString piece()
    {
        switch (pick(14)) {
        case 0:
            return Words.at(pick(int(Words.size())));
        case 1: // emoji, with skin tones and joiners
            return range(0x1F600, 0x1F64F, 1 + pick(3)) + u"\U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467"_s;
        case 2: { // a letter under a pile of combining marks
            QString s = u"a"_s;
            s += range(0x0300, 0x036F, 1 + pick(20));
            return s + u"e\u0301 o\u0308\u030B"_s;
        }
        case 3: // Cyrillic, Greek
            return range(0x0410, 0x044F, 1 + pick(10)) + u' ' + range(0x03B1, 0x03C9, 1 + pick(5));
        case 4: // right to left, with the controls that flip direction
            return u"\u202Eשלום\u202C مرحبا \u200F"_s + range(0x05D0, 0x05EA, 1 + pick(8))
                   + range(0x0627, 0x064A, 1 + pick(8)) + u"\u2067abc\u2069"_s;
        case 5: // Chinese, Japanese, Korean, Devanagari, Thai
            return range(0x4E00, 0x9FFF, 1 + pick(6)) + range(0x3041, 0x3096, 2) + range(0xAC00, 0xD7A3, 2)
                   + u"नमस्ते สวัสดี"_s;
        case 6: { // line breaks of every kind
            static const QStringList breaks{u"\n"_s, u"\r\n"_s, u"\r"_s,
                                            u"\u2028"_s, u"\u2029"_s, u"\t"_s};
            return u"ik"_s + breaks.at(pick(int(breaks.size()))) + u"unk"_s
                   + breaks.at(pick(int(breaks.size())));
        }
        case 7: { // very long
            const int n = 1000 + pick(20000);
            QString s;
            s.reserve(n);
            const QString alphabet = PlainLetters + HungarianLetters;
            for (int i = 0; i < n; ++i)
                s += alphabet.at(pick(int(alphabet.size())));
            return s;
        }
        case 8: // one unbroken word, very long
            return QString(500 + pick(5000), u'W');
        case 9: { // any Unicode scalar value
            QString s;
            for (int i = 0, n = 1 + pick(12); i < n; ++i) {
                char32_t c = char32_t(m_rng() % 0x110000);
                if (c >= 0xD800 && c <= 0xDFFF)
                    c = 0xFFFD;
                addCodePoint(s, c);
            }
            return s;
        }
        case 10: // controls, zero widths, odd spaces
            return u"\u0001\u0007\u001B\u007F\u200B\u200C\u200D\uFEFF\u00A0\u2003\u3000\uFFFF\uFFFE"_s
                   + QChar(0) + u"x"_s;
        case 11:
            return AccentKeys;
        case 12:
            return HungarianLetters;
        default:
            return QString(1 + pick(30), u' ');
        }
    }

    std::mt19937 &m_rng;
};

// ------------------------------------------------------------ the driver

class Driver
{
public:
    Driver(const Options &options, SoakDesktop &desktop)
        : m_options(options), m_rng(options.seed), m_text(m_rng), m_desktop(desktop)
    {
        m_desktop.onMessage = [this](QWidget *parent, const QString &text) { messageShown(parent, text); };
    }

    int run();

private:
    int pick(int n) { return n <= 0 ? 0 : int(m_rng() % unsigned(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    // --- windows
    QList<Form *> mainForms() const
    {
        const Windows &w = windows();
        return {w.mainMenu, w.suffix, w.pictures, w.gapText};
    }
    Form *openMainForm() const
    {
        for (Form *f : mainForms())
            if (f->isOpen())
                return f;
        return nullptr;
    }
    QList<Form *> openForms() const
    {
        QList<Form *> open;
        for (Form *f : mainForms())
            if (f->isOpen())
                open << f;
        if (windows().about->isOpen())
            open << windows().about;
        return open;
    }
    bool isEndButton(const QWidget *w) const
    {
        const MainMenu *menu = windows().mainMenu;
        return menu && menu->isOpen() && w == menu->endButton();
    }

    void startProgram();
    void restartProgram();
    void step();
    void note(const QString &line) { m_current += (m_current.isEmpty() ? QString() : u"; "_s) + line; }

    // --- actions
    void clickSomething(Form *form);
    void clickWidget(QWidget *w, const QString &what);
    void clickAt(Form *form);
    void menuCommand(Form *form);
    void comboAction(GapTextWindow *w);
    void focusMove(Form *form);
    void typeKeys(Form *form);
    void pasteText(Form *form);
    void closeBox(Form *form);
    void solve(Form *form);
    void solveSuffix(SuffixWindow *w);
    void solvePictures(PictureWindow *w);
    void solveGap(GapTextWindow *w);
    void replaceText(QWidget *box, const QString &text);
    void endDeliberately();

    // --- checks
    void instrument();
    void watchSuffix(SuffixWindow *w);
    void watchPictures(PictureWindow *w);
    void watchGap(GapTextWindow *w);
    void nextPressed(RunModel &m);
    void nextClicked(RunModel &m, const char *window, bool rightSeen);
    void messageShown(QWidget *parent, const QString &text);
    void checkInvariants();

    static int openGaps(const GapTextWindow *w)
    {
        int open = 0;
        for (int i = 0; i < gaptext::GapCount; ++i)
            open += w->gap(i) && w->gap(i)->isEnabled() ? 1 : 0;
        return open;
    }

    const Options &m_options;
    std::mt19937 m_rng;
    TextMaker m_text;
    SoakDesktop &m_desktop;
    QString m_current;      // description of the action under way
    bool m_closeBoxUsed = false;
    bool m_diligent = false; // this visit the learner works through the exercise

    // Next buttons of the openings being watched (a new one means a new opening).
    QPointer<QAbstractButton> m_suffixNext, m_picturesNext, m_gapNext;
    RunModel m_suffix, m_pictures, m_gap;
    long m_restarts = 0, m_closeBoxes = 0, m_solves = 0, m_pastes = 0, m_opened = 0;
    qsizetype m_menuAloneWidgets = -1;
    qint64 m_slowestMs = 0;
    QString m_slowest;
};

void Driver::startProgram()
{
    shared() = SharedState{};
    createWindows();
    AboutWindow *about = windows().about;
    about->open(); // the splash, as main() starts the program
    if (!about->okButton()->isHidden())
        fail("the splash shows OK");
    // The splash's timer has run its 800 ms: it opens the main menu.
    about->endSplash();
    if (about->isOpen() || !windows().mainMenu->isOpen() || !windows().background->isOpen())
        fail("the splash did not hand over to the main menu over the background");
}

// The learner has closed every window through its close box: the program is
// over, and a new one starts.
void Driver::restartProgram()
{
    ++m_restarts;
    if (windows().about->isOpen())
        windows().about->okButton()->click(); // a close box would be refused
    if (windows().background->isOpen())
        closeThroughWindowSystem(windows().background);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && dynamic_cast<Form *>(w))
            fail("window " + str(w->objectName()) + " still open after every close box was used");
    destroyWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_suffixNext = m_picturesNext = m_gapNext = nullptr;
    m_menuAloneWidgets = -1; // a new program: the background's controls may differ
    startProgram();
}

// ---------------------------------------------------------------- actions

void Driver::clickWidget(QWidget *w, const QString &what)
{
    if (isEndButton(w))
        return;
    auto *button = qobject_cast<QAbstractButton *>(w);
    const int how = pick(100);
    if (button && how < 25) {
        note(u"click() %1"_s.arg(what));
        button->click();
    } else if (button && how < 40) {
        note(u"focus + Space on %1"_s.arg(what));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        note(u"mouse click on %1"_s.arg(what));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
}

void Driver::clickSomething(Form *form)
{
    QList<QWidget *> targets;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && !isEndButton(b))
            targets << b;
    for (ImageControl *image : form->findChildren<ImageControl *>())
        if (image->isVisible())
            targets << image;
    if (m_diligent && chance(90)) {
        // A learner at work stays in the window.
        targets.removeIf([](QWidget *w) {
            const QString text = qobject_cast<QAbstractButton *>(w) ? static_cast<QAbstractButton *>(w)->text() : QString();
            return text == QLatin1String("Clos&e") || (text.size() == 2 && text.at(0) == u'&' && text.at(1).isDigit()
                                                        && w->window() != windows().mainMenu);
        });
    }
    if (targets.isEmpty())
        return;
    QWidget *w = targets.at(pick(int(targets.size())));
    const QString label = qobject_cast<QAbstractButton *>(w) ? static_cast<QAbstractButton *>(w)->text() : QString();
    clickWidget(w, u"%1.%2 %3"_s.arg(form->objectName(), w->objectName(), preview(label)));
}

// A click anywhere in the window, on whatever is there.
void Driver::clickAt(Form *form)
{
    const QPoint at(pick(form->width()), pick(form->height()));
    QWidget *hit = form->childAt(at);
    if (hit && isEndButton(hit))
        return;
    note(u"mouse click at %1,%2 in %3 (%4)"_s
             .arg(at.x()).arg(at.y()).arg(form->objectName(), hit ? hit->objectName() : u"-"_s));
    QTest::mouseClick(form, Qt::LeftButton, Qt::NoModifier, at);
}

void Driver::menuCommand(Form *form)
{
    QList<QAction *> actions;
    for (QMenu *menu : form->findChildren<QMenu *>())
        for (QAction *a : menu->actions())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator())
                actions << a;
    if (actions.isEmpty())
        return;
    QAction *a = actions.at(pick(int(actions.size())));
    note(u"menu %1 %2"_s.arg(form->objectName(), a->objectName()));
    a->trigger();
}

void Driver::comboAction(GapTextWindow *w)
{
    QComboBox *combo = w->personBox();
    if (!combo || !combo->isVisible() || !combo->isEnabled())
        return;
    switch (pick(4)) {
    case 0: { // a pick from the list with the mouse
        const int index = pick(combo->count());
        note(u"Ki? list pick %1"_s.arg(index));
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(combo->model()->index(index, 0)).center());
        if (combo->view()->isVisible()) {
            // The popup ignored a release that came too soon after it opened:
            // the pick as the list makes it.
            combo->hidePopup();
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
        }
        break;
    }
    case 1: { // arrow keys in the box
        const bool down = chance(50);
        note(u"Ki? arrow %1"_s.arg(down ? "down" : "up"));
        combo->setFocus();
        QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
        break;
    }
    default: { // a typed name, maybe one of the list, then Enter or Tab
        const QString name = chance(50) ? Words.at(pick(int(Words.size()))) : m_text.any().left(50);
        note(u"Ki? typed %1"_s.arg(preview(name)));
        combo->setFocus();
        combo->lineEdit()->selectAll();
        typeText(combo->lineEdit(), name);
        const int after = pick(3);
        if (after == 0)
            pressEnter(combo->lineEdit());
        else if (after == 1)
            QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        break;
    }
    }
}

void Driver::focusMove(Form *form)
{
    QWidget *focus = form->focusWidget() ? form->focusWidget() : form;
    switch (pick(3)) {
    case 0:
        note(u"Tab in %1 from %2"_s.arg(form->objectName(), focus->objectName()));
        QTest::keyClick(focus, Qt::Key_Tab);
        break;
    case 1:
        note(u"Shift+Tab in %1 from %2"_s.arg(form->objectName(), focus->objectName()));
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    default: {
        QList<QWidget *> boxes;
        for (QLineEdit *e : form->findChildren<QLineEdit *>())
            if (e->isVisible())
                boxes << e;
        for (QPlainTextEdit *e : form->findChildren<QPlainTextEdit *>())
            if (e->isVisible())
                boxes << e->viewport();
        if (boxes.isEmpty())
            return;
        QWidget *box = boxes.at(pick(int(boxes.size())));
        QWidget *named = qobject_cast<QPlainTextEdit *>(box->parentWidget()) ? box->parentWidget() : box;
        note(u"mouse click into %1.%2"_s.arg(form->objectName(), named->objectName()));
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(pick(box->width()), pick(box->height())));
        break;
    }
    }
}

void Driver::typeKeys(Form *form)
{
    QWidget *target = form->focusWidget() ? form->focusWidget() : form;
    const QString targetName = target->objectName();
    QString typed;
    const int count = 1 + pick(8);
    for (int i = 0; i < count; ++i) {
        // The End button of the main menu is pressed only on purpose.
        if (isEndButton(form->focusWidget() ? form->focusWidget() : target))
            break;
        target = form->focusWidget() ? form->focusWidget() : form;
        const int kind = pick(100);
        if (kind < 25) {
            const QChar c = AccentKeys.at(pick(int(AccentKeys.size())));
            typed += c;
            typeText(target, QString(c));
        } else if (kind < 55) {
            const QChar c = PlainLetters.at(pick(int(PlainLetters.size())));
            typed += c;
            typeText(target, QString(c));
        } else if (kind < 75) {
            const QChar c = HungarianLetters.at(pick(int(HungarianLetters.size())));
            typed += c;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        } else {
            static const std::pair<Qt::Key, const char *> keys[] = {
                {Qt::Key_Return, "<Enter>"}, {Qt::Key_Enter, "<KeypadEnter>"}, {Qt::Key_Tab, "<Tab>"},
                {Qt::Key_Backspace, "<Backspace>"}, {Qt::Key_Delete, "<Del>"}, {Qt::Key_Left, "<Left>"},
                {Qt::Key_Right, "<Right>"}, {Qt::Key_Home, "<Home>"}, {Qt::Key_End, "<End>"},
                {Qt::Key_Escape, "<Esc>"}, {Qt::Key_Up, "<Up>"}, {Qt::Key_Down, "<Down>"}};
            const auto &[key, name] = keys[pick(int(std::size(keys)))];
            typed += QString::fromLatin1(name);
            QTest::keyClick(target, key);
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                break; // may have moved to another window
        }
        if (!form->isOpen())
            break;
    }
    note(u"keys %1 into %2.%3"_s.arg(preview(typed), form->objectName(), targetName));
}

void Driver::pasteText(Form *form)
{
    QList<QWidget *> boxes;
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        if (e->isVisible() && e->isEnabled())
            boxes << e;
    for (QPlainTextEdit *e : form->findChildren<QPlainTextEdit *>())
        if (e->isVisible() && e->isEnabled())
            boxes << e;
    if (boxes.isEmpty())
        return;
    QWidget *box = boxes.at(pick(int(boxes.size())));
    const QString text = m_text.any();
    ++m_pastes;
    note(u"paste %1 into %2.%3"_s.arg(preview(text), form->objectName(), box->objectName()));
    QApplication::clipboard()->setText(text);
    // A desktop with no clipboard (a compositor without a seat) holds
    // nothing to paste, and Qt 6.4 crashes pasting that.
    if (QApplication::clipboard()->text() != text)
        return;
    box->setFocus();
    if (chance(50)) {
        // Select all first, as a learner replacing the box does.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    }
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    if (chance(30))
        QTest::keyClick(box, Qt::Key_Return);
}

void Driver::closeBox(Form *form)
{
    ++m_closeBoxes;
    note(u"close box of %1"_s.arg(form->objectName()));
    const bool wasOpen = form->isOpen();
    closeThroughWindowSystem(form);
    if (form == windows().about && wasOpen && !form->isOpen())
        fail("the about window gave in to its close box");
    if (form != windows().about)
        m_closeBoxUsed = true;
}

// Selects whatever the box holds and types the new text over it.
void Driver::replaceText(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, text);
}

void Driver::solve(Form *form)
{
    const Windows &w = windows();
    if (form == w.suffix)
        solveSuffix(w.suffix);
    else if (form == w.pictures)
        solvePictures(w.pictures);
    else if (form == w.gapText)
        solveGap(w.gapText);
}

// The learner asks for the solution, reads it from the message and types it.
void Driver::solveSuffix(SuffixWindow *w)
{
    if (!w->nextButton()->isEnabled()) {
        if (w->startButton()->isEnabled() && w->startButton()->isVisible()) {
            note(u"solve: Start"_s);
            QTest::mouseClick(w->startButton(), Qt::LeftButton);
        }
        return;
    }
    ++m_solves;
    QTest::mouseClick(w->solutionButton(), Qt::LeftButton);
    const QString prefix = messages::solution();
    if (!m_desktop.lastMessage.startsWith(prefix))
        fail("Solution showed no solution: " + str(m_desktop.lastMessage));
    const QString answer = m_desktop.lastMessage.mid(prefix.size());
    const QString stem = w->stemBox()->text().trimmed();
    if (!answer.startsWith(stem) && !w->stemBox()->isReadOnly()) {
        replaceText(w->stemBox(), answer);
        replaceText(w->answerBox(), QString());
    } else {
        replaceText(w->answerBox(), answer.mid(stem.size()));
    }
    note(u"solve: Solution, answer %1, Enter"_s.arg(preview(answer)));
    pressEnter(w->answerBox());
}

void Driver::solvePictures(PictureWindow *w)
{
    if (w->nextButton()->isHidden() || !w->nextButton()->isEnabled()) {
        note(u"solve: Start"_s);
        QTest::mouseClick(w->startButton(), Qt::LeftButton);
        return;
    }
    ++m_solves;
    QTest::mouseClick(w->solutionButton(), Qt::LeftButton);
    QString sentence = w->solutionLine()->text();
    // Sometimes the way a learner writes it: small first letter, no full
    // stop; the window mends both and says so.
    if (chance(30) && sentence.endsWith(u'.'))
        sentence.chop(1);
    if (chance(30) && !sentence.isEmpty())
        sentence[0] = sentence.at(0).toLower();
    note(u"solve: Solution, sentence %1, Enter"_s.arg(preview(sentence)));
    replaceText(w->sentenceBox(), sentence);
    pressEnter(w->sentenceBox());
}

void Driver::solveGap(GapTextWindow *w)
{
    if (!w->nextButton()->isEnabled()) {
        note(u"solve: Start"_s);
        QTest::mouseClick(w->startButton(), Qt::LeftButton);
        return;
    }
    ++m_solves;
    QTest::mouseClick(w->solutionButton(), Qt::LeftButton);
    const QString prefix = messages::solution() + u'-';
    if (!m_desktop.lastMessage.startsWith(prefix))
        fail("Solution showed no solution: " + str(m_desktop.lastMessage));
    const QString ending = m_desktop.lastMessage.mid(prefix.size());
    const int gap = w->run().currentGap();
    if (gap < 0 || gap >= gaptext::GapCount || !w->gap(gap)->isEnabled())
        return;
    // A joined gap is judged together with the word in front of it.
    if (const gaptext::JoinedGap *joined = gaptext::joinedGap(gap)) {
        const QString whole = QString::fromUtf16(joined->joinedText);
        if (whole.endsWith(ending)) {
            if (QPlainTextEdit *box = w->wordBox(gap))
                replaceText(box, whole.chopped(ending.size()));
        }
    }
    QTest::mouseClick(w->gap(gap)->viewport(), Qt::LeftButton);
    replaceText(w->gap(gap), ending);
    note(u"solve: Solution, gap %1 gets %2, Enter"_s.arg(gap).arg(preview(ending)));
    pressEnter(w->gap(gap));
}

// ---------------------------------------------------------------- checks

// Connects to the Start, Next and mode buttons of each new opening of an
// exercise window, to follow its runs as the learner sees them.
void Driver::instrument()
{
    const Windows &w = windows();
    if (w.suffix->isOpen() && m_suffixNext != w.suffix->nextButton())
        watchSuffix(w.suffix);
    if (w.pictures->isOpen() && m_picturesNext != w.pictures->nextButton())
        watchPictures(w.pictures);
    if (w.gapText->isOpen() && m_gapNext != w.gapText->nextButton())
        watchGap(w.gapText);
}

void Driver::nextPressed(RunModel &m)
{
    m.messagesAtPress = m_desktop.messageCount;
    m.wrongAtPress = m_desktop.wrongCount;
    m.doneInClick = false;
}

void Driver::nextClicked(RunModel &m, const char *window, bool rightSeen)
{
    const bool wrong = m_desktop.wrongCount != m.wrongAtPress;
    if (wrong && rightSeen)
        fail(std::string(window) + ": one Next both accepted and rejected");
    if (m.doneInClick)
        return; // counted when the accomplished message came
    if (rightSeen)
        ++m.right;
}

void Driver::watchSuffix(SuffixWindow *w)
{
    ++m_opened;
    m_diligent = chance(50);
    QPushButton *start = w->startButton();
    QPushButton *next = w->nextButton();
    QPushButton *plus = w->plusButton();
    m_suffixNext = next;
    m_suffix = RunModel{.completed = m_suffix.completed};
    RunModel &m = m_suffix;
    QObject::connect(start, &QPushButton::clicked, start, [w, &m] {
        m.right = 0;
        m.length = m.extended ? 0
                 : !w->drillButton(1)->isEnabled() ? suffix::Drill1Length
                 : !w->drillButton(2)->isEnabled() ? suffix::Drill2Length
                                                   : 0;
    });
    QObject::connect(plus, &QPushButton::clicked, plus, [&m] {
        m.extended = true;
        m.right = m.length = 0;
    });
    for (QPushButton *drill : {w->drillButton(1), w->drillButton(2)})
        QObject::connect(drill, &QPushButton::clicked, drill, [&m] {
            m.extended = false;
            m.right = m.length = 0;
        });
    QObject::connect(next, &QPushButton::pressed, next, [this, &m] { nextPressed(m); });
    QObject::connect(next, &QPushButton::clicked, next, [this, &m] {
        nextClicked(m, "suffix drill", m_desktop.wrongCount == m.wrongAtPress);
    });
}

void Driver::watchPictures(PictureWindow *w)
{
    ++m_opened;
    m_diligent = chance(50);
    m_picturesNext = w->nextButton();
    m_pictures = RunModel{.completed = m_pictures.completed};
    RunModel &m = m_pictures;
    // Start during a run starts it again but keeps the count of accepted
    // pictures: the run still ends after its sixth accepted answer in all.
    QObject::connect(w->startButton(), &QPushButton::clicked, w->startButton(),
                     [&m] { m.length = m.extended ? 0 : pictures::BasicLast - pictures::BasicFirst + 1; });
    QObject::connect(w->plusButton(), &QPushButton::clicked, w->plusButton(), [&m] {
        m.extended = true;
        m.length = 0;
    });
    QObject::connect(w->nextButton(), &QPushButton::pressed, w->nextButton(), [this, &m] { nextPressed(m); });
    QObject::connect(w->nextButton(), &QPushButton::clicked, w->nextButton(), [this, &m] {
        const bool right = m_desktop.wrongCount == m.wrongAtPress;
        if (m.extended) {
            m.doneInClick = true; // the endless variant counts nothing
        }
        nextClicked(m, "picture sentences", right);
    });
}

void Driver::watchGap(GapTextWindow *w)
{
    ++m_opened;
    m_diligent = chance(50);
    m_gapNext = w->nextButton();
    m_gap = RunModel{.completed = m_gap.completed};
    RunModel &m = m_gap;
    QObject::connect(w->startButton(), &QPushButton::clicked, w->startButton(), [&m] {
        m.right = 0;
        m.length = gaptext::GapCount;
    });
    QObject::connect(w->personBox(), &QComboBox::activated, w->personBox(), [w, &m] {
        if (gaptext::personIndexOf(w->personBox()->currentText()) >= 0) {
            m.right = 0; // a new person: the gaps start again, after Start
            m.length = 0;
        }
    });
    QObject::connect(w->nextButton(), &QPushButton::pressed, w->nextButton(), [this, w, &m] {
        nextPressed(m);
        m.openGapsAtPress = openGaps(w);
    });
    QObject::connect(w->nextButton(), &QPushButton::clicked, w->nextButton(), [this, w, &m] {
        const int closed = m.openGapsAtPress - openGaps(w);
        if (closed < 0 || closed > 1)
            fail("gap text: one Next changed the number of open gaps by " + std::to_string(closed));
        nextClicked(m, "gap text", closed == 1);
    });
}

// The accomplished message: it must come after exactly the run's number of
// right answers, the one being judged included.
void Driver::messageShown(QWidget *parent, const QString &text)
{
    if (text != messages::done())
        return;
    const Windows &w = windows();
    RunModel *m = nullptr;
    const char *name = "";
    if (parent == w.suffix) {
        m = &m_suffix;
        name = "suffix drill";
    } else if (parent == w.pictures) {
        m = &m_pictures;
        name = "picture sentences";
    } else if (parent == w.gapText) {
        m = &m_gap;
        name = "gap text";
        if (m->openGapsAtPress - openGaps(w.gapText) != 1)
            fail("gap text: accomplished without a gap closed by this Next");
    } else {
        fail("accomplished message from a window that runs no exercise");
    }
    if (!static_cast<Form *>(parent)->isOpen())
        fail(std::string(name) + ": accomplished message from a closed window");
    if (m_desktop.wrongCount != m->wrongAtPress)
        fail(std::string(name) + ": accomplished after a wrong answer");
    if (m->extended || m->length == 0)
        fail(std::string(name) + ": accomplished in a run that has no end");
    if (m->right + 1 != m->length)
        fail(std::string(name) + ": accomplished after " + std::to_string(m->right + 1) + " right answers, not "
             + std::to_string(m->length));
    ++m->completed;
    // The gap text shows its finished text until Start; the other two
    // windows go back to an empty run at once.
    m->right = m == &m_gap ? m->length : 0;
    m->length = 0;
    m->extended = false;
    m->doneInClick = true;
}

void Driver::checkInvariants()
{
    const Windows &w = windows();
    int open = 0;
    for (Form *f : mainForms())
        open += f->isOpen() ? 1 : 0;
    if (open > 1)
        fail(std::to_string(open) + " of the main menu and the exercise windows are open at once");
    if (open == 0 && !m_closeBoxUsed)
        fail("neither the main menu nor an exercise window is open, and no close box was used");
    if (m_desktop.endCount != 0)
        fail("the program was ended by something other than End");
    for (Form *f : openForms())
        if (!f->isVisible())
            fail(str(f->objectName()) + " is open but not shown");

    const SuffixRun &s = w.suffix->run();
    if (s.rightCount() < 0 || s.rightCount() > suffix::Drill1Length
        || (s.runLength() > 0 && s.rightCount() >= s.runLength()) || s.currentItem() < 0
        || s.currentItem() >= suffix::Drill1Length + suffix::Drill2Length)
        fail(u"suffix drill out of range: RightCount %1 of %2, CurrentItem %3, ExtendedMode %4"_s
                 .arg(s.rightCount()).arg(s.runLength()).arg(s.currentItem()).arg(int(s.extended())).toStdString());
    if (w.suffix->isOpen() && m_suffix.length > 0 && s.rightCount() != m_suffix.right)
        fail(u"suffix drill counts %1 right answers, the learner saw %2"_s
                 .arg(s.rightCount()).arg(m_suffix.right).toStdString());

    const int pictureRun = pictures::BasicLast - pictures::BasicFirst + 1;
    const PictureWindow *p = w.pictures;
    const PictureRun &pr = p->run();
    if (pr.acceptedCount() < 0 || pr.acceptedCount() >= pictureRun || pr.pictureIndex() < 0
        || pr.pictureIndex() >= pictures::PictureCount)
        fail(u"picture run out of range: AcceptedCount %1, PictureIndex %2, ExtendedMode %3"_s
                 .arg(pr.acceptedCount()).arg(pr.pictureIndex()).arg(int(pr.extended())).toStdString());
    if (p->isOpen() && !m_pictures.extended && pr.acceptedCount() != m_pictures.right)
        fail(u"picture run counts %1 accepted pictures, the learner saw %2"_s
                 .arg(pr.acceptedCount()).arg(m_pictures.right).toStdString());

    const GapTextWindow *g = w.gapText;
    const gaptext::GapRun &gr = g->run();
    if (gr.solvedCount() < 0 || gr.solvedCount() > gaptext::GapCount || gr.currentGap() < 0
        || gr.currentGap() >= gaptext::GapCount || gr.person() < 0 || gr.person() >= gaptext::PersonCount)
        fail(u"gap text out of range: SolvedCount %1, CurrentGap %2, PersonIndex %3"_s
                 .arg(gr.solvedCount()).arg(gr.currentGap()).arg(gr.person()).toStdString());
    if (g->isOpen() && gr.solvedCount() != m_gap.right)
        fail(u"gap text counts %1 solved gaps, the learner saw %2"_s
                 .arg(gr.solvedCount()).arg(m_gap.right).toStdString());
    if (g->isOpen() && gr.solvedCount() != gaptext::GapCount - openGaps(g) && g->nextButton()->isEnabled())
        fail(u"gap text counts %1 solved gaps but shows %2 closed"_s
                 .arg(gr.solvedCount()).arg(gaptext::GapCount - openGaps(g)).toStdString());
}

// ---------------------------------------------------------------- the run

void Driver::step()
{
    m_current.clear();
    if (!openMainForm()) {
        note(u"every window closed: the program ends and starts again"_s);
        restartProgram();
        m_closeBoxUsed = false;
        return;
    }
    // The window the learner works in: mostly the main menu or the exercise,
    // the about box while it stands above them.
    QList<Form *> forms = openForms();
    Form *form = openMainForm();
    if (windows().about->isOpen() && chance(40))
        form = windows().about;
    else if (chance(3))
        form = forms.at(pick(int(forms.size())));

    const bool exercise = form != windows().mainMenu && form != windows().about;
    const int solveWeight = exercise ? (m_diligent ? 60 : 8) : 0;
    const int roll = pick(100 + solveWeight);
    if (roll < 22)
        clickSomething(form);
    else if (roll < 26)
        clickAt(form);
    else if (roll < 32)
        menuCommand(form);
    else if (roll < 44) {
        // A new person starts the gaps again: a learner at work seldom picks one.
        if (form == windows().gapText && (!m_diligent || chance(25)))
            comboAction(windows().gapText);
        else
            focusMove(form);
    } else if (roll < 52)
        focusMove(form);
    else if (roll < 80)
        typeKeys(form);
    else if (roll < 92)
        pasteText(form);
    else if (roll < 100) {
        if (pick(1000) < 25) {
            // Close boxes: rare, as they end the program once all are used.
            QList<Form *> closable = forms;
            closable << windows().background;
            closeBox(chance(70) ? form : closable.at(pick(int(closable.size()))));
        } else {
            clickSomething(form);
        }
    }
    else
        solve(form);
    if (chance(2))
        m_diligent = !m_diligent;
}

void Driver::endDeliberately()
{
    m_current.clear();
    if (!openMainForm())
        restartProgram();
    if (Form *open = openMainForm(); open != windows().mainMenu) {
        QPushButton *close = open->findChild<QPushButton *>(open == windows().pictures ? u"Cerrar"_s
                                                                                        : u"Command3"_s);
        if (!close)
            fail("no Close button on " + str(open->objectName()));
        close->click();
    }
    if (!windows().mainMenu->isOpen())
        fail("Close did not bring back the main menu");
    note(u"End on the main menu"_s);
    g_log.add(std::to_string(g_actionIndex) + ": " + str(m_current));
    QTest::mouseClick(windows().mainMenu->endButton(), Qt::LeftButton);
    if (m_desktop.endCount != 1)
        fail("End did not end the program");
    if (windows().background->isOpen())
        fail("End left the background open");
}

int Driver::run()
{
    Watchdog watchdog(m_options.limitMs);
    startProgram();
    instrument();
    QElapsedTimer clock;
    for (long i = 0; i < m_options.actions; ++i) {
        g_actionIndex = i;
        watchdog.actionStarted();
        clock.start();
        const qint64 cpuAtStart = threadCpuMs();
        step();
        // What the event loop does between two actions of the learner
        // (repaints, layouts, timers, and the controls of closed windows
        // going away).
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 elapsed = clock.elapsed();
        const qint64 cpu = threadCpuMs() - cpuAtStart;
        watchdog.actionDone();
        g_log.add(std::to_string(i) + ": " + str(m_current.isEmpty() ? u"(nothing to do)"_s : m_current)
                  + " [" + std::to_string(cpu) + " ms CPU, " + std::to_string(elapsed) + " ms]");
        if (cpu > m_slowestMs) {
            m_slowestMs = cpu;
            m_slowest = m_current;
        }
        // A loop that runs away burns the processor; the bound is on the
        // processor time of this thread, so a machine busy with other work
        // does not fail the run. Waiting without working is caught by the
        // clock bound and the watchdog.
        if (cpu > m_options.limitMs)
            fail("the action took " + std::to_string(cpu) + " ms of processor time (limit "
                 + std::to_string(m_options.limitMs) + ")");
        if (elapsed > 10 * qint64(m_options.limitMs))
            fail("the action took " + std::to_string(elapsed) + " ms on the clock (limit "
                 + std::to_string(10 * m_options.limitMs) + ")");
        instrument();
        checkInvariants();
        if (i % 100000 == 99999) {
            std::printf("soak: seed %u, %ld actions passed\n", m_options.seed, i + 1);
            std::fflush(stdout);
        }
        // Closed windows leave nothing behind: whenever the main menu stands
        // alone on the background, as many widgets are alive as the first time.
        if (windows().mainMenu->isOpen() && windows().background->isOpen() && !windows().about->isOpen()) {
            // Qt makes a hidden desktop widget for a screen the first time
            // it needs one (on X11, at some point in a run) and keeps it.
            const QWidgetList all = QApplication::allWidgets();
            const qsizetype widgets = std::count_if(all.cbegin(), all.cend(), [](const QWidget *w) {
                return w->windowType() != Qt::Desktop;
            });
            if (m_menuAloneWidgets < 0)
                m_menuAloneWidgets = widgets;
            else if (widgets != m_menuAloneWidgets)
                fail("widgets alive with the main menu alone: " + std::to_string(widgets) + ", first "
                     + std::to_string(m_menuAloneWidgets));
        }
    }
    g_actionIndex = m_options.actions;
    if (m_options.endLast)
        endDeliberately();
    destroyWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    std::printf("soak: seed %u, %ld actions passed. Runs finished: suffix %d, pictures %d, gap text %d; "
                "windows opened %ld, solves %ld, pastes %ld, close boxes %ld, program restarts %ld, messages %d; "
                "slowest action %lld ms of processor time (%s)\n",
                m_options.seed, m_options.actions, m_suffix.completed, m_pictures.completed, m_gap.completed, m_opened,
                m_solves, m_pastes, m_closeBoxes, m_restarts, m_desktop.messageCount, static_cast<long long>(m_slowestMs),
                qPrintable(m_slowest));
    return 0;
}

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--actions" && hasValue)
            options.actions = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--limit-ms" && hasValue)
            options.limitMs = int(std::strtol(argv[++i], nullptr, 10));
        else if (arg == "--no-end")
            options.endLast = false;
        else
            return false;
    }
    return options.actions >= 0 && options.limitMs > 0;
}

} // namespace

// Drops the offscreen platform's notes about what it cannot do (one per shown
// window or raise, thousands in a soak); everything else is printed.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("does not support")) || message.trimmed().startsWith(QLatin1String("OpenType support missing")))
        return;
    std::fprintf(stderr, "%s%s\n", type == QtDebugMsg ? "" : "Qt: ", qPrintable(message));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    if (!parse(argc, argv, g_options)) {
        std::fprintf(stderr, "usage: soak [--seed N] [--actions M] [--limit-ms L] [--no-end]\n");
        return 2;
    }
    installFontSubstitutions();
    QApplication::setQuitOnLastWindowClosed(false);
    SoakDesktop desktop(g_options.seed);
    Driver driver(g_options, desktop);
    return driver.run();
}
