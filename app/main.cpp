// Zorvik: exercises in Hungarian verb suffixes, sentences about pictures and a
// gap text. The run starts with the about window as a splash; it opens the
// main menu, from which the learner opens one exercise window at a time.

#include "app/commandline.h"
#include "shell/geometry.h"
#include "app/aboutwindow.h"
#include "app/windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    parseCommandLine(app);
    // Ties the windows to the installed desktop entry (and its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zorvik"));
    installFontSubstitutions();
    createWindows().about->open();
    const int status = app.exec();
    destroyWindows();
    return status;
}
