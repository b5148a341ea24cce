// The bare program the instruction counts of zorvik's start are held against:
// one window with a label and a button, so that it pays for the font system
// and for laying out and drawing text like any window with controls does.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(u"bare_button"_s);
    window.resize(399, 461); // the main menu's client area
    auto *label = new QLabel(u"Choose an exercise and click the icon"_s, &window);
    label->setGeometry(24, 16, 353, 50);
    auto *button = new QPushButton(u"&End"_s, &window);
    button->setGeometry(152, 392, 81, 33);
    window.show();
    return app.exec();
}
