#pragma once
// The frame the three exercise windows share: Start, Solution and Close along
// the top, "Go to exercise:" with the number buttons 1 to 5, Char with the
// accent legend at the bottom, and the Options (OnTop, reading aloud) and Help
// menus. The windows' designs name these controls differently; each window
// passes its design names and the few layout differences in a FrameDesign,
// and reaches the built controls by role through frame().

#include "shell/frame/form.h"
#include "text/messages.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <array>

struct FrameDesign
{
    const char *start;
    const char *solution;
    const char *close;
    const char *numberLabel;
    std::array<const char *, 5> numbers; // number buttons 1 to 5
    const char *charButton;
    const char *legend;
    const char *optionsMenu;
    const char *onTopCaption;
    int numberLabelLeft, numberLabelWidth; // twips; top 120, height 375
    Qt::Alignment numberLabelAlignment;
    double numberFontPoints;
    int button5Width;                      // twips
    bool systemWindowColourButtons;        // top-row buttons on the window colour
    bool solutionEnabled;
    std::array<bool, 5> numberEnabled;     // as designed
    bool legendWordWrap;
};

// Guarded pointers: a closing window destroys its controls, and every pointer
// here then reads null instead of pointing at a deleted control.
struct FrameControls
{
    QPointer<QPushButton> start;
    QPointer<QPushButton> solution;
    QPointer<QPushButton> close;
    QPointer<QLabel> numberLabel;
    std::array<QPointer<QPushButton>, 5> numbers;
    QPointer<QPushButton> charButton;
    QPointer<QLabel> legend;
    QPointer<QMenu> options;
    QPointer<QAction> onTop;
    QPointer<QAction> readAloud; // checkable, the same in every window
    QPointer<QAction> sayAgain;  // enabled while reading aloud is on
    QPointer<QMenu> help;
    QPointer<QAction> howTo;
    QPointer<QAction> about;
};

class ExerciseForm : public Form
{
public:
    using Form::Form;

    // The OnTop command: toggles keep-on-top and the item's check mark.
    void onTopCommand();

    // Shows a run's notices over this window, titled with WindowTitle.
    void tell(const Notices &notices);

    // The frame's controls by role (null once a closed window's controls are
    // gone): how code outside the window reaches Start, Solution, Close, the
    // number buttons...
    const FrameControls &frame() const { return m_frame; }

protected:
    // Builds the frame controls into client() and the menu bar, and connects
    // the frame's behaviour (Close, number buttons, Char, menus). Call it from
    // createControls() before building the window's own controls.
    FrameControls buildFrame(const FrameDesign &design);

    // The frame's part of the load step: centre, OnTop once, InitMessages,
    // WindowTitle + suffix (e.g. ": 3."), caption.
    void frameLoad(const QString &titleSuffix);

    // Number button n (1..5) was clicked. The default goes to the other
    // exercise window; the suffix window keeps 1 and 2 for its drills.
    virtual void numberButtonClicked(int exercise);
    // The paragraphs of the How-to message before the common last one.
    virtual QStringList howToParagraphs() const = 0;
    // Char: the box that gets the focus when the legend is shown, if it is
    // visible; nullptr for a window whose Char never moves the focus.
    virtual QWidget *charFocusBox() const = 0;

    // Leaves this window for exercise n (1, 2, 3 or 5): the new window opens
    // first, then this one closes.
    void goToExercise(int exercise);

    // A closed window's phrase is not said again, nor heard to its end.
    void closeEvent(QCloseEvent *event) override;

private:
    void charClicked();
    void showHowTo();
    void closeToMainMenu();

    FrameControls m_frame;
};
