#include "app/commandline.h"

#include "shell/voice/readaloud.h"
#include "text/accentkeys.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Qt::Literals::StringLiterals;

#ifndef ZORVIK_VERSION
#error "ZORVIK_VERSION must come from the build (the project version)"
#endif

bool asksForTextOnly(int argc, const char *const *argv)
{
    // The names QCommandLineParser gives the help and version options.
    static constexpr const char *textOptions[] = {"-h", "--help", "--help-all", "-v", "--version"};
    for (int i = 1; i < argc; ++i)
        for (const char *option : textOptions)
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

void parseCommandLineOffscreen(int argc, char **argv)
{
    // Qt takes the last -platform it is given.
    std::vector<char *> arguments(argv, argv + argc);
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    arguments.push_back(platformOption);
    arguments.push_back(offscreen);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    // Nothing is shown on this platform: what Qt would say while setting it
    // up (a session with no runtime folder, as over ssh) would only bury the
    // help or the one line that says why the program cannot start. The
    // parser writes to the terminal itself, not through Qt's messages.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    {
        QApplication app(count, arguments.data());
        parseCommandLine(app);
    }
    qInstallMessageHandler(previous);
}

void parseCommandLine(QApplication &app)
{
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ZORVIK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Exercises for learners of Hungarian: verb suffixes, sentences about\n"
                       "pictures and a gap text. All content is built in; the program reads\n"
                       "and writes no files.\n\n"
                       "It needs a graphical desktop (X11 or Wayland); --help and --version\n"
                       "answer without one. Under Wayland with a Qt older than 6.5 it opens\n"
                       "its windows through XWayland (X11) where the desktop offers it, as\n"
                       "Qt 6.4's Wayland support can abort the program when a window closes;\n"
                       "-platform wayland or QT_QPA_PLATFORM=wayland still choose Wayland.\n"
                       "With Qt 6.5 or newer it runs on Wayland itself.\n\n"
                       "In the answer boxes these keys type the accented vowels (with Shift,\n"
                       "the capitals):\n  "_s
        + accentLegendText());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption speak(
        u"speak"_s,
        u"Start with reading aloud in Hungarian on in every exercise window (Options menu: Read aloud "
                       "in Hungarian; Ctrl+R says the last phrase again). Needs the packages %1."_s
            .arg(ReadAloud::voicePackages()));
    parser.addOption(speak);
    // Exits with a message on an unknown option; --help and --version exit 0.
    parser.process(app);

    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s: unexpected argument '%s'\nTry '%s --help' for more information.\n",
                     qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.positionalArguments().constFirst()),
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet(speak))
        readAloud().switchOnAtStart();
}
