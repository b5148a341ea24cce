#include "exercises/pictures/picturewindow.h"

#include "exercises/pictures/scenecatalogue.h"
#include "shell/reader/accessibility.h"
#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"
#include "shell/voice/desktop.h"
#include "shell/frame/geometry.h"
#include "shell/voice/readaloud.h"
#include "shell/controls/widgets.h"
#include "shell/controls/accentkeyfilter.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SansSerif = u"MS Sans Serif"_s;

// The Solution line: its text stays the sentence as it is (what a reader
// reads, and what the learner may copy), and the words a wrong sentence got
// wrong are underlined beneath it, thickly, in the text's own colour: the
// line's font is bold already, and a mark must not rest on colour alone.
class SolutionLine final : public QLabel
{
public:
    using QLabel::QLabel;

    // Spans of text(), as (start, length); none clears the marks.
    void setMarks(QList<std::pair<qsizetype, qsizetype>> marks)
    {
        m_marks = std::move(marks);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (m_marks.isEmpty())
            return;
        QPainter painter(this);
        const QFontMetricsF metrics(font());
        const QRectF area = contentsRect();
        const qreal thickness = std::max<qreal>(2.0, metrics.lineWidth() * 2);
        const qreal y = std::min(area.top() + metrics.ascent() + metrics.underlinePos(), area.bottom() - thickness);
        const QString shown = text();
        for (const auto &[start, length] : std::as_const(m_marks)) {
            const qreal left = area.left() + metrics.horizontalAdvance(shown.left(start));
            const qreal width = metrics.horizontalAdvance(shown.mid(start, length));
            painter.fillRect(QRectF(left, y, width, thickness), palette().color(foregroundRole()));
        }
    }

private:
    QList<std::pair<qsizetype, qsizetype>> m_marks;
};

QLabel *designLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                    const QFont &font, bool textWhileShown = false, bool hungarian = false, QLabel *made = nullptr)
{
    QLabel *label = made ? made : new QLabel(parent);
    // Both before the label's first text, which a reader may already ask for.
    if (textWhileShown)
        keepTextWhileHidden(label);
    if (hungarian)
        markHungarian(label);
    label->setText(caption);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel *borderedLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                      const QFont &font, const QColor &background, bool textWhileShown = false,
                      bool hungarian = false, QLabel *made = nullptr)
{
    QLabel *label = designLabel(parent, name, caption, geometry, font, textWhileShown, hungarian, made);
    setSingleBorder(label);
    setBackground(label, background);
    return label;
}

QPushButton *designButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(designFont(SansSerif, 9.75, FontStyle::Bold));
    return button;
}

// The hidden boxes hold the target sentences or are unused; each starts with
// its own name as its text, which no one sees.
QLineEdit *hiddenBox(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *box = new QLineEdit(parent);
    keepTextWhileHidden(box); // the target sentences are no one's to read
    box->setText(name);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->hide();
    return box;
}

} // namespace

PictureWindow::PictureWindow()
    : ExerciseForm(u"z05d3"_s, 9210, 5880)
    , m_run(desktopRandom())
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(designFont(SansSerif, 8.25, FontStyle::Bold));
}

void PictureWindow::createControls()
{
    buildFrame({
        .start = "comenzar",
        .solution = "Solución",
        .close = "Cerrar",
        .numberLabel = "Label3",
        .numbers = {"Command1", "Command2", "Command3", "Command6", "Command4"},
        .charButton = "Command5",
        .legend = "Label6",
        .optionsMenu = "mnuOpciones",
        .onTopCaption = "&OnTop",
        .numberLabelLeft = 5040,
        .numberLabelWidth = 1815,
        .numberLabelAlignment = Qt::AlignLeft,
        .numberFontPoints = 12,
        .button5Width = 615,
        .systemWindowColourButtons = false,
        .solutionEnabled = false,
        .numberEnabled = {true, true, false, false, true},
        .legendWordWrap = false,
    });

    QWidget *area = client();
    Controls &c = m_controls;
    const QFont buttonFont = designFont(SansSerif, 9.75, FontStyle::Bold);

    c.heading = designLabel(area, u"Label4"_s, u"3. Make sentences:"_s, designRect(240, 600, 2415, 375),
                            designFont(u"Arial"_s, 12, FontStyle::Bold));
    c.modeLabel = designLabel(area, u"Label5"_s, QString(), designRect(360, 960, 1935, 375), buttonFont);

    c.sceneFrame = new QFrame(area);
    c.sceneFrame->setObjectName(u"Picture1"_s);
    c.sceneFrame->setGeometry(designRect(2760, 600, 4095, 2895));
    setBackground(c.sceneFrame, QColor(0xC0, 0xFF, 0xFF));
    readAsPane(c.sceneFrame, u"Scene"_s);
    // The main words are one key away too: the scene takes Tab focus, and
    // Space or Enter on it acts as the click.
    c.sceneImage = new ActivatableImage(c.sceneFrame);
    c.sceneImage->setObjectName(u"Image1"_s);
    c.sceneImage->setGeometry(designRect(75, 60, 3930, 2745));
    c.sceneImage->setAccessibleName(u"Scene picture: press for the main words"_s);

    c.targetSentenceB = hiddenBox(area, u"Text3"_s, designRect(7200, 600, 1935, 495));
    c.unusedBoxes[0] = hiddenBox(area, u"Text4"_s, designRect(7200, 1200, 1935, 495));

    c.exampleButton = designButton(area, u"Modelo"_s, u"&Example"_s, designRect(7320, 1800, 1335, 495));
    c.nextButton = designButton(area, u"Siguiente"_s, u"&Next"_s, designRect(7320, 2400, 1335, 495));
    c.nextButton->setEnabled(false);

    c.personImage = new ImageControl(area);
    c.personImage->setObjectName(u"Image2"_s);
    c.personImage->setGeometry(designRect(1920, 2880, 735, 615));
    c.personImage->setBordered(true);
    c.personImage->hide();

    c.personLabel = borderedLabel(area, u"Label7"_s, QString(), designRect(120, 3000, 1695, 495),
                                  designFont(SansSerif, 13.5), QColor(0x80, 0xFF, 0x80), false, true);
    c.personLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.personLabel->hide();

    c.targetSentenceA = hiddenBox(area, u"Text2"_s, designRect(7080, 3000, 1935, 495));

    c.sentenceBox = new QLineEdit(area);
    markHungarian(c.sentenceBox);
    c.sentenceBox->setObjectName(u"Text1"_s);
    c.sentenceBox->setGeometry(designRect(600, 3600, 8055, 495));
    c.sentenceBox->setFont(designFont(u"MS Serif"_s, 13.5, FontStyle::Bold));
    c.sentenceBox->setAccessibleName(u"Your sentence"_s);
    c.sentenceBox->hide();
    installAccentKeys(c.sentenceBox);

    c.unusedBoxes[1] = hiddenBox(area, u"Text5"_s, designRect(8640, 3600, 375, 495));

    // It holds the solution before it is asked for: no text while hidden
    // (marked before its first text).
    c.solutionLine = borderedLabel(area, u"Label1"_s, QString(), designRect(600, 4200, 8055, 375),
                                   designFont(SansSerif, 12, FontStyle::Bold), Qt::white, true, true,
                                   new SolutionLine(area));
    c.solutionLine->hide();

    // Under the Solution line after a wrong sentence: that sentence, its
    // letters that differ marked in bold and underline, and the slips in
    // words. Black on white like the line above, in any desktop theme; right
    // of Char, over the invitation while it is up.
    c.attemptLine = borderedLabel(area, u"AttemptLine"_s, QString(), designRect(1200, 4680, 6495, 615),
                                  designFont(SansSerif, 9.75), Qt::white);
    setTextColour(c.attemptLine, Qt::black);
    c.attemptLine->setTextFormat(Qt::RichText);
    c.attemptLine->setWordWrap(true);
    c.attemptLine->hide();

    c.invitationLabel = borderedLabel(
        area, u"Label2"_s,
        u" If you want to practise with an extended variant  of this exercise, click the \"Plus\" button:"_s,
        designRect(2760, 4680, 4935, 615), buttonFont, QColor(0xC0, 0xFF, 0xC0));
    c.invitationLabel->setWordWrap(true);

    c.plusButton = designButton(area, u"Plusd1"_s, u"&Plus"_s, designRect(7800, 4680, 855, 615));

    // The scenes wait below the client area; a hidden control never renders,
    // so only the scene copied into the shown one costs anything.
    for (int k = 0; k < pictures::PictureCount; ++k) {
        auto *image = new ImageControl(area);
        image->setObjectName(u"Image3(%1)"_s.arg(k));
        image->setGeometry(designRect(120 + 120 * k, 5880, 3375, 2175));
        image->setPicture(scenes::resourcePath(k));
        image->hide();
        c.sceneImages[k] = image;
    }

    connect(c.plusButton, &QPushButton::clicked, this, &PictureWindow::chooseExtendedVariant);
    connect(frame().start, &QPushButton::clicked, this, &PictureWindow::startRun);
    connect(frame().solution, &QPushButton::clicked, this, &PictureWindow::showSolution);
    connect(c.exampleButton, &QPushButton::clicked, this, &PictureWindow::showExample);
    connect(c.sceneImage, &ImageControl::clicked, this, &PictureWindow::showMainWords);
    connect(c.nextButton, &QPushButton::clicked, this, &PictureWindow::checkSentence);
    connect(c.sentenceBox, &QLineEdit::textChanged, this, &PictureWindow::hideSolutionLine);
    setNextButton(c.nextButton);
    enterPressesNext(c.sentenceBox);
}

void PictureWindow::load()
{
    frameLoad();
    // Every opening starts a fresh basic run.
    m_run.load();
    frame().start->setFocus();
}

QString PictureWindow::titleSuffix() const
{
    return messages::titleSuffix(3);
}

QStringList PictureWindow::howToParagraphs() const
{
    return {u"Click on the \"Start\" button and put your solution. Then click on the \"Next\" button "
            "or press the \"Enter\" key. Go on."_s,
            u"If you want to see the main words to be used in the sentence, click the picture."_s};
}

QWidget *PictureWindow::charFocusBox() const
{
    // The answer box is shown only while a sentence can be typed; the frame
    // moves the focus only to a visible box.
    return m_controls.sentenceBox;
}

void PictureWindow::chooseExtendedVariant()
{
    const Controls &c = m_controls;
    m_run.chooseExtended();
    // The mode label shows "(Extended)"; Start says it.
    moveToVariantStart();
    c.modeLabel->setText(u"(Extended)"_s);
    c.personLabel->hide();
    c.invitationLabel->hide();
    c.personImage->show();
    c.plusButton->hide();
}

void PictureWindow::startRun()
{
    carryOut(m_run.start());
}

void PictureWindow::checkSentence()
{
    carryOut(m_run.answer(m_controls.sentenceBox->text()));
}

void PictureWindow::carryOut(const PictureStep &step)
{
    const Controls &c = m_controls;
    hideSolutionLine();
    tell(step.repairs);
    say(step);
    if (step.runStarted) {
        c.sentenceBox->show();
        if (!m_run.extended()) {
            c.plusButton->setEnabled(false); // offered, but no change of mode during a run
            c.personLabel->show();
        }
    }
    if (step.newPicture)
        showDraw(); // the next task, read as the focus comes or announced where it is
    else if (step.verdict == RunStep::Verdict::Wrong)
        setQuietDescription(c.sentenceBox, pictureTask()); // the task is not news: quietly
    // The focus comes back to the box before the box changes, as a reader
    // drops a focus move that comes right after a text or caret change in
    // the box it goes to.
    if (step.focus == RunStep::Focus::Answer)
        c.sentenceBox->setFocus();
    if (step.right() && step.newPicture)
        c.sentenceBox->clear();
    else if (step.verdict != RunStep::Verdict::NotJudged)
        c.sentenceBox->setText(step.sentence); // the learner sees what was judged
    if (step.runStarted) {
        c.nextButton->show();
        c.nextButton->setEnabled(true);
        c.nextButton->setDefault(true);
        frame().solution->show();
        frame().solution->setEnabled(true);
        c.exampleButton->hide();
    }
    if (step.ended)
        c.nextButton->setDefault(false);
    tell(step.notices);
    if (step.ended) {
        c.plusButton->setEnabled(true); // only a basic run ends, and Plus is offered there
        showStartCaption(m_run.restartOffered());
        showReset();
        c.sentenceBox->clear();
        // Restart's access key is Alt+R: said with it.
        describeStart(u"Alt+R starts a new run"_s);
    }
    focusStartIfAsked(step);
}

void PictureWindow::showSolution()
{
    const Controls &c = m_controls;
    readAloud().say(m_run.solution());
    c.solutionLine->setText(m_run.solution());
    c.solutionLine->show();

    // After a wrong sentence: its wrong words underlined in the line, the
    // sentence itself under it, and both in words for a listener.
    QList<std::pair<qsizetype, qsizetype>> marks;
    QStringList wrongWords;
    qsizetype at = 0;
    for (const MarkedRun &part : m_run.markedSolution()) {
        if (part.marked) {
            marks.append({at, part.text.size()});
            wrongWords << part.text;
        }
        at += part.text.size();
    }
    static_cast<SolutionLine *>(c.solutionLine.data())->setMarks(marks);
    QString heard = u"Solution: "_s + m_run.solution();
    const AttemptBeside beside = m_run.attemptBesideSolution();
    if (!beside.plain.isEmpty()) {
        QString words = beside.plain;
        if (!wrongWords.isEmpty()) {
            QString list = wrongWords.join(u", "_s);
            if (!list.endsWith(u'.') && !list.endsWith(u'?') && !list.endsWith(u'!'))
                list += u'.';
            words = u"Wrong words: "_s + list + u"\n"_s + words;
        }
        c.attemptLine->setText(beside.rich);
        c.attemptLine->setAccessibleName(words);
        // Two lines as a rule; more slips take more, down to the window's
        // bottom at most.
        const int wanted = std::max(c.attemptLine->heightForWidth(c.attemptLine->width()), designRect(0, 0, 0, 615).height());
        c.attemptLine->resize(c.attemptLine->width(),
                              std::min(wanted, c.attemptLine->parentWidget()->height() - c.attemptLine->y()));
        c.attemptLine->show();
        c.attemptLine->raise();
        heard += u" "_s + QString(words).replace(u'\n', u' ');
    }
    // The line appears under the box; the box says it, as its change or with
    // the focus coming back. It stays in the description until the next
    // Next, like a solution the learner has read.
    describeTask(c.sentenceBox, heard + u" "_s + pictureTask(), heard);
    c.sentenceBox->setFocus();
}

void PictureWindow::showExample()
{
    const Controls &c = m_controls;
    readAloud().say(pictures::exampleSentence());
    frame().start->show();
    hideSolutionLine();
    c.solutionLine->setText(pictures::exampleSentence());
    c.solutionLine->show();
    c.sentenceBox->hide();
    frame().start->setFocus();
    if (m_run.extended()) {
        c.personImage->setPicture(personfacts::picturePath(pictures::ExamplePersonPicture));
        describePersonPicture(c.personImage, pictures::ExamplePersonPicture);
        c.personImage->show();
    } else {
        c.personLabel->setText(pictures::exampleCaption());
        c.personLabel->show();
    }
    showScene(pictures::ExamplePicture);
    // The example appears away from the focus, which is on Start: told.
    const QString who = m_run.extended() ? c.personImage->accessibleName() : pictures::exampleCaption();
    announce(this, u"Example: "_s + pictures::exampleSentence() + u" "_s
                       + scenes::description(pictures::ExamplePicture) + u" "_s + who);
}

void PictureWindow::showMainWords()
{
    const Controls &c = m_controls;
    desktop().message(this, MessageIcon::Information, messageTitle(), m_run.mainWords(messages::newLine()));
    if (!c.sentenceBox->isHidden())
        c.sentenceBox->setFocus();
}

void PictureWindow::hideSolutionLine()
{
    const Controls &c = m_controls;
    c.solutionLine->hide();
    static_cast<SolutionLine *>(c.solutionLine.data())->setMarks({});
    c.attemptLine->hide();
    c.attemptLine->clear();
    c.attemptLine->setAccessibleName(QString());
}

// What a listener hears of the picture on screen: the scene, and the person
// the sentence is to be in (the label's caption or the person picture's).
QString PictureWindow::pictureTask() const
{
    if (!m_run.running())
        return {};
    const pictures::PersonChoice &person = m_run.person();
    const QString who = m_run.extended() && !person.showLabel ? m_controls.personImage->accessibleName() // "Person: ti"
                                                                : u"Person: "_s + person.caption;
    const QString task = scenes::description(m_run.pictureIndex()) + u" "_s + who;
    return m_run.extended() ? u"Extended variant. "_s + task : task;
}

void PictureWindow::showDraw()
{
    const Controls &c = m_controls;
    const pictures::PersonChoice &person = m_run.person();
    showScene(m_run.pictureIndex());
    c.personLabel->setText(person.caption);
    if (m_run.extended()) {
        c.personImage->setPicture(personfacts::picturePath(person.personPicture));
        describePersonPicture(c.personImage, person.personPicture);
        c.personLabel->setVisible(person.showLabel);
        c.personImage->setVisible(!person.showLabel);
    }
    c.targetSentenceA->setText(m_run.sentences().a);
    c.targetSentenceB->setText(m_run.sentences().b);
    c.solutionLine->setText(m_run.solution());
    describeTask(c.sentenceBox, pictureTask());
}

void PictureWindow::showReset()
{
    const Controls &c = m_controls;
    showScene(-1);
    describeStart(QString());
    describeTask(c.sentenceBox, QString());
    frame().start->show();
    frame().start->setFocus();
    c.modeLabel->clear();
    c.plusButton->show();
    c.invitationLabel->show();
    c.nextButton->hide();
    frame().solution->hide();
    c.personLabel->hide();
    c.personImage->hide();
    c.exampleButton->show();
}

// Copies scene `index` from the hidden array into the shown frame; any other
// index empties the frame.
void PictureWindow::showScene(int index)
{
    const Controls &c = m_controls;
    if (index >= 0 && index < pictures::PictureCount) {
        c.sceneImage->setPicture(c.sceneImages[index]->picture());
        setQuietDescription(c.sceneImage, scenes::description(index));
    } else {
        c.sceneImage->setPicture(QString());
        setQuietDescription(c.sceneImage, QString());
    }
}
