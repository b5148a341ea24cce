// Opening an exercise window from the main menu, as the learner does: the
// click, the window's load step and its first complete frame (the main menu
// closing on the way). Held against showing a bare window of the same size
// holding as many plain widgets, built afresh at each showing as the exercise
// windows build their controls. Median of the openings of each window, in
// processor time, so that other work on the machine does not count.
// A second figure holds the opening against a bare copy of the window: the
// same kinds of standard control with the same captions, places and
// visibility and the same menus, without the window's fonts, colours, content
// or load step. It shows what the program adds to what Qt itself spends on
// such controls.
//   QT_QPA_PLATFORM=offscreen bench_windows [openings] [window name, e.g. z05d5]

#include "benchsupport.h"

#include "exercises/gaptext/z05d5.h"
#include "exercises/pictures/z05d3.h"
#include "exercises/suffix/z05d1.h"
#include "app/alap.h"
#include "shell/geometry.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "app/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

struct Exercise
{
    const char *name;
    std::function<QAbstractButton *()> menuButton; // on the open main menu
    std::function<Form *()> window;
    std::function<QPushButton *()> closeButton;    // on the open exercise window
};

// Clicks the main menu's button and waits for the window's first frame.
// (Not inlined, so that a profiler can be told to count this alone.)
[[gnu::noinline]] double openFromMenu(QAbstractButton *menuButton, Form *form, const char *name)
{
    bench::CpuTimer timer;
    bench::FrameWatch frame(form);
    menuButton->click();
    if (!frame.wait())
        std::fprintf(stderr, "%s: no frame\n", name);
    return timer.ms();
}

// Shows the bare window with `count` plain widgets and waits for its frame.
[[gnu::noinline]] double showBare(QWidget &bare, const QSize &size, int count)
{
    bench::CpuTimer timer;
    bare.setFixedSize(size);
    auto *client = new QWidget(&bare);
    client->setGeometry(QRect(QPoint(0, 0), size));
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int w = qMax(1, size.width() / columns);
    const int h = qMax(1, size.height() / columns);
    for (int i = 0; i < count; ++i) {
        auto *plain = new QWidget(client);
        plain->setGeometry((i % columns) * w, (i / columns) * h, w - 2, h - 2);
    }
    client->show();
    bench::FrameWatch frame(&bare);
    bare.show();
    frame.wait();
    const double ms = timer.ms();
    bare.hide();
    client->deleteLater();
    bench::settle();
    return ms;
}

// One control of a window, as the bare copy rebuilds it.
struct ControlCopy
{
    enum Kind { Plain, Frame, Button, Label, LineEdit, TextEdit, Combo } kind = Plain;
    QString text;
    QRect geometry;
    bool visible = true;
    int frameStyle = 0;
    bool wordWrap = false;
    std::vector<ControlCopy> children; // of plain containers only
};

struct WindowCopy
{
    QSize size;
    QList<QPair<QString, QStringList>> menus; // title, item captions
    std::vector<ControlCopy> controls;
};

ControlCopy copyOf(QWidget *control)
{
    ControlCopy c;
    c.geometry = control->geometry();
    c.visible = !control->isHidden();
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        c.kind = ControlCopy::Button;
        c.text = button->text();
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        c.kind = ControlCopy::Label;
        c.text = label->text();
        c.frameStyle = label->frameStyle();
        c.wordWrap = label->wordWrap();
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        c.kind = ControlCopy::LineEdit;
        c.text = edit->text();
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
        c.kind = ControlCopy::TextEdit;
        c.text = text->toPlainText();
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        c.kind = ControlCopy::Combo;
        c.text = combo->currentText();
    } else {
        // Frames, panels, pictures: a frame with nothing of its own to draw.
        if (auto *frame = qobject_cast<QFrame *>(control)) {
            c.kind = ControlCopy::Frame;
            c.frameStyle = frame->frameStyle();
        }
        for (QWidget *child : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            c.children.push_back(copyOf(child));
    }
    return c;
}

WindowCopy copyOf(Form *form)
{
    WindowCopy w;
    w.size = form->size();
    if (QWidget *client = form->centralWidget()) {
        for (QWidget *control : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w.controls.push_back(copyOf(control));
    }
    if (auto *bar = qobject_cast<QMenuBar *>(form->menuWidget())) {
        for (QAction *menu : bar->actions()) {
            QStringList items;
            if (menu->menu()) {
                for (QAction *item : menu->menu()->actions())
                    items << item->text();
            }
            w.menus.append({menu->text(), items});
        }
    }
    return w;
}

void build(const ControlCopy &c, QWidget *parent)
{
    QWidget *control = nullptr;
    switch (c.kind) {
    case ControlCopy::Button:
        control = new QPushButton(c.text, parent);
        break;
    case ControlCopy::Label: {
        auto *label = new QLabel(c.text, parent);
        label->setFrameStyle(c.frameStyle);
        label->setWordWrap(c.wordWrap);
        control = label;
        break;
    }
    case ControlCopy::LineEdit:
        control = new QLineEdit(c.text, parent);
        break;
    case ControlCopy::TextEdit:
        control = new QPlainTextEdit(c.text, parent);
        break;
    case ControlCopy::Combo: {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setEditText(c.text);
        control = combo;
        break;
    }
    case ControlCopy::Frame: {
        auto *frame = new QFrame(parent);
        frame->setFrameStyle(c.frameStyle);
        control = frame;
        break;
    }
    case ControlCopy::Plain:
        control = new QWidget(parent);
        break;
    }
    control->setGeometry(c.geometry);
    for (const ControlCopy &child : c.children)
        build(child, control);
    if (!c.visible)
        control->hide();
}

// Builds the bare copy into `window`, shows it and waits for its frame.
[[gnu::noinline]] double showCopy(QMainWindow &window, const WindowCopy &copy)
{
    bench::CpuTimer timer;
    auto *client = new QWidget;
    window.setCentralWidget(client);
    for (const ControlCopy &c : copy.controls)
        build(c, client);
    auto *bar = new QMenuBar;
    for (const auto &[title, items] : copy.menus) {
        QMenu *menu = bar->addMenu(title);
        for (const QString &item : items)
            menu->addAction(item);
    }
    window.setMenuBar(bar);
    window.setFixedSize(copy.size);
    bench::FrameWatch frame(&window);
    window.show();
    frame.wait();
    const double ms = timer.ms();
    window.hide();
    window.setMenuWidget(nullptr);
    if (QWidget *old = window.takeCentralWidget())
        old->deleteLater();
    bench::settle();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int openings = argc > 1 ? qMax(1, std::atoi(argv[1])) : 40;
    Windows &w = bench::startAtMainMenu();

    const Exercise exercises[] = {
        {"z05d1 (exercise 1)", [&] { return w.mainMenu->exerciseButton(1); }, [&] { return w.suffix; },
         [&] { return w.suffix->frame().close; }},
        {"z05d3 (exercise 3)", [&] { return w.mainMenu->exerciseButton(3); }, [&] { return w.pictures; },
         [&] { return w.pictures->frame().close; }},
        {"z05d5 (exercise 5)", [&] { return w.mainMenu->exerciseButton(5); }, [&] { return w.gapText; },
         [&] { return w.gapText->frame().close; }},
    };

    QWidget bare;
    bare.setObjectName(QStringLiteral("bare"));
    QMainWindow bareCopy;
    bareCopy.setObjectName(QStringLiteral("bare_copy"));

    std::printf("opening an exercise window from the main menu, to its first complete frame\n"
                "(processor time, median of %d):\n",
                openings);
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const Exercise &e : exercises) {
        if (!only.isEmpty() && !QString::fromLatin1(e.name).startsWith(only))
            continue;
        std::vector<double> windowMs, bareMs, copyMs;
        QSize size;
        int widgets = 0;
        WindowCopy copy;
        for (int i = 0; i < openings; ++i) {
            Form *form = e.window();
            windowMs.push_back(openFromMenu(e.menuButton(), form, e.name));
            size = form->size();
            widgets = int(form->findChildren<QWidget *>().size());
            if (i == 0)
                copy = copyOf(form);
            {
                bench::FrameWatch frame(w.mainMenu);
                e.closeButton()->click();
                frame.wait();
            }
            bench::settle();

            bareMs.push_back(showBare(bare, size, widgets));
            copyMs.push_back(showCopy(bareCopy, copy));
        }
        const double m = bench::median(windowMs);
        const double b = bench::median(bareMs);
        const double c = bench::median(copyMs);
        std::printf("  %-20s %6.2f ms   bare %dx%d with %d plain widgets %6.2f ms   ratio %.2f   goal <= 2.50 %s\n",
                    e.name, m, size.width(), size.height(), widgets, b, m / b, m / b <= 2.5 ? "met" : "MISSED");
        std::printf("  %-20s            bare copy of its controls %6.2f ms   ratio %.2f\n", "", c, m / c);
    }
    destroyWindows();
    return 0;
}
