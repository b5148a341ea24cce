#include "app/background.h"

#include "shell/frame/geometry.h"

using namespace Qt::Literals::StringLiterals;

Background::Background()
    : Form(u"hatter"_s, 0, 0)
{
    setWindowTitle(u"   Z O R V I K  !"_s);
    setAccessibleName(u"Zorvik"_s); // the spaced title would be spelt out
    setFont(designFont(u"MS Sans Serif"_s, 8.25, FontStyle::Bold));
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
