// The program's own voice without its windows, for tests/speech/run.sh: opens
// the Hungarian speaker as reading aloud does and says the phrase given, then
// waits to be ended. Prints "said" once the phrase has gone to the engine,
// or the reason and exits 1 if no Hungarian voice can be had.
//   sayphrase "ti olvastok"

#include "shell/voice/speech.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sayphrase <Hungarian text>\n");
        return 2;
    }
    const QString phrase = QString::fromLocal8Bit(argv[1]);
    HungarianSpeaker speaker;
    QObject::connect(&speaker, &HungarianSpeaker::ready, &app, [&] {
        std::printf("said\n");
        std::fflush(stdout);
    });
    QObject::connect(&speaker, &HungarianSpeaker::failed, &app, [](const QString &reason) {
        std::printf("no voice: %s\n", qPrintable(reason));
        std::fflush(stdout);
        QCoreApplication::exit(1);
    });
    if (!speaker.start())
        return 1;
    // Waits for the engine: the phrase is said as soon as it is ready.
    speaker.say(phrase);
    return app.exec();
}
