// The program's own voice without its windows, for tests/speech/: connects
// the Hungarian speaker as reading aloud does and says the phrase given.
// Prints "said" once Speech Dispatcher has taken the phrase, or the reason
// and exits 1 if no Hungarian voice can be had. Then it waits to be ended,
// or with --quit ends by itself, as a closing program does.
//   sayphrase [--quit] "ti olvastok"

#include "shell/voice/speech.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool quit = argc == 3 && std::strcmp(argv[1], "--quit") == 0;
    if (argc != 2 && !quit) {
        std::fprintf(stderr, "usage: sayphrase [--quit] <Hungarian text>\n");
        return 2;
    }
    const QString phrase = QString::fromLocal8Bit(argv[argc - 1]);
    HungarianSpeaker speaker;
    QObject::connect(&speaker, &HungarianSpeaker::handedOver, &app, [quit] {
        std::printf("said\n");
        std::fflush(stdout);
        if (quit)
            QCoreApplication::quit();
    });
    QObject::connect(&speaker, &HungarianSpeaker::failed, &app, [](const QString &reason) {
        std::printf("no voice: %s\n", qPrintable(reason));
        std::fflush(stdout);
        QCoreApplication::exit(1);
    });
    if (!speaker.start())
        return 1;
    // Waits for the connection: the phrase is said as soon as it is up.
    speaker.say(phrase);
    return app.exec();
}
