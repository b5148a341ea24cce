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
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from reader import active_window, enter_right_answer, find, keys_for, named, program, text_of, walk  # noqa: E402

LIMIT = 30.0  # seconds for one condition: a loaded machine is slow, not wrong

failures = []
heard_log = []  # what the reader received after right answers, for the report


def fail(message):
    failures.append(message)
    print('FAIL: ' + message, flush=True)


class Heard:
    """One event as the reader received it, read at arrival."""

    def __init__(self, event):
        self.type = event.type
        self.detail1 = event.detail1
        try:
            self.source = event.source
            self.role = event.source.getRoleName()
            self.name = event.source.name or ''
            # Read as the reader reads it, on arrival (a change event carries
            # the object, not the text).
            self.description = event.source.description or ''
        except Exception:  # the object went away (a closed window)
            self.source = None
            self.role = self.name = self.description = ''

    def spoken(self):
        return f'{self.type} [{self.role}] "{self.name}" — "{self.description}"'


class Reader:
    EVENTS = ['focus:', 'object:state-changed:focused', 'object:state-changed:showing',
              'object:property-change:accessible-name', 'window:activate']

    def __init__(self, binary, shots):
        self.heard = []
        self.shots = shots
        for kind in self.EVENTS:
            pyatspi.Registry.registerEventListener(self._on_event, kind)
        self.log = open(os.path.join(os.environ.get('XDG_RUNTIME_DIR', '/tmp'), 'zorvik.log'), 'w')
        self.program = subprocess.Popen([binary], stdout=self.log, stderr=subprocess.STDOUT)

    def _on_event(self, event):
        if event.type.startswith('object:state-changed:focused') and not event.detail1:
            return
        if event.type.startswith('object:state-changed:showing'):
            # Only an announcement appearing is heard; other controls shown are not.
            try:
                if not event.detail1 or event.source.getRoleName() != 'notification':
                    return
            except Exception:
                return
        self.heard.append(Heard(event))

    def close(self):
        if self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()

    # --- waiting ---------------------------------------------------------
    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def wait(self, what, condition, limit=LIMIT):
        deadline = time.monotonic() + limit
        while True:
            self.pump()
            try:
                result = condition()
            except Exception:  # an object of a closing window
                result = None
            if result:
                return result
            if self.program.poll() is not None:
                raise SystemExit(f'the program ended while waiting for {what}')
            if time.monotonic() > deadline:
                raise TimeoutError(what)
            time.sleep(0.02)

    def mark(self):
        self.pump()
        return len(self.heard)

    def since(self, mark):
        self.pump()
        return self.heard[mark:]

    # --- the tree --------------------------------------------------------
    def app(self):
        return program()

    def frame(self, name):
        """The shown, active top-level window of that name."""
        app = self.app()
        for window in app or []:
            state = window.getState()
            if window.name == name and state.contains(pyatspi.STATE_SHOWING) \
                    and state.contains(pyatspi.STATE_ACTIVE):
                return window
        return None

    def active(self):
        return active_window(self.app())

    def focused(self):
        window = self.active()
        return find(window, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED)) if window else None

    def wait_window(self, name):
        """The window shown and active. A window manager now and then leaves
        a new window inactive; the learner would click it, this asks the
        window manager to activate it."""
        try:
            return self.wait(f'window "{name}" active', lambda: self.frame(name), limit=5)
        except TimeoutError:
            # The caption as the window manager has it: padded, or (the main
            # menu's) a single space.
            pattern = '^ $' if name == 'Zorvik: main menu' else \
                '^ *' + ' +'.join(re.escape(word) for word in name.split()) + ' *$'
            subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', pattern, 'windowactivate'], check=False)
            return self.wait(f'window "{name}" active', lambda: self.frame(name))

    def wait_focus(self, name):
        return self.wait(f'focus on "{name}"', lambda: (lambda f: f if f is not None and f.name == name else None)(self.focused()))

    def wait_alert(self):
        """The message box now open: its title and its text."""
        def alert():
            window = self.active()
            if window is not None and window.getRoleName() == 'alert':
                return window
            return None
        box = self.wait('a message box', alert)
        audit(box, 'message box')
        texts = [o.name for o in walk(box) if o.getRoleName() == 'label' and o.name]
        return box.name, texts

    # --- the keyboard ----------------------------------------------------
    def key(self, *keys):
        subprocess.run(['xdotool', 'key', '--delay', '30', *keys], check=True)

    def type(self, text):
        subprocess.run(['xdotool', 'type', '--delay', '20', '--', keys_for(text)], check=True)

    def shot(self, name):
        if self.shots:
            subprocess.run(['import', '-window', 'root', os.path.join(self.shots, name + '.png')], check=False)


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
        if e.name == name and (e.type.startswith('focus') or 'focused' in e.type):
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
    menu = r.wait_window('Zorvik: main menu')
    r.wait_focus('Exercise 1: Put in the correct suffixes')
    r.shot('main-menu-start')
    audit(menu, 'main menu')
    r.key('Tab')
    r.wait_focus('Exercise 2: Put in the correct suffixes')
    r.key('shift+Tab')
    r.wait_focus('Exercise 1: Put in the correct suffixes')


def close_exercise(r, title):
    """Clos&e, by keys: where Example shares Alt+E, the key moves between
    the two and Enter presses the one focused."""
    for _ in range(3):
        r.key('alt+e')
        try:
            r.wait('the main menu or Close focused', lambda: r.frame('Zorvik: main menu')
                   or (r.focused() is not None and r.focused().name in ('Close', 'Example') and r.focused()))
        except TimeoutError:
            continue
        if r.frame('Zorvik: main menu'):
            break
        if r.focused().name == 'Close':
            r.key('Return')
            break
    r.wait_window('Zorvik: main menu')


def suffix_item(r, window):
    stem = text_of(named(window, 'Verb stem'))
    answer = named(window, 'Your suffix')
    return stem, answer.description


def suffix_drill(r, drill, title):
    window = r.wait_window(title)
    audit(window, f'exercise {drill} before Start')
    r.key('alt+s')
    r.wait_focus('Your suffix')
    window = r.frame(title)
    audit(window, f'exercise {drill} running')
    # The stem box and the task can reach the reader a moment apart.
    try:
        stem, task = r.wait('the stem and the task', lambda: (lambda s, t: (s, t) if s and s in t else None)(
            *suffix_item(r, r.frame(title))))
    except TimeoutError:
        stem, task = suffix_item(r, r.frame(title))
    person = named(window, 'Person: ' + task.split('person: ')[-1]) if drill == 2 else None
    if not stem or stem not in task or 'person: ' not in task:
        fail(f'exercise {drill}: the answer box says "{task}" for the stem "{stem}"')
    if drill == 2 and person is None:
        fail(f'exercise {drill}: no person picture named as the task says ("{task}")')
    r.shot(f'exercise{drill}-running')

    # Wrong: a beep and the message, read as an alert; the focus comes back.
    r.type('xyz')
    r.key('Return')
    _, texts = r.wait_alert()
    if not any('Sorry, it\'s wrong' in t for t in texts):
        fail(f'exercise {drill}: the wrong answer was not read ({texts})')
    r.key('Return')
    r.wait_focus('Your suffix')

    # Solution: the expected form in a message box.
    r.key('alt+u')
    _, texts = r.wait_alert()
    solution = next((t.split('The correct solution is:', 1)[1] for t in texts if 'The correct solution is:' in t), '')
    if not solution:
        fail(f'exercise {drill}: the solution was not read ({texts})')
    r.key('Return')
    r.wait_focus('Your suffix')

    # Right, typed as the learner types it.
    enter_right_answer(r, stem, solution)
    before = r.mark()
    r.key('Return')
    r.wait('the right answer logged', lambda: solution in text_of(named(r.frame(title), 'Right answers')))
    new_stem = r.wait('a new stem', lambda: text_of(named(r.frame(title), 'Verb stem')))
    r.wait('the new item heard', lambda: heard_on(r.since(before), 'Your suffix', new_stem + ', person: '))
    report_heard(f'exercise {drill}, right answer', r.since(before))


def suffix_extended(r, title):
    before = r.mark()
    r.key('alt+p')
    r.wait_focus('Start')
    expect_heard(r, before, 'Plus: "extended" said when the focus comes to Start', 'Start', 'extended')
    r.key('alt+s')
    r.wait_focus('Your suffix')
    r.wait('the extended item heard', lambda: heard_on(r.since(before), 'Your suffix', 'Extended variant: '))
    report_heard('exercise 1, extended variant started', r.since(before))


def exercises_1_and_2(r):
    title1 = 'Zorvik! --- 5. lecke: 1.'
    r.key('alt+1')
    suffix_drill(r, 1, title1)
    # Drill 2 inside the window: its number button, by its access key.
    r.key('alt+2')
    title2 = 'Zorvik! --- 5. lecke: 2.'
    suffix_drill(r, 2, title2)
    close_exercise(r, title2)
    # Plus is offered before a run: a fresh window of exercise 2.
    r.key('alt+2')
    r.wait_window(title2)
    suffix_extended(r, title2)
    close_exercise(r, title2)


def picture_task(window):
    scene = named(window, 'Scene picture: press for the main words')
    return scene.description if scene else ''


def type_sentence(r, sentence):
    r.key('ctrl+a', 'BackSpace')
    r.type(sentence)


def exercise_3(r):
    title = 'Zorvik! --- 5. lecke: 3.'
    r.key('alt+3')
    window = r.wait_window(title)
    r.wait_focus('Start')
    audit(window, 'exercise 3 waiting')
    r.key('alt+s')
    r.wait_focus('Your sentence')
    window = r.frame(title)
    audit(window, 'exercise 3 running')
    r.shot('exercise3-running')

    # Wrong, then Next reached by Shift+Tab and back: Enter still acts.
    r.type('Xyz.')
    r.key('shift+Tab')
    r.wait_focus('Next')
    r.key('Tab')
    r.wait_focus('Your sentence')
    r.key('Return')
    _, texts = r.wait_alert()
    if not any('Sorry, it\'s wrong' in t for t in texts):
        fail(f'exercise 3: the wrong answer was not read ({texts})')
    r.key('Return')
    r.wait_focus('Your sentence')

    for accepted in range(6):  # a basic run: six pictures, then the end
        window = r.frame(title)
        scene = picture_task(window)
        hidden_before = hidden_texts(window)
        before = r.mark()
        r.key('alt+u')
        r.wait_focus('Your sentence')
        line = r.wait('the solution line shown', lambda: find(r.frame(title), lambda o: o.getRoleName() == 'label'
                      and o.getState().contains(pyatspi.STATE_SHOWING) and o.name.endswith('.')
                      and o.name in (r.focused().description or '')))
        solution = line.name
        r.wait('the solution heard', lambda: heard_on(r.since(before), 'Your sentence', 'Solution: ' + solution))
        if accepted == 0:
            report_heard('exercise 3, Solution', r.since(before))
            r.shot('exercise3-solution')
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
            _, texts = r.wait_alert()
            if not any('accomplished' in t for t in texts):
                fail(f'exercise 3: the end of the run was not read ({texts})')
            report_heard('exercise 3, end of the run', r.since(before))
            r.key('Return')
            r.wait_focus('Restart')
    audit(r.frame(title), 'exercise 3 after the run')
    close_exercise(r, title)


def exercise_5(r):
    title = 'Zorvik! --- 5. lecke: 5.'
    r.key('alt+5')
    window = r.wait_window(title)
    audit(window, 'exercise 5 ready')
    r.key('alt+s')
    r.wait('focus on gap 1', lambda: (lambda f: f if f is not None and f.name.startswith('Gap 1 of 18') else None)(r.focused()))
    audit(r.frame(title), 'exercise 5 running')
    r.shot('exercise5-running')
    before = r.mark()
    r.key('Return')  # Péter: gap 1 holds its ending already
    r.wait('gap 2 heard', lambda: any(e.name.startswith('Gap 2 of 18') and ('focus' in e.type) for e in r.since(before)))
    report_heard('exercise 5, right answer', r.since(before))

    r.type('xx')
    r.key('Return')
    _, texts = r.wait_alert()
    if not any('Sorry, it\'s wrong' in t for t in texts):
        fail(f'exercise 5: the wrong answer was not read ({texts})')
    r.key('Return')
    gap2 = r.wait('back in gap 2', lambda: (lambda f: f if f is not None and f.name.startswith('Gap 2 of 18') else None)(r.focused()))
    r.key('alt+u')
    _, texts = r.wait_alert()
    if not any(t.startswith('The correct solution is:-') for t in texts):
        fail(f'exercise 5: the solution was not read ({texts})')
    r.key('Return')
    r.wait('back in gap 2', lambda: r.focused() is not None and r.focused().name.startswith('Gap 2 of 18'))

    # The person box: an arrow on the closed box changes nothing; a pick does.
    r.key('alt+k')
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
    r.shot('exercise5-person-list')
    r.key('Return')
    r.wait_focus('Start')
    expect_heard(r, before, 'exercise 5: the new person said when the focus comes to Start', 'Start', 'Person: én')
    report_heard('exercise 5, person changed', r.since(before))
    audit(r.frame(title), 'exercise 5 after a person change')
    close_exercise(r, title)


def main():
    binary = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] else ''
    r = Reader(binary, shots)
    try:
        r.wait('the program on the accessibility bus', r.app)
        main_menu(r)
        exercises_1_and_2(r)
        exercise_3(r)
        exercise_5(r)
    except (TimeoutError, SystemExit) as problem:
        window = r.active()
        focus = r.focused()
        fail(f'gave up waiting for {problem} (active window: "{window.name if window else None}", '
             f'focus: "{focus.name if focus else None}")')
        for e in r.heard[-15:]:
            print('   ', e.spoken())
        r.shot('failure')
    finally:
        r.close()
        if failures:
            r.log.close()
            with open(r.log.name) as log:
                print('program output:\n' + log.read()[-3000:])
    for exercise, lines in heard_log:
        print(f'-- heard, {exercise}:')
        for line in lines:
            print('   ' + line)
    total = 1
    print(f'atspi: {total - (1 if failures else 0)} passed, {1 if failures else 0} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
