// The bare program the start-up of zorvik is held against: the same build
// settings, one window of the splash's size, nothing in it.

#include <QApplication>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(u"bare"_s);
    window.resize(363, 227); // the about window's client area
    window.show();
    return app.exec();
}
