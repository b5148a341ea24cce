#include "app/background.h"

#include "shell/frame/geometry.h"

Background::Background()
    : Form(QStringLiteral("hatter"), 0, 0)
{
    setWindowTitle(QStringLiteral("   Z O R V I K  !"));
    setAccessibleName(QStringLiteral("Zorvik")); // the spaced title would be spelt out
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xE0, 0xE0, 0xE0));
}

void Background::createControls()
{
    // Restored position and size, should the learner un-maximise it.
    setGeometry(designRect(1665, 1710, 7710, 5940));
}

void Background::load()
{
    showMaximized();
}
