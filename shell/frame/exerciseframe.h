#pragma once
// The frame the three exercise windows share: Start, Solution and Close along
// the top, "Go to exercise:" with the number buttons 1 to 5, Char with the
// accent legend at the bottom, and the Options (OnTop, reading aloud) and Help
// menus. Each window's form names these controls differently; each window
// passes their object names and the few layout differences in a FrameDesign,
// and reaches the built controls by role through frame().
//
// What every window does alike lives here too: the title (the base title and
// the window's suffix, in the caption and on every message box), Enter in an
// answer box pressing Next, Start's caption (Restart once a run has ended)
// and its description of the variant it begins, and the parts of a run's
// step that every window carries out the same way (read aloud, tell, move the
// focus to Start).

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
    std::array<bool, 5> numberEnabled;     // no exercise 4, nor the window's own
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

    // Shows a run's notices over this window, titled with messageTitle().
    void tell(const Notices &notices);

    // The title of the window's message boxes: the base title and the
    // window's suffix, as the run now stands.
    QString messageTitle() const;

    // The frame's controls by role (null once a closed window's controls are
    // gone): how code outside the window reaches Start, Solution, Close, the
    // number buttons...
    const FrameControls &frame() const { return m_frame; }

protected:
    // Builds the frame controls into client() and the menu bar, and connects
    // the frame's behaviour (Close, number buttons, Char, menus). Call it from
    // createControls() before building the window's own controls.
    FrameControls buildFrame(const FrameDesign &design);

    // The frame's part of the load step: centre, keep-on-top turned on once,
    // the title shown.
    void frameLoad();

    // What the window adds to the base title in its caption (": 3.").
    virtual QString titleSuffix() const = 0;
    // What it adds on its message boxes; the same unless the window says
    // otherwise.
    virtual QString messageTitleSuffix() const { return titleSuffix(); }
    // The caption from titleSuffix(); the title the exercise windows last
    // gave their messages (which the main menu's How-to and the no-voice
    // message carry) from messageTitleSuffix().
    void showTitle();

    // Enter in `box` is spent there and presses Next while Next is shown and
    // enabled: a line break has no place in an answer, a main window has no
    // default button that Enter presses, and Qt takes a default flag away
    // when Next loses the focus. Next may move the focus (to Restart at the
    // end of a run), and the key must not go on to press that.
    void setNextButton(QPushButton *next);
    void enterPressesNext(QWidget *box);

    // Start's caption: Restart once a run has ended in this opening.
    void showStartCaption(bool restart);
    // Start's description says which variant it begins, quietly: the focus
    // may be on it when it changes.
    void describeStart(const QString &description);
    // Plus chose the extended variant: Start, which now begins it, takes the
    // focus and says so as the focus comes; if it had the focus already
    // (Alt+P), the change is announced.
    void moveToVariantStart();

    // The parts of a run's step every window carries out alike.
    void say(const RunStep &step);   // read aloud: heard while a message is up
    void focusStartIfAsked(const RunStep &step);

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
    QPointer<QPushButton> m_next;
    QObject *m_enterFilter = nullptr;
};
