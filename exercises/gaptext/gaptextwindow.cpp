#include "exercises/gaptext/gaptextwindow.h"

#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaptextwindowstyle.h"
#include "shell/controls/widgets.h"
#include "shell/frame/geometry.h"
#include "shell/reader/accessibletext.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

using namespace gaptext;
using namespace gaptextstyle;

GapTextWindow::GapTextWindow()
    : ExerciseForm(u"z05d5"_s, 9210, 5880)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(designFont(u"MS Sans Serif"_s, 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xE0, 0xE0, 0xE0));
}

QString GapTextWindow::boxText(const QPlainTextEdit *box)
{
    // toPlainText() would turn no-break spaces into spaces, which trimming
    // would then remove; the raw text keeps every character as typed.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void GapTextWindow::load()
{
    frameLoad();

    QComboBox *personBox = m_controls.personBox;
    personBox->addItems(personComboItems());
    personBox->setCurrentIndex(-1);
    personBox->setEditText(u"Ki?"_s);

    refillWordBoxes();

    m_run = GapRun();
    showPerson();
    showGaps();
    showButtons();

    // The first box in the tab order that can take the focus (gaps 0 to 2
    // are closed), with the caret after its word.
    QPlainTextEdit *first = m_controls.wordBoxes.front();
    first->setFocus();
    if (!first->textCursor().atEnd())
        first->moveCursor(QTextCursor::End);
}


// What a listener needs to fill a gap, found when the gap gets the focus:
// the sentence around it as far as it can be read, and the person. The word
// box of a joined gap also says what is to be done with it.
void GapTextWindow::describeGaps()
{
    const int who = m_run.person();
    const QString person = personComboItems().value(who);
    const QString caption = gaptext::personLabel(who);
    // Solved gaps read as the words they made, as the eye sees them painted.
    const bool inRun = m_run.state() != GapRun::State::Ready;
    const auto solved = [&](int gap) { return inRun && !m_run.isOpen(gap); };
    const std::array<QString, GapCount> sentences = gapSentences(caption, who, solved);
    const auto context = [&](int gap) {
        return u"Sentence: %1 Person: %2."_s.arg(sentences[gap], person);
    };
    for (int i = 0; i < GapCount; ++i) {
        // What the gap needs where typing an ending alone would not do.
        QString need;
        if (i == 0) {
            need = expectedAnswer(who, 0) == GapRun::prefilledGapText(0)
                       ? u"It holds ik, as in lakik, the form verbs are listed in; right for %1. "_s.arg(person)
                       : u"It holds ik, as in lakik, the form verbs are listed in: change it for %1. "_s
                             .arg(person);
        } else if (joinedGap(i)) {
            need = u"The word before it changes too: lengthen its last vowel in the word box, then "
                                  "type the ending here. "_s;
        } else if (expectedAnswer(who, i).isEmpty()) {
            need = u"For %1 this gap stays empty. "_s.arg(person);
        }
        const QString news = m_news.isEmpty() || i != m_run.currentGap() ? QString() : m_news + u' ';
        setQuietDescription(m_controls.gapBoxes[i], news + need + context(i));
    }
    for (const JoinedGap &joined : joinedGaps()) {
        QPlainTextEdit *box = boxNumbered(joined.wordBox);
        if (!box)
            continue;
        if (solved(joined.gap))
            setQuietDescription(box, u"Solved with gap %1: %2."_s
                                         .arg(joined.gap + 1)
                                         .arg(completedWord(who, joined.gap)));
        else
            setQuietDescription(box, u"Lengthen the last vowel of this word; the ending goes in gap %1. %2"_s
                                         .arg(joined.gap + 1)
                                         .arg(context(joined.gap)));
    }
}

QString GapTextWindow::titleSuffix() const
{
    return messages::titleSuffix(5);
}

QStringList GapTextWindow::howToParagraphs() const
{
    return {u"Click the \"Start\" button and put your solution in any of the gaps. Then click the "
                           "\"Next\" button or press the \"Enter\" key. Go on. If you want to, you can change the "
                           "person (Péter, én, te, etc.) clicking the preferred option in the \"Ki?\" box."_s};
}

QWidget *GapTextWindow::charFocusBox() const
{
    return nullptr; // Char on this window never moves the focus
}

void GapTextWindow::startRun()
{
    carryOut(m_run.start());
}

// Judges the gap the learner is on.
void GapTextWindow::checkGap()
{
    takeGapFromFocus();
    const int gap = m_run.currentGap();
    const QPlainTextEdit *word = wordBox(gap); // joined gaps only
    const GapRunStep step = m_run.answer(gap, boxText(m_controls.gapBoxes[gap]), word ? boxText(word) : QString());
    // The focus moves on to the next open gap without a word: the gap says
    // what was right and how much is left as it gets the focus.
    if (step.verdict == RunStep::Verdict::Right) {
        int left = 0;
        for (int i = 0; i < GapCount; ++i)
            left += m_run.isOpen(i);
        m_news = left == 1 ? u"Right; 1 gap left."_s : u"Right; %1 gaps left."_s.arg(left);
    }
    carryOut(step);
    m_news.clear();
    if (m_run.state() == GapRun::State::Finished && step.verdict == RunStep::Verdict::Right) {
        // Restart has the focus once the message is closed: it reads the
        // solved text whole.
        setQuietDescription(startButton(), u"All gaps solved. The text: "_s + wholeText(m_run.person())
                                               + u" Alt+R starts a new run."_s);
    }
}

// The expected answer of the gap the learner is on, whatever Next looked at
// last.
void GapTextWindow::showSolution()
{
    takeGapFromFocus();
    // The message shows the ending after a dash: a listener hears the gap
    // say it in words once the message is closed.
    const int gap = m_run.currentGap();
    const QString ending = expectedAnswer(m_run.person(), gap);
    if (joinedGap(gap))
        m_news = u"Solution: the whole word is %1, the ending %2 in this gap."_s
                     .arg(completedWord(m_run.person(), gap), ending);
    else if (ending.isEmpty())
        m_news = u"Solution: this gap stays empty."_s;
    else
        m_news = u"Solution: %1, the word %2."_s.arg(ending, completedWord(m_run.person(), gap));
    carryOut(m_run.solution());
    m_news.clear();
}

void GapTextWindow::choosePerson()
{
    carryOut(m_run.choosePerson(m_controls.personBox->currentText()));
}

void GapTextWindow::carryOut(const GapRunStep &step)
{
    const QScopedValueRollback showing(m_showing, true);
    say(step);
    // A reader drops a focus move that comes right after a text or caret
    // change in the box it goes to: the gap about to take the focus gets its
    // new text after the focus, and a box whose text stays is left alone.
    QPlainTextEdit *focusGap = step.focus == RunStep::Focus::Answer ? gap(step.focusGap) : nullptr;
    QString focusGapText;
    bool refillFocusGap = false;
    if (step.refillGaps) {
        for (int i = 0; i < GapCount; ++i) {
            QPlainTextEdit *box = m_controls.gapBoxes[i];
            const QString text = GapRun::prefilledGapText(i);
            if (box->toPlainText() == text)
                continue;
            if (box == focusGap && !box->hasFocus()) {
                focusGapText = text;
                refillFocusGap = true;
                continue;
            }
            box->setPlainText(text);
        }
    }
    if (step.refillWordBoxes)
        refillWordBoxes();
    personLabel()->setText(gaptext::personLabel(m_run.person()));
    showPerson();
    // The answered gap is closed before the learner reads the verdict; the
    // buttons follow once the message is closed.
    showGaps();
    tell(step.notices);
    showButtons();
    if (focusGap)
        focusGap->setFocus();
    focusStartIfAsked(step);
    if (refillFocusGap)
        focusGap->setPlainText(focusGapText);
}

void GapTextWindow::refillWordBoxes()
{
    const std::span<const JoinedGap> joined = joinedGaps();
    for (size_t i = 0; i < joined.size(); ++i) {
        const QString text = QString::fromUtf16(joined[i].defaultText);
        QPlainTextEdit *box = m_controls.wordBoxes[i];
        if (box->toPlainText() == text) // a reader hears no change where there is none
            continue;
        box->setPlainText(text);
        // Where entering the box puts it: no caret move then, just as the
        // focus arrives, which a reader would drop.
        box->moveCursor(QTextCursor::End);
    }
}

// After a person change the focus goes to Start: it says whose text the
// next run tells, as the person label shows it.
void GapTextWindow::showPerson()
{
    QPushButton *start = startButton();
    const QString person = u"Person: "_s + personComboItems().value(m_run.person());
    setQuietDescription(start, person);
    describeGaps();
}

void GapTextWindow::showGaps()
{
    for (int i = 0; i < GapCount; ++i) {
        QPlainTextEdit *box = m_controls.gapBoxes[i];
        const GapColours colours = m_run.colours(i);
        // One palette for both: each palette set on a box is passed on to its
        // viewport and scroll bars.
        setBoxBackground(box, rgb(colours.background), colours.text ? rgb(*colours.text) : systemWindowText());
        box->setEnabled(m_run.isOpen(i));
    }
}

void GapTextWindow::showButtons()
{
    const bool running = m_run.state() == GapRun::State::Running;
    showStartCaption(m_run.restartOffered());
    m_controls.nextButton->setEnabled(running);
    solutionButton()->setEnabled(running);
}

void GapTextWindow::takeGapFromFocus()
{
    if (const int gap = gapOf(focusWidget()); gap >= 0)
        m_run.takeGap(gap);
}

int GapTextWindow::gapOf(const QObject *box) const
{
    if (!box)
        return -1;
    for (int i = 0; i < GapCount; ++i) {
        if (m_controls.gapBoxes[i] == box)
            return i;
    }
    return -1;
}

bool GapTextWindow::isWordBox(const QObject *box) const
{
    return std::find(m_controls.wordBoxes.begin(), m_controls.wordBoxes.end(), box) != m_controls.wordBoxes.end();
}

