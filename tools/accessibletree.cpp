// What a screen reader finds in each window: opens every window offscreen in
// each of its modes, as the program does, and prints its accessibility tree
// (role, name, description, states) with the place of each control in the
// Tab order. Nothing is clicked that would show a message box.
//
//   QT_QPA_PLATFORM=offscreen accessibletree > tree.txt

#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "app/aboutwindow.h"
#include "app/windows.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QTextStream>
#include <QWidget>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the program's windows through a fixed script of opens and clicks, and writes a text
// snapshot after chosen steps. For each snapshot the focus chain is collected first, then the
// accessibility tree is walked recursively and matched against that list, so one list supplies
// both the tab numbers in the tree and the closing summary. The windows keep their state between
// snapshots, so the script's steps depend on their order. All output goes through this one
// buffered stream.
QTextStream out(stdout);

// The controls the Tab key visits, in order, starting from the window.
QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> chain;
    QWidget *w = window->nextInFocusChain();
    while (w && w != window) {
        // The bit test accepts StrongFocus, which includes TabFocus, but rejects ClickFocus. A
        // widget with a focus proxy is skipped because focus goes to the proxy, which is listed on
        // its own if it qualifies.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() && !chain.contains(w)
            && !w->focusProxy())
            chain << w;
        w = w->nextInFocusChain();
    }
    return chain;
}

QString roleName(QAccessible::Role role)
{
    const char *key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    // valueToKey returns null for a value the enum does not name, such as a custom role; the
    // number is printed then.
    return key ? QString::fromLatin1(key) : QString::number(role);
}

// Keeps a text on one output line. Line breaks are escaped before measuring, so the escapes count:
// 90 characters pass whole, 91 become 87 plus three dots.
QString shown(const QString &text)
{
    QString s = text;
    s.replace(u'\n', u"\\n"_s);
    s.replace(u'\r', u"\\r"_s);
    return s.size() > 90 ? s.left(87) + u"..."_s : s;
}

void dump(QAccessibleInterface *iface, const QList<QWidget *> &chain, int depth)
{
    if (!iface || !iface->isValid())
        return;
    const QAccessible::State state = iface->state();
    // Returning here drops the whole subtree, not just this node.
    if (state.invisible)
        return; // hidden: nothing a listener can reach
    QString line = QString(depth * 2, u' ') + roleName(iface->role());
    line += u" \"%1\""_s.arg(shown(iface->text(QAccessible::Name)));
    const QString description = iface->text(QAccessible::Description);
    if (!description.isEmpty())
        line += u" desc=\"%1\""_s.arg(shown(description));
    const QString value = iface->text(QAccessible::Value);
    if (!value.isEmpty())
        line += u" value=\"%1\""_s.arg(shown(value));
    if (auto *widget = qobject_cast<QWidget *>(iface->object())) {
        if (!widget->objectName().isEmpty())
            line += u" [%1]"_s.arg(widget->objectName());
        // Positions count from 0; indexOf gives -1 for a widget outside the chain, which then gets
        // no tab mark.
        const qsizetype tab = chain.indexOf(widget);
        if (tab >= 0)
            line += u" tab=%1"_s.arg(tab);
    }
    if (state.focused)
        line += u" FOCUSED"_s;
    if (state.disabled)
        line += u" disabled"_s;
    if (iface->actionInterface() && iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        line += u" (press)"_s;
    out << line << '\n';
    for (int i = 0; i < iface->childCount(); ++i)
        dump(iface->child(i), chain, depth + 1);
}

void dumpWindow(QWidget *window, const QString &mode)
{
    // Delivers pending events, such as those posted by the preceding open or click, before the
    // state is read.
    QCoreApplication::processEvents();
    out << "==== " << window->objectName() << " - " << mode << " ====\n";
    const QList<QWidget *> chain = tabChain(window);
    dump(QAccessible::queryAccessibleInterface(window), chain, 0);
    out << "Tab order:";
    for (QWidget *w : chain) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // A control without an interface or name still gets its separator, so positions here match
        // the tab numbers in the tree.
        out << " " << (iface ? iface->text(QAccessible::Name) : QString()) << " |";
    }
    out << "\n\n";
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    // Must run before QApplication is constructed, which picks the platform plugin. A variable
    // that is set but empty counts as unset.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Windows are closed between snapshots, and that must not make Qt quit the application.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    Windows &w = createWindows();

    w.about->open();
    dumpWindow(w.about, u"splash"_s);
    w.about->close();

    w.mainMenu->open();
    dumpWindow(w.mainMenu, u"main menu"_s);
    windows().about->openAsDialog();
    dumpWindow(w.about, u"about dialog"_s);
    w.about->close();

    w.mainMenu->openExercise(1);
    dumpWindow(w.suffix, u"drill 1, before Start"_s);
    w.suffix->startButton()->click();
    dumpWindow(w.suffix, u"drill 1, running"_s);
    w.suffix->drillButton(2)->click();
    w.suffix->startButton()->click();
    dumpWindow(w.suffix, u"drill 2, running"_s);
    w.suffix->plusButton()->click();
    w.suffix->startButton()->click();
    dumpWindow(w.suffix, u"drill 2, extended variant running"_s);

    // numbers is indexed from 0, while openExercise counts from 1: index 2 and openExercise(3)
    // both lead to the picture window.
    w.suffix->frame().numbers[2]->click(); // to exercise 3
    dumpWindow(w.pictures, u"waiting"_s);
    w.pictures->startButton()->click();
    dumpWindow(w.pictures, u"basic run"_s);
    w.pictures->frame().numbers[4]->click(); // to exercise 5, and back for the extended variant
    w.gapText->frame().numbers[2]->click();
    w.pictures->plusButton()->click();
    w.pictures->startButton()->click();
    dumpWindow(w.pictures, u"extended run"_s);
    w.pictures->frame().close->click();
    w.mainMenu->openExercise(3);
    w.pictures->exampleButton()->click();
    dumpWindow(w.pictures, u"example shown"_s);

    w.pictures->frame().numbers[4]->click(); // to exercise 5
    dumpWindow(w.gapText, u"ready"_s);
    w.gapText->startButton()->click();
    dumpWindow(w.gapText, u"running"_s);

    // Widgets must be destroyed while the QApplication still exists, so this comes before app
    // leaves scope.
    destroyWindows();
    return 0;
}
