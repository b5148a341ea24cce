#!/usr/bin/python3
"""The program through a screen reader's ears: a real AT-SPI client.

Started by run.sh inside a private D-Bus session with the accessibility bus, a
virtual display and a window manager. It starts the program, walks the tree
of every window in each state it reaches, drives every exercise from the
keyboard alone (xdotool keys, as a learner types them on an English
keyboard), and listens to the events a reader speaks: focus moves, the
program's announcements (a notification shown, spoken wherever the focus
is), and alerts (message boxes). A changed description is not listened for:
the screen reader of Debian 12 says nothing for one.

What must hold:
  - every control that takes the focus has a name, without padding spaces;
  - nothing hidden carries text (no target sentence, no solution before it
    is asked for), and nothing inside a window reads as a window;
  - after a right answer, the new item (stem and person; the scene and the
    person) reaches the reader; so do the solution, a wrong answer, the end
    of a run and the variant chosen.
Right answers come from what the program itself shows a learner: the
Solution (a message box, or the line under the sentence box) and the
content of gap 0, which holds its ending after Start.

Every wait is on a condition, with a generous limit; none is a fixed sleep.
    check.py <zorvik binary> [folder for screenshots]
"""

import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from session import (MAIN_MENU, Crash, Session, announcement, called, exercise_window, find, named,  # noqa: E402
                     text_of, walk)

failures = []
heard_log = []  # what the reader received after right answers, for the report


def fail(message):
    failures.append(message)
    print('FAIL: ' + message, flush=True)


def reader(binary, shots=''):
    """The session as a reader receives it: the program started, the events
    a reader speaks recorded."""
    r = Session(binary, os.path.join(os.environ.get('XDG_RUNTIME_DIR', '/tmp'), 'zorvik.log'),
                listen=Session.LISTEN)
    r.shots = shots
    r.start()
    return r


def wait_alert(r):
    """The message box now open, audited: its title and its texts."""
    box, texts = r.wait_alert()
    audit(box, 'message box')
    return box.name, texts


def audit(window, where):
    """Names on every focusable control, no text on hidden edit boxes, no
    window inside a window."""
    if not window.name or window.name != window.name.strip():
        fail(f'{where}: the window is named "{window.name}"')
    for obj in walk(window):
        if obj is window:
            continue
        state = obj.getState()
        role = obj.getRoleName()
        if role in ('frame', 'window', 'dialog'):
            fail(f'{where}: a {role} inside the window ("{obj.name}")')
        if state.contains(pyatspi.STATE_SHOWING):
            if state.contains(pyatspi.STATE_FOCUSABLE) and role not in ('menu', 'menu item', 'menu bar', 'popup menu', 'list item'):
                if not obj.name.strip():
                    fail(f'{where}: a focusable {role} has no name')
                elif obj.name != obj.name.strip():
                    fail(f'{where}: padding spaces in the name "{obj.name}"')
            if where == 'message box' and role == 'label' and not obj.name:
                fail(f'{where}: an unnamed label (an icon?)')
        elif role in ('text', 'entry', 'password text') and text_of(obj):
            fail(f'{where}: a hidden {role} carries "{text_of(obj)}"')


def hidden_texts(window):
    texts = []
    for obj in walk(window):
        if not obj.getState().contains(pyatspi.STATE_SHOWING):
            texts += [obj.name, obj.description, text_of(obj)]
    return ' | '.join(t for t in texts if t)


def report_heard(exercise, events):
    lines = [e.spoken() for e in events if e.type != 'window:activate']
    heard_log.append((exercise, lines))


def announced(events, *parts):
    """An announcement holding every part."""
    return any(e.role == 'notification' and all(p in e.name for p in parts) for e in events)


def heard_on(events, name, *parts):
    """A focus move to the control `name` whose description holds every part,
    or an announcement holding them (said wherever the focus is)."""
    for e in events:
        if called(e.name, name) and (e.type.startswith('focus') or 'focused' in e.type):
            if all(p in e.description for p in parts):
                return True
    return announced(events, *parts)


def expect_heard(r, mark, what, name, *parts):
    try:
        r.wait(what, lambda: heard_on(r.since(mark), name, *parts), limit=10)
    except TimeoutError:
        fail(what + ': not so')


# --- the exercises ------------------------------------------------------------
def main_menu(r):
    menu = r.wait_window(MAIN_MENU)
    r.wait_focus('Exercise 1: Put in the correct suffixes')
    r.shot(r.shots, 'main-menu-start')
    audit(menu, 'main menu')
    r.key('Tab')
    r.wait_focus('Exercise 2: Put in the correct suffixes')
    r.key('shift+Tab')
    r.wait_focus('Exercise 1: Put in the correct suffixes')


def close_exercise(r):
    r.close_exercise()


def suffix_drill(r, drill, title):
    window = r.wait_window(title)
    audit(window, f'exercise {drill} before Start')
    r.alt('s')
    r.wait_focus('Your suffix')
    window = r.frame(title)
    audit(window, f'exercise {drill} running')
    # The stem box and the task can reach the reader a moment apart.
    try:
        stem, task = r.wait('the stem and the task', lambda: (lambda s, t: (s, t) if s and s in t else None)(
            *r.suffix_item(r.frame(title))))
    except TimeoutError:
        stem, task = r.suffix_item(r.frame(title))
    person = named(window, 'Person: ' + task.split('person: ')[-1].split('.')[0]) if drill == 2 else None
    if not stem or stem not in task or 'person: ' not in task:
        fail(f'exercise {drill}: the answer box says "{task}" for the stem "{stem}"')
    if drill == 2 and person is None:
        fail(f'exercise {drill}: no person picture named as the task says ("{task}")')
    r.shot(r.shots, f'exercise{drill}-running')

    # Wrong: a beep and the message, read as an alert; the focus comes back.
    r.type('xyz')
    r.key('Return')
    _, texts = wait_alert(r)
    if not any('Sorry, it\'s wrong' in t for t in texts):
        fail(f'exercise {drill}: the wrong answer was not read ({texts})')
    r.key('Return')
    r.wait_focus('Your suffix')

    # Solution: the expected form in a message box.
    r.alt('u')
    _, texts = wait_alert(r)
    solution = next((t.split('The correct solution is:', 1)[1] for t in texts if 'The correct solution is:' in t), '')
    if not solution:
        fail(f'exercise {drill}: the solution was not read ({texts})')
    r.key('Return')
    r.wait_focus('Your suffix')

    # Right, typed as the learner types it.
    r.enter_right_answer(stem, solution)
    before = r.mark()
    r.key('Return')
    r.wait('the right answer logged', lambda: solution in text_of(named(r.frame(title), 'Right answers')))
    new_stem = r.wait('a new stem', lambda: text_of(named(r.frame(title), 'Verb stem')))
    r.wait('the new item heard', lambda: heard_on(r.since(before), 'Your suffix', new_stem + ', person: '))
    report_heard(f'exercise {drill}, right answer', r.since(before))


def suffix_extended(r, title):
    before = r.mark()
    r.alt('p')
    r.wait_focus('Start')
    expect_heard(r, before, 'Plus: "extended" said when the focus comes to Start', 'Start', 'extended')
    r.alt('s')
    r.wait_focus('Your suffix')
    r.wait('the extended item heard', lambda: heard_on(r.since(before), 'Your suffix', 'Extended variant: '))
    report_heard('exercise 1, extended variant started', r.since(before))


def exercises_1_and_2(r):
    r.open_exercise(1)
    suffix_drill(r, 1, exercise_window(1))
    # Drill 2 inside the window: its number button, by its access key.
    r.open_exercise(2)
    suffix_drill(r, 2, exercise_window(2))
    close_exercise(r)
    # Plus is offered before a run: a fresh window of exercise 2.
    r.open_exercise(2)
    suffix_extended(r, exercise_window(2))
    close_exercise(r)


def picture_task(window):
    scene = named(window, 'Scene picture: press for the main words')
    return scene.description if scene else ''


def type_sentence(r, sentence):
    r.key('ctrl+a', 'BackSpace')
    r.type(sentence)


def exercise_3(r):
    title = exercise_window(3)
    window = r.open_exercise(3)
    r.wait_focus('Start')
    audit(window, 'exercise 3 waiting')
    r.alt('s')
    r.wait_focus('Your sentence')
    window = r.frame(title)
    audit(window, 'exercise 3 running')
    r.shot(r.shots, 'exercise3-running')

    # Wrong, then Next reached by Shift+Tab and back: Enter still acts.
    r.type('Xyz.')
    r.key('shift+Tab')
    r.wait_focus('Next')
    r.key('Tab')
    r.wait_focus('Your sentence')
    r.key('Return')
    _, texts = wait_alert(r)
    if not any('Sorry, it\'s wrong' in t for t in texts):
        fail(f'exercise 3: the wrong answer was not read ({texts})')
    r.key('Return')
    r.wait_focus('Your sentence')

    for accepted in range(6):  # a basic run: six pictures, then the end
        window = r.frame(title)
        scene = picture_task(window)
        hidden_before = hidden_texts(window)
        before = r.mark()
        r.alt('u')
        r.wait_focus('Your sentence')
        line = r.wait('the solution line shown', lambda: find(r.frame(title), lambda o: o.getRoleName() == 'label'
                      and o.getState().contains(pyatspi.STATE_SHOWING) and o.name.endswith('.') and not announcement(o)
                      and o.name in (r.focused().description or '')))
        solution = line.name
        r.wait('the solution heard', lambda: heard_on(r.since(before), 'Your sentence', 'Solution: ' + solution))
        if accepted == 0:
            report_heard('exercise 3, Solution', r.since(before))
            r.shot(r.shots, 'exercise3-solution')
        if solution in hidden_before:
            fail(f'exercise 3: the solution "{solution}" was in the tree before it was asked for')
        type_sentence(r, solution)
        before = r.mark()
        r.key('Return')
        if accepted < 5:
            r.wait('the next picture heard', lambda: any(e.role == 'notification' and e.name != scene
                                                         and 'Person' in e.name for e in r.since(before)))
            window = r.frame(title)
            scene = picture_task(window)
            expect_heard(r, before, f'exercise 3: the new scene "{scene}" heard', 'Your sentence', scene)
            if accepted == 0:
                report_heard('exercise 3, right answer', r.since(before))
        else:
            _, texts = wait_alert(r)
            if not any('accomplished' in t for t in texts):
                fail(f'exercise 3: the end of the run was not read ({texts})')
            report_heard('exercise 3, end of the run', r.since(before))
            r.key('Return')
            r.wait_focus('Restart')
    audit(r.frame(title), 'exercise 3 after the run')
    close_exercise(r)


def exercise_5(r):
    title = exercise_window(5)
    window = r.open_exercise(5)
    audit(window, 'exercise 5 ready')
    r.alt('s')
    r.wait('focus on gap 1', lambda: (lambda f: f if f is not None and f.name.startswith('Gap 1 of 18') else None)(r.focused()))
    audit(r.frame(title), 'exercise 5 running')
    r.shot(r.shots, 'exercise5-running')
    before = r.mark()
    r.key('Return')  # Péter: gap 1 holds its ending already
    r.wait('gap 2 heard', lambda: any(e.name.startswith('Gap 2 of 18') and ('focus' in e.type) for e in r.since(before)))
    report_heard('exercise 5, right answer', r.since(before))

    r.type('xx')
    r.key('Return')
    _, texts = wait_alert(r)
    if not any('Sorry, it\'s wrong' in t for t in texts):
        fail(f'exercise 5: the wrong answer was not read ({texts})')
    r.key('Return')
    gap2 = r.wait('back in gap 2', lambda: (lambda f: f if f is not None and f.name.startswith('Gap 2 of 18') else None)(r.focused()))
    r.alt('u')
    _, texts = wait_alert(r)
    if not any(t.startswith('The correct solution is:-') for t in texts):
        fail(f'exercise 5: the solution was not read ({texts})')
    r.key('Return')
    r.wait('back in gap 2', lambda: r.focused() is not None and r.focused().name.startswith('Gap 2 of 18'))

    # The person box: an arrow on the closed box changes nothing; a pick does.
    r.alt('k')
    r.wait_focus('Person')
    opened = r.mark()
    r.key('Down')
    r.wait('the list open', lambda: any(e.role == 'list item' for e in r.since(opened)))
    r.key('Escape')
    r.wait_focus('Person')
    if text_of(gap2) != 'xx':
        fail(f'exercise 5: an arrow on "Ki?" wiped the typed gap (now "{text_of(gap2)}")')
    before = r.mark()
    r.key('Down')
    r.wait('the list open', lambda: any(e.role == 'list item' for e in r.since(before)))
    picked = r.mark()
    r.key('Down')
    r.wait('én in the list', lambda: any(e.role == 'list item' and e.name == 'én' for e in r.since(picked)))
    r.shot(r.shots, 'exercise5-person-list')
    r.key('Return')
    r.wait_focus('Start')
    expect_heard(r, before, 'exercise 5: the new person said when the focus comes to Start', 'Start', 'Person: én')
    report_heard('exercise 5, person changed', r.since(before))
    audit(r.frame(title), 'exercise 5 after a person change')
    close_exercise(r)


def main():
    binary = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] else ''
    r = reader(binary, shots)
    try:
        r.wait('the program on the accessibility bus', r.app)
        main_menu(r)
        exercises_1_and_2(r)
        exercise_3(r)
        exercise_5(r)
    except (TimeoutError, Crash) as problem:
        window = r.active() if r.app() else None
        focus = r.focused() if window else None
        fail(f'gave up waiting for {problem} (active window: "{window.name if window else None}", '
             f'focus: "{focus.name if focus else None}")')
        for e in r.heard[-15:]:
            print('   ', e.spoken())
        r.shot(r.shots, 'failure')
    finally:
        r.close()
        if failures:
            print('program output:\n' + r.output())
    for exercise, lines in heard_log:
        print(f'-- heard, {exercise}:')
        for line in lines:
            print('   ' + line)
    total = 1
    print(f'atspi: {total - (1 if failures else 0)} passed, {1 if failures else 0} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
