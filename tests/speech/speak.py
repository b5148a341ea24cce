#!/usr/bin/python3
"""The program reads a right answer aloud at once: exercise 1 is opened from
the main menu and started, the Solution read (as a screen reader reads the
message box) and the answer typed; then reading aloud is switched on from the
Options menu (Alt+O, R) and Enter pressed straight after. Speech Dispatcher
is already running (run.sh). What the sink's monitor records after that
Enter must hold at least 0.3 s of sound (the item is drawn at random, and the
shortest phrases, "ti ültök" and "mi ülünk", hold about 0.48 s; a click or a
phrase cut off at its start holds less), and the sound must begin within
1 s of the Enter, counted in samples of the recording.
Run by run.sh, inside the session it builds; the driving is
tests/support/session.py's.
    speak.py <zorvik> <recording>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import measure  # noqa: E402
from session import MAIN_MENU, Crash, Session, exercise_window, named, text_of  # noqa: E402

TITLE = exercise_window(1)


def right_answer(r, recording_path):
    """The Solution read, the right answer typed and Enter pressed: the
    solution and what was recorded after that Enter, or a failure."""
    r.wait('the program on the accessibility bus', r.app)
    r.wait_window(MAIN_MENU)
    r.open_exercise(1)
    r.alt('s')
    r.wait_focus('Your suffix')
    stem, _ = r.wait('the stem', lambda: (lambda s, t: (s, t) if s and s in t else None)(
        *r.suffix_item(r.frame(TITLE))))

    r.alt('u')
    _, texts = r.wait_alert()
    solution = next((t.split('The correct solution is:', 1)[1] for t in texts if 'The correct solution is:' in t), '')
    if not solution:
        return None, f'the solution was not read ({texts})'
    r.key('Return')
    r.wait_focus('Your suffix')
    r.enter_right_answer(stem, solution)

    # Nothing has been said: reading aloud was off. Switched on, and the
    # answer given at once; the recording's position at that moment is where
    # the count starts (parec records with little latency, see run.sh).
    r.alt('o')
    r.key('r')
    r.wait_focus('Your suffix')
    after = measure.Recording(recording_path, os.path.getsize(recording_path))
    r.key('Return')
    r.wait('the right answer logged', lambda: solution in text_of(named(r.frame(TITLE), 'Right answers')))
    try:
        r.wait('0.3 s of speech after the right answer', lambda: after.read().sound() >= 0.3, limit=120)
        r.wait('the phrase to end', lambda: after.read().quiet_for() >= 0.3)
    except TimeoutError as problem:
        return None, f'gave up waiting for {problem}; recorded {after.report()}'
    if after.onset() is None or after.onset() > 1.0:
        return None, f'the phrase began {after.onset()} s after the answer, not within 1 s; {after.report()}'
    return solution, f'began {after.onset():.2f} s after the Enter; {after.report()}'


def main():
    r = Session(sys.argv[1], os.path.join(os.environ.get('XDG_RUNTIME_DIR', '/tmp'), 'zorvik.log'))
    r.start()
    solution, report = None, ''
    try:
        solution, report = right_answer(r, sys.argv[2])
    except (TimeoutError, Crash) as problem:
        report = f'gave up waiting for {problem}'
    finally:
        r.close()
    if solution is None:
        print(f'FAIL: {report}')
        print('program output:\n' + r.output())
        return 1
    print(f'heard after the right answer "{solution}": {report}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
