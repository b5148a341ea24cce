#pragma once
// A bare copy of a window: the same kinds of standard control with the same
// captions, places and visibility and the same menus, without the window's
// fonts, colours, content or load step. Benchmarks hold the program's windows
// against it to show what the program adds to what Qt itself spends.

#include "benchsupport.h"
#include "shell/frame/form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

namespace bench {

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

inline ControlCopy copyOf(QWidget *control)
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

inline WindowCopy copyOf(Form *form)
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

inline void build(const ControlCopy &c, QWidget *parent)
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
[[gnu::noinline]] inline double showCopy(QMainWindow &window, const WindowCopy &copy)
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

} // namespace bench
