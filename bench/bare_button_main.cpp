// The bare program the instruction counts of zorvik's start are held against:
// one window with a label and a button, so that it pays for the font system
// and for laying out and drawing text like any window with controls does.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("bare_button"));
    window.resize(399, 461); // the main menu's client area
    auto *label = new QLabel(QStringLiteral("Choose an exercise and click the icon"), &window);
    label->setGeometry(24, 16, 353, 50);
    auto *button = new QPushButton(QStringLiteral("&End"), &window);
    button->setGeometry(152, 392, 81, 33);
    window.show();
    return app.exec();
}
