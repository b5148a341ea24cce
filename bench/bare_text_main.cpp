// The bare program with one line of text in its window: what any window that
// shows text pays on top of the empty bare window (the font system reading its
// configuration and the fonts, one font loaded, one line laid out).

#include <QApplication>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(u"Z O R V I K !"_s);
    window.setObjectName(u"bare_text"_s);
    window.resize(363, 227); // the about window's client area
    window.show();
    return app.exec();
}
