#include "shell/reader/accessibility.h"

#include "shell/controls/focusring.h"
#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"
#include "shell/reader/interfaces.h"

#include <QAccessible>

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&programInterfaces);
        return true;
    }();
    Q_UNUSED(installed);
    installFocusRing();
}

void readAsProgramWindow(QWidget *window)
{
    window->setProperty(ReaderMark::ProgramWindow, true);
    ringFocusIn(window);
    // Made with the window, not at its first news: a window lives on between
    // openings, and its widgets stay the same in number.
    Announcer::of(window);
}

void describeTask(QWidget *box, const QString &task, const QString &news)
{
    setQuietDescription(box, task);
    // The focus coming to the box reads the description: announced as well,
    // it would be said twice. The same text is announced again, as a new
    // item can read like the last one.
    if (box->window()->focusWidget() == box && !task.isEmpty())
        announce(box, news.isEmpty() ? task : news);
}

void keepTextWhileHidden(QWidget *control)
{
    control->setProperty(ReaderMark::TextWhileShown, true);
}

void readAsPane(QWidget *container, const QString &name)
{
    container->setProperty(ReaderMark::Pane, true);
    container->setAccessibleName(name);
}

void readAsPersonBox(QWidget *comboBox, const QString &name)
{
    comboBox->setProperty(ReaderMark::PersonBox, true);
    comboBox->setAccessibleName(name);
}

void describePersonPicture(ImageControl *image, int picture)
{
    struct PersonPicture
    {
        int number;
        const char *person;
        const char *figures;
    };
    static constexpr PersonPicture Pictures[] = {
        {51, "én", "one figure marked 1: first person singular"},
        {52, "te", "one figure marked 2: second person singular"},
        {53, "ő", "one figure marked 3: third person singular"},
        {55, "mi", "two figures marked 1: first person plural"},
        {56, "ti", "two figures marked 2: second person plural"},
        {57, "ők", "two figures marked 3: third person plural"},
    };
    for (const PersonPicture &p : Pictures) {
        if (p.number == picture) {
            image->setAccessibleName(QStringLiteral("Person: ") + QString::fromUtf8(p.person));
            setQuietDescription(image, QString::fromUtf8(p.figures));
            return;
        }
    }
    image->setAccessibleName(QString());
    setQuietDescription(image, QString());
}
