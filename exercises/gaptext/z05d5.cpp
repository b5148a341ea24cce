/*
 * Describes the gap-text window to the shared exercise frame: the constructor fixes its size and
 * look, createControls() passes a design to buildFrame() and keeps the returned controls in
 * members, and the other overrides supply load, help and focus details.
 */
#include "exercises/gaptext/z05d5.h"

#include "shell/geometry.h"

#include <QLabel>
#include <QPushButton>

z05d5::z05d5()
    : ExerciseForm(QStringLiteral("z05d5"), 9210, 5880)
{
    // CustomizeWindowHint drops the default title bar hints, so only those listed apply and there
    // is no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xE0, 0xE0, 0xE0));
}

void z05d5::createControls()
{
    // The values are matched by position, so their order must follow FrameDesign's fields; two
    // swapped booleans would still compile.
    const FrameDesign design{
        "Command1", "Command4", "Command3", "Label4",
        {"Command5", "Command6", "Command7", "Command11", "Command8"},
        "Command10", "Label3", "mnuOptions", "On&Top",
        4800, 2055, Qt::AlignHCenter, 13.5, 495,
        true, false, {true, true, true, false, false}, false};
    const FrameControls f = buildFrame(design);
    Command1 = f.start;
    Command4 = f.solution;
    Command3 = f.close;
    Label4 = f.numberLabel;
    Command5 = f.numbers[0];
    Command6 = f.numbers[1];
    Command7 = f.numbers[2];
    // The indices follow the design's list, not the names' numbers: 3 is Command11 and 4 is
    // Command8, both disabled there.
    Command11 = f.numbers[3];
    Command8 = f.numbers[4];
    Command10 = f.charButton;
    Label3 = f.legend;
    mnuOntop = f.onTop;
    mnuHow = f.howTo;
    mnuAbout = f.about;
}

void z05d5::Form_Load()
{
    frameLoad(QStringLiteral(": 5."));
}

QStringList z05d5::howToParagraphs() const
{
    return {QStringLiteral("Click the \"Start\" button and put your solution in any of the gaps. Then click the "
                           "\"Next\" button or press the \"Enter\" key. Go on. If you want to, you can change the "
                           "person (Péter, én, te, etc.) clicking the preferred option in the \"Ki?\" box.")};
}

QWidget *z05d5::charFocusBox() const
{
    return nullptr; // Char on this window never moves the focus
}
