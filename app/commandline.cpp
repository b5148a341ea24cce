#include "app/commandline.h"

#include "text/accentkeys.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

#ifndef ZORVIK_VERSION
#error "ZORVIK_VERSION must come from the build (the project version)"
#endif

void parseCommandLine(QApplication &app)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVIK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Exercises for learners of Hungarian: verb suffixes, sentences about\n"
                       "pictures and a gap text. All content is built in; the program reads\n"
                       "and writes no files.\n\n"
                       "In the answer boxes these keys type the accented vowels (with Shift,\n"
                       "the capitals):\n  ")
        + accentLegendText());
    parser.addHelpOption();
    parser.addVersionOption();
    // Exits with a message on an unknown option; --help and --version exit 0.
    parser.process(app);

    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s: unexpected argument '%s'\nTry '%s --help' for more information.\n",
                     qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.positionalArguments().constFirst()),
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(EXIT_FAILURE);
    }
}
