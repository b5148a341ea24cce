#include "exercises/suffix/z05d1.h"

#include "shell/geometry.h"
#include "shell/shared.h"
#include "text/tidy.h"

#include <QLabel>
#include <QPushButton>

z05d1::z05d1()
    : ExerciseForm(QStringLiteral("z05d1"), 9210, 5880)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xCE, 0xDD, 0xDD));
}

void z05d1::createControls()
{
    const FrameDesign design{
        "Command1", "Command4", "Command3", "Label4",
        {"Command10", "Command5", "Command6", "Command7", "Command8"},
        "Command11", "Label6", "mnuOptions", "On&Top",
        4920, 1935, Qt::AlignHCenter, 13.5, 495,
        true, true, {true, true, true, false, true}, true};
    const FrameControls f = buildFrame(design);
    Command1 = f.start;
    Command4 = f.solution;
    Command3 = f.close;
    Label4 = f.numberLabel;
    Command10 = f.numbers[0];
    Command5 = f.numbers[1];
    Command6 = f.numbers[2];
    Command7 = f.numbers[3];
    Command8 = f.numbers[4];
    Command11 = f.charButton;
    Label6 = f.legend;
    mnuOntop = f.onTop;
    mnuHow = f.howTo;
    mnuAbout = f.about;

    Label2 = new QLabel(client());
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(designRect(120, 600, 4215, 495));
    Label2->setFont(designFont(QStringLiteral("Arial"), 12, FontStyle::Bold));
}

void z05d1::Form_Load()
{
    CenterOnScreen(this);
    onTopCommand();
    InitMessages();
    showDrillTitle();
}

void z05d1::showDrillTitle()
{
    if (shared().DrillNumber == 1) {
        shared().WindowTitle += QStringLiteral(": 1.");
        Label2->setText(QStringLiteral("1.  Put in the correct suffixes:"));
    } else {
        shared().WindowTitle += QStringLiteral(": 2.");
        Label2->setText(QStringLiteral("2.  Put in the correct suffixes:"));
    }
    setWindowTitle(shared().WindowTitle);
}

void z05d1::numberButtonClicked(int exercise)
{
    if (exercise == 1)
        Command10_Click();
    else if (exercise == 2)
        Command5_Click();
    else if (exercise != 4)
        goToExercise(exercise);
}

void z05d1::Command10_Click()
{
    Command5->setEnabled(true);
    shared().DrillNumber = 1;
    InitMessages();
    showDrillTitle();
    Command10->setEnabled(false);
}

void z05d1::Command5_Click()
{
    Command10->setEnabled(true);
    shared().DrillNumber = 2;
    InitMessages();
    showDrillTitle();
    Command5->setEnabled(false);
}

QStringList z05d1::howToParagraphs() const
{
    return {QStringLiteral("Click the \"Start\" button and put your solution in the gap. Then click on the \"Next\" "
                           "button or press the \"Enter\" key. Go on.")};
}

QWidget *z05d1::charFocusBox() const
{
    return nullptr;
}
