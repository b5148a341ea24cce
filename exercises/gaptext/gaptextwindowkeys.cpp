// The gap-text window's keyboard and focus policy: the "Ki?" box is changed
// only by a pick from its list, and entering a gap or a word box tells the
// run, or puts the caret after the box's word. (Enter in any box presses
// Next: the frame's.)

#include "exercises/gaptext/gaptextwindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Up, Down, Page Up and Page Down: the keys that move a closed box's choice.
bool isListKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->modifiers() & Qt::ControlModifier)
        return false; // the field's own completion keys
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}


} // namespace

bool GapTextWindow::eventFilter(QObject *watched, QEvent *event)
{
    // With no person picked yet the list opens on no row, and a reader has
    // only the list to say, which Qt 6.4 leaves out of its parent's children
    // (Orca takes it for gone and says nothing): the first person is
    // highlighted, still not picked, and told as the focus once the list's
    // window is active (a reader keeps the last focus it is told of, and
    // the list tells its own as its window becomes active).
    // Only the pointers are compared here: events also come from controls
    // being destroyed, whose parts are gone already.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::WindowActivate) && watched
        && (watched == m_controls.personList || watched == m_controls.personListWindow)) {
        QMetaObject::invokeMethod(
            this,
            [box = m_controls.personBox, list = m_controls.personList] {
                auto *view = qobject_cast<QAbstractItemView *>(list.data());
                if (!box || !view || !view->isVisible() || box->currentIndex() >= 0 || box->count() == 0)
                    return;
                const int row = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
                view->setCurrentIndex(QModelIndex());
                view->setCurrentIndex(box->model()->index(row, 0));
            },
            Qt::QueuedConnection);
        return ExerciseForm::eventFilter(watched, event);
    }

    // Controls of an earlier opening still send events until their deferred
    // deletion; they no longer stand in this window.
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || control->window() != this)
        return ExerciseForm::eventFilter(watched, event);

    const Controls &c = m_controls;
    if (c.personBox && (watched == c.personBox || watched == c.personBox->lineEdit())) {
        // An arrow on the closed box would choose the next person at once
        // and wipe every answer typed; it opens the list instead, where the
        // learner looks through the persons and picks one with Enter.
        if (isListKey(event)) {
            c.personBox->showPopup();
            return true;
        }
        // The wheel turning over the box on its way elsewhere must not change
        // the person, which would wipe the learner's answers: only a box the
        // learner is in takes the wheel.
        if (event->type() == QEvent::Wheel && !c.personBox->hasFocus()) {
            event->ignore();
            return true;
        }
        return ExerciseForm::eventFilter(watched, event);
    }

    auto *box = qobject_cast<QPlainTextEdit *>(watched);
    if (!box)
        return ExerciseForm::eventFilter(watched, event);

    if (event->type() == QEvent::FocusIn) {
        if (const int gap = gapOf(box); gap >= 0) {
            gapEntered(gap);
        } else if (isWordBox(box)) {
            // Coming back to the window or out of a menu is no entering of
            // the box: the caret stays where the learner left it.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                wordBoxEntered(box, reason);
        }
    }
    return ExerciseForm::eventFilter(watched, event);
}

void GapTextWindow::gapEntered(int gap)
{
    if (!m_showing)
        m_run.takeGap(gap);
}

void GapTextWindow::wordBoxEntered(QPlainTextEdit *box, Qt::FocusReason reason)
{
    if (box->textCursor().atEnd())
        return;
    // A reader drops a focus move that comes right after a caret move in the
    // same box: from the keyboard the caret goes to the end once the focus
    // has arrived. A click places the caret itself, after this.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        QMetaObject::invokeMethod(box, [box] { box->moveCursor(QTextCursor::End); }, Qt::QueuedConnection);
    else
        box->moveCursor(QTextCursor::End);
}


