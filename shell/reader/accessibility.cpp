#include "shell/reader/accessibility.h"

#include "shell/controls/focusring.h"
#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"
#include "shell/reader/interfaces.h"
#include "text/persons.h"

#include <QAccessible>

using namespace Qt::Literals::StringLiterals;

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
    markProgramWindow(window);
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
    control->setProperty(readermark::TextWhileShown, true);
}

void readAsPane(QWidget *container, const QString &name)
{
    container->setProperty(readermark::Pane, true);
    container->setAccessibleName(name);
}

void readAsPersonBox(QWidget *comboBox, const QString &name)
{
    comboBox->setProperty(readermark::PersonBox, true);
    comboBox->setAccessibleName(name);
}

void describePersonPicture(ImageControl *image, int picture)
{
    if (const PersonFacts *person = personfacts::byPicture(picture)) {
        image->setAccessibleName(u"Person: "_s + personfacts::word(*person));
        setQuietDescription(image, QString::fromUtf8(person->figures));
        return;
    }
    image->setAccessibleName(QString());
    setQuietDescription(image, QString());
}
