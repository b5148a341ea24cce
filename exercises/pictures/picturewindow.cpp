#include "exercises/pictures/picturewindow.h"

#include "exercises/pictures/scenecatalogue.h"
#include "shell/accessibility.h"
#include "shell/desktop.h"
#include "shell/geometry.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/accentkeyfilter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SansSerif = u"MS Sans Serif"_s;

QLabel *designLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                    const QFont &font, bool textWhileShown = false)
{
    auto *label = new QLabel(parent);
    if (textWhileShown)
        keepTextWhileHidden(label);
    label->setText(caption);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel *borderedLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                      const QFont &font, const QColor &background, bool textWhileShown = false)
{
    QLabel *label = designLabel(parent, name, caption, geometry, font, textWhileShown);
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

// The hidden boxes show the target sentences (Text2, Text3) or are unused.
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

QString personPicturePath(int number)
{
    return u":/person%1.svg"_s.arg(number);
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
    const FrameDesign design{
        "comenzar", "Solución", "Cerrar", "Label3",
        {"Command1", "Command2", "Command3", "Command6", "Command4"},
        "Command5", "Label6", "mnuOpciones", "&OnTop",
        5040, 1815, Qt::AlignLeft, 12, 615,
        false, false, {true, true, false, false, true}, false};
    const FrameControls f = buildFrame(design);
    comenzar = f.start;
    Solución = f.solution;
    Cerrar = f.close;
    Label3 = f.numberLabel;
    Command1 = f.numbers[0];
    Command2 = f.numbers[1];
    Command3 = f.numbers[2];
    Command6 = f.numbers[3];
    Command4 = f.numbers[4];
    Command5 = f.charButton;
    Label6 = f.legend;
    mnuOntop = f.onTop;
    mnuHow = f.howTo;
    mnuAbout = f.about;

    QWidget *area = client();
    const QFont buttonFont = designFont(SansSerif, 9.75, FontStyle::Bold);

    Label4 = designLabel(area, u"Label4"_s, u"3. Make sentences:"_s, designRect(240, 600, 2415, 375),
                         designFont(u"Arial"_s, 12, FontStyle::Bold));
    Label5 = designLabel(area, u"Label5"_s, QString(), designRect(360, 960, 1935, 375), buttonFont);

    Picture1 = new QFrame(area);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setGeometry(designRect(2760, 600, 4095, 2895));
    setBackground(Picture1, QColor(0xC0, 0xFF, 0xFF));
    readAsPane(Picture1, u"Scene"_s);
    // The main words are one key away too: the scene takes Tab focus, and
    // Space or Enter on it acts as the click.
    Image1 = new ActivatableImage(Picture1);
    Image1->setCache(&m_scenes);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(designRect(75, 60, 3930, 2745));
    Image1->setAccessibleName(u"Scene picture: press for the main words"_s);

    Text3 = hiddenBox(area, u"Text3"_s, designRect(7200, 600, 1935, 495));
    Text4 = hiddenBox(area, u"Text4"_s, designRect(7200, 1200, 1935, 495));

    Modelo = designButton(area, u"Modelo"_s, u"&Example"_s, designRect(7320, 1800, 1335, 495));
    Siguiente = designButton(area, u"Siguiente"_s, u"&Next"_s, designRect(7320, 2400, 1335, 495));
    Siguiente->setEnabled(false);

    Image2 = new ImageControl(area);
    Image2->setObjectName(u"Image2"_s);
    Image2->setGeometry(designRect(1920, 2880, 735, 615));
    Image2->setBordered(true);
    Image2->hide();

    Label7 = borderedLabel(area, u"Label7"_s, QString(), designRect(120, 3000, 1695, 495),
                           designFont(SansSerif, 13.5), QColor(0x80, 0xFF, 0x80));
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7->hide();

    Text2 = hiddenBox(area, u"Text2"_s, designRect(7080, 3000, 1935, 495));

    Text1 = new QLineEdit(area);
    Text1->setObjectName(u"Text1"_s);
    Text1->setGeometry(designRect(600, 3600, 8055, 495));
    Text1->setFont(designFont(u"MS Serif"_s, 13.5, FontStyle::Bold));
    Text1->setAccessibleName(u"Your sentence"_s);
    Text1->hide();
    installAccentKeys(Text1);

    Text5 = hiddenBox(area, u"Text5"_s, designRect(8640, 3600, 375, 495));

    // It holds the solution before it is asked for: no text while hidden
    // (marked before its first text).
    Label1 = borderedLabel(area, u"Label1"_s, QString(), designRect(600, 4200, 8055, 375),
                           designFont(SansSerif, 12, FontStyle::Bold), Qt::white, true);
    Label1->hide();

    Label2 = borderedLabel(area, u"Label2"_s,
                           u" If you want to practise with an extended variant  of this exercise, click the \"Plus\" button:"_s,
                           designRect(2760, 4680, 4935, 615), buttonFont, QColor(0xC0, 0xFF, 0xC0));
    Label2->setWordWrap(true);

    Plusd1 = designButton(area, u"Plusd1"_s, u"&Plus"_s, designRect(7800, 4680, 855, 615));

    // The scenes wait below the client area; a hidden control never renders,
    // so only the scene copied into Image1 costs anything.
    for (int k = 0; k < Pictures::PictureCount; ++k) {
        auto *image = new ImageControl(area);
        image->setObjectName(u"Image3(%1)"_s.arg(k));
        image->setGeometry(designRect(120 + 120 * k, 5880, 3375, 2175));
        image->setPicture(Scenes::resourcePath(k));
        image->hide();
        Image3[k] = image;
    }

    connect(Plusd1, &QPushButton::clicked, this, &PictureWindow::Plusd1_Click);
    connect(comenzar, &QPushButton::clicked, this, &PictureWindow::comenzar_Click);
    connect(Solución, &QPushButton::clicked, this, &PictureWindow::Solución_Click);
    connect(Modelo, &QPushButton::clicked, this, &PictureWindow::Modelo_Click);
    connect(Image1, &ImageControl::clicked, this, &PictureWindow::Image1_Click);
    connect(Siguiente, &QPushButton::clicked, this, &PictureWindow::Siguiente_Click);
    connect(Text1, &QLineEdit::textChanged, this, &PictureWindow::Text1_Change);
    connect(Text1, &QLineEdit::returnPressed, this, &PictureWindow::Text1_ReturnPressed);
}

void PictureWindow::load()
{
    frameLoad(u": 3."_s);
    // Every opening starts a fresh basic run.
    m_run.load();
    comenzar->setFocus();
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
    return Text1;
}

void PictureWindow::Plusd1_Click()
{
    m_run.chooseExtended();
    // The mode label shows "(Extended)"; Start says it as the focus comes.
    comenzar->setAccessibleDescription(u"Starts the extended variant"_s);
    comenzar->setFocus();
    Label5->setText(u"(Extended)"_s);
    Label7->hide();
    Label2->hide();
    Image2->show();
    Plusd1->hide();
}

void PictureWindow::comenzar_Click()
{
    Text1->show();
    if (!m_run.extended())
        Plusd1->setEnabled(false); // offered, but no change of mode during a run
    m_run.start();
    if (!m_run.extended())
        Label7->show();
    showDraw();
    // After the draw, so the focus move reads the new task.
    Text1->setFocus();
    Siguiente->show();
    Siguiente->setEnabled(true);
    Siguiente->setDefault(true);
    Solución->show();
    Solución->setEnabled(true);
    Label1->hide();
    Modelo->hide();
}

void PictureWindow::Solución_Click()
{
    Label1->setText(m_run.solution());
    Label1->show();
    // The line appears under the box; the box says it, as its change or with
    // the focus coming back. It stays in the description until the next
    // Next, like a solution the learner has read.
    describeTask(Text1, u"Solution: "_s + m_run.solution() + u" "_s + pictureTask());
    Text1->setFocus();
}

void PictureWindow::Modelo_Click()
{
    comenzar->show();
    Label1->setText(Pictures::exampleSentence());
    Label1->show();
    Text1->hide();
    comenzar->setFocus();
    if (m_run.extended()) {
        Image2->setPicture(personPicturePath(Pictures::ExamplePersonPicture));
        describePersonPicture(Image2, Pictures::ExamplePersonPicture);
        Image2->show();
    } else {
        Label7->setText(Pictures::exampleCaption());
        Label7->show();
    }
    showScene(Pictures::ExamplePicture);
}

void PictureWindow::Image1_Click()
{
    desktop().message(this, MessageIcon::Information, shared().windowTitle, m_run.mainWords(Msg::newLine()));
    if (!Text1->isHidden())
        Text1->setFocus();
}

void PictureWindow::Siguiente_Click()
{
    Label1->hide();
    const PictureVerdict verdict = m_run.answer(Text1->text());
    tell(verdict.repairs);
    Text1->setText(verdict.sentence); // the learner sees what was judged

    if (!verdict.right) {
        if (Text1->accessibleDescription() != pictureTask())
            describeTask(Text1, pictureTask()); // the solution line is hidden again
        tell(verdict.outcome);
    } else if (verdict.ended) {
        Siguiente->setDefault(false);
        tell(verdict.outcome);
        Plusd1->setEnabled(true); // only a basic run ends, and Plus is offered there
        comenzar->setText(u"&Restart"_s);
        showReset();
        Text1->clear();
    } else {
        showDraw();
        Text1->clear();
    }

    if (!verdict.ended)
        Text1->setFocus();
    else
        comenzar->setFocus(); // the run has just ended
}

void PictureWindow::Text1_Change()
{
    Label1->hide();
}

void PictureWindow::Text1_ReturnPressed()
{
    // A main window has no default button that Enter presses, so the answer
    // box passes Enter on to Next whenever Next can be used. Not by its
    // default flag: Qt takes that away when Next loses the focus it had.
    if (!Siguiente->isHidden() && Siguiente->isEnabled())
        Siguiente->click();
}

// What a listener hears of the picture on screen: the scene, and the person
// the sentence is to be in (the label's caption or the person picture's).
QString PictureWindow::pictureTask() const
{
    if (!m_run.running())
        return {};
    const Pictures::PersonChoice &person = m_run.person();
    const QString who = m_run.extended() && !person.showLabel ? Image2->accessibleName() // "Person: ti"
                                                                : u"Person: "_s + person.caption;
    const QString task = Scenes::description(m_run.pictureIndex()) + u" "_s + who;
    return m_run.extended() ? u"Extended variant. "_s + task : task;
}

void PictureWindow::showDraw()
{
    const Pictures::PersonChoice &person = m_run.person();
    showScene(m_run.pictureIndex());
    Label7->setText(person.caption);
    if (m_run.extended()) {
        Image2->setPicture(personPicturePath(person.personPicture));
        describePersonPicture(Image2, person.personPicture);
        Label7->setVisible(person.showLabel);
        Image2->setVisible(!person.showLabel);
    }
    Text2->setText(m_run.sentences().a);
    Text3->setText(m_run.sentences().b);
    Label1->setText(m_run.solution());
    describeTask(Text1, pictureTask());
}

void PictureWindow::showReset()
{
    showScene(-1);
    comenzar->setAccessibleDescription(QString());
    describeTask(Text1, QString());
    comenzar->show();
    comenzar->setFocus();
    Label5->clear();
    Plusd1->show();
    Label2->show();
    Siguiente->hide();
    Solución->hide();
    Label7->hide();
    Image2->hide();
    Modelo->show();
}

// Copies scene `index` from the hidden array into the shown frame; any other
// index empties the frame.
void PictureWindow::showScene(int index)
{
    if (index >= 0 && index < Pictures::PictureCount) {
        Image1->setPicture(Image3[index]->picture());
        Image1->setAccessibleDescription(Scenes::description(index));
    } else {
        Image1->setPicture(QString());
        Image1->setAccessibleDescription(QString());
    }
}
