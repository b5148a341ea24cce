#pragma once
// A designed window. The object lives for the whole run and keeps its members;
// its controls exist only while it is open: every opening builds them afresh
// with their designed properties and runs the load step, every closing runs
// the unload step and destroys them. Member pointers to controls are valid only
// while the window is open.

#include <QMainWindow>
#include <QPalette>
#include <QPointer>

// The colours of the light desktop the windows were designed on: black text
// on white boxes and light grey faces. The designed windows fill in only some
// colours themselves and take the rest (text above all) from the desktop, so
// on a dark desktop they would show light text on their light designed
// backgrounds; the program therefore draws in these colours whatever the
// desktop's theme. The first designed window installs them for the whole
// application, so message boxes, menus and lists match the windows, and
// swaps a style that paints dark faces of its own for Fusion.
QPalette designPalette();

class Form : public QMainWindow
{
public:
    // `formName` is the design name, also the window's objectName; the size is
    // the designed client area in twips.
    Form(const QString &formName, int widthTwips, int heightTwips);

    // Builds the controls and runs the load step if the window is not open,
    // then shows it; an open window is only brought to the front.
    void open();
    bool isOpen() const { return m_open; }

    // Keeps this window above `below` (the background) whenever both are on
    // screen: the window system stacks a window above its transient parent,
    // where it has no keep-on-top (Wayland) and where keep-on-top is off.
    void setStackedAbove(QWidget *below) { m_stackedAbove = below; }

    // Closing goes through QWidget::close(): unload step, controls destroyed.

protected:
    // Creates the designed controls inside client(), connects their signals.
    virtual void createControls() = 0;
    virtual void load() {}
    virtual void unload() {}
    // Whether a close asked for by the learner through the window system
    // (title bar, Alt+F4) is refused; the program's own closes always work.
    virtual bool refusesLearnerClose() const { return false; }

    // The client area of the current opening, the parent of every control.
    QWidget *client() const { return m_client; }

    void closeEvent(QCloseEvent *event) override;

private:
    void destroyControls();
    void fixClientSize();
    void stackAboveIfPossible();

    const int m_widthTwips;
    const int m_heightTwips;
    QPointer<QWidget> m_client;
    QPointer<QWidget> m_stackedAbove;
    bool m_open = false;
};
