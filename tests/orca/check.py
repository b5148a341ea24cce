#!/usr/bin/python3
"""The program as Orca speaks and brailles it: drives exercises 1, 3 and 5
from the keyboard with a person's timing and asserts on the lines Orca's
debug log says it spoke (`SPEECH OUTPUT: '...'`) and wrote to the braille
display (`BRAILLE LINE:  '...'`: Orca writes them with braille on even
without a device).

Started by run.sh, with Orca already starting on a private session:
    check.py <zorvik binary> <Orca's debug log> <Orca's pid> [folder to keep the transcript]

The driver reads the program's state through AT-SPI (the stem shown, the
solution, the scene) only to know what Orca ought to say; every assertion is
on Orca's speech and braille. Every wait is on a condition with a generous
limit.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import pyatspi  # noqa: E402
from session import (PERSONS, STAMP, Crash, OrcaSession, SpeechDispatcherLog, announcement,  # noqa: E402
                     exercise_window, find, has_word, named, showing, text_of, walk, words)

# What must hold, each checked on what Orca spoke and brailled.
ASSERTIONS = [
    ('ex1-wrong', 'exercise 1: a wrong answer is read (the message box) and, back in the box, the typed text'),
    ('ex1-solution', 'exercise 1: the Solution is read (the message box with the expected form)'),
    ('ex1-accent-slip', 'exercise 1: an accent slip is read with the wrong-answer message and the line saying where '
                        'to look, once'),
    ('ex1-solution-attempt', 'exercise 1: Solution after the slip is read with the right form, the attempt and the '
                             'slip in words, once'),
    ('ex1-new-item', 'exercise 1: after a right answer the new item is announced (new stem and person)'),
    ('ex1-read-aloud', 'exercise 1: reading aloud on, a right answer\'s Hungarian phrase (the program\'s own '
                       'Speech Dispatcher client) and then Orca\'s announcement of the new item both go to the voice'),
    ('ex3-solution', 'exercise 3: the Solution sentence is read when asked for'),
    ('ex3-next-scene', 'exercise 3: after a right sentence the next scene is announced'),
    ('ex5-gap-context', 'exercise 5: a gap reached is read with its sentence context and the person'),
    ('ex5-ki-once', 'exercise 5: Alt+K says the person box once, not "Ki?" again and again'),
    ('ex5-list-opens', 'exercise 5: the first Down on "Ki?" opens the list on a person, and says it'),
    ('ex5-person-change', 'exercise 5: the person moved to in the list is said, and the one picked is announced'),
    ('plus-variant', 'exercise 1 again: Plus (Alt+P) hands the focus to Start, which says it starts the extended variant'),
    ('window-name', 'an exercise window is said as "Zorvik, lesson 5, exercise N", never with its caption\'s dashes'),
    ('braille-task', 'braille: the task (stem and person; the gap\'s sentence and person) is on the line of the box'),
    ('braille-message', 'braille: each message box shows its message'),
    ('braille-solution', 'braille: the Solution is shown (the message box; the line announced under the box)'),
    ('braille-detail', 'braille: a message box shows the line under its message (the accent slip; the attempt '
                       'beside the Solution)'),
    ('braille-no-empty', 'braille: no announcement flashes an empty line'),
    ('stem-change', 'exercise 1: an item whose stem changes says so with the item, and only such an item'),
    ('alt2-drill', 'exercise 1: Alt+2 in the window says that exercise 2 is now on'),
    ('ex3-example', 'exercise 3: Example says the example sentence and its scene'),
    ('two-messages', 'exercise 3: two message boxes in a row (capital letter, full stop) are both read'),
    ('ex5-prefilled', 'exercise 5: gap 1 says why it holds "ik"'),
    ('ex5-right-count', 'exercise 5: a right gap is confirmed with the count of gaps left'),
    ('ex5-solution-words', 'exercise 5: the Solution of a gap is said in words (the ending and its word)'),
    ('ex5-solved-word', 'exercise 5: a solved gap reads as its word in the next gap\'s sentence'),
    ('ex5-empty', 'exercise 5: a gap that stays empty for the person says so'),
    ('ex5-joined', 'exercise 5: a joined gap says that the word before it changes, and its Solution is the whole word'),
    ('whole-words', 'no stem, answer or typed text is read cut short'),
    ('language-hu', "Hungarian text is read with language='hu', and no text with another language"),
    ('no-errors', 'no ERROR line and no traceback in Orca\'s log while the program runs (braille on)'),
]

LIMIT = 60.0  # seconds for one condition: a loaded machine is slow, not wrong

results = {}      # assertion id -> list of (ok, detail)
transcript = []   # (step, [Said])
known_words = set()  # Hungarian words the program showed or we typed


def check(aid, ok, detail):
    results.setdefault(aid, []).append((ok, detail))
    print(f"  {'ok' if ok else 'NOT'} [{aid}] {detail}", flush=True)


def record(step, said, braille=()):
    transcript.append((step, said, braille))
    print(f'-- {step}: Orca said', flush=True)
    for s in said:
        print(f'     {s}', flush=True)
    for line in braille:
        print(f'     braille: {line!r}', flush=True)


def steps(r, step, mark):
    record(step, r.log.since(mark), r.log.braille_since(mark))


def check_brailled(r, aid, mark, pattern, what):
    line = r.brailled(mark, pattern)
    check(aid, line is not None, f'{what}: ' + (repr(line) if line is not None
                                                 else f'not brailled ({r.log.braille_since(mark)[-6:]})'))


def cut_short(said, whole):
    """Phrases holding a word of `whole` without its last letter (a stem or
    an answer read short, as 'beszé' for 'beszél')."""
    whole = {w for w in whole if len(w) >= 3}
    short = {w[:-1] for w in whole} - whole
    return [s.text for s in said if any(t in short for t in words(s.text))]


# --- the steps ----------------------------------------------------------------
def main_menu(r):
    mark = r.program_mark
    r.must_hear(mark, r'^Exercise 1: Put in the correct suffixes')
    r.heard(mark, r'^Verbs: ', limit=10)  # the button's description, said after it
    record('main menu', r.log.since(mark))


def close_exercise(r):
    r.close_exercise()


def open_exercise(r, number, first_heard=r'^Start push button'):
    """Alt+number from the main menu; the window, once Orca has said what
    comes first there."""
    mark = r.log.mark()
    window = r.session.open_exercise(number)
    r.must_hear(mark, first_heard)
    # Orca says the window as it opens, or goes straight to the focus when
    # the two come together; the braille line always shows it.
    check_brailled(r, 'window-name', mark, re.escape(exercise_window(number)) + ' frame',
                   f'exercise {number}, the window')
    steps(r, f'exercise {number}: opened (Alt+{number})', mark)
    return window


def exercise_1(r):
    open_exercise(r, 1)

    mark = r.log.mark()
    r.alt('s')
    r.wait_focus('Your suffix')
    stem = r.wait('the stem', lambda: text_of(named(r.active(), 'Verb stem')))
    known_words.add(stem)
    r.must_hear(mark, r'^Your suffix')
    r.heard(mark, re.escape(stem[:-1]))  # the task (stem and person), said after the box
    check_brailled(r, 'braille-task', mark, r'Your suffix\. ' + re.escape(stem) + r', person: \w+', 'exercise 1, the item')
    stem_change(r, mark, stem)
    steps(r, 'exercise 1: Start (Alt+S)', mark)

    # Wrong: the message box read, dismissed, the typed text read back. The
    # box is emptied first, as it holds the "ik" of a lak item.
    mark = r.log.mark()
    r.key('ctrl+a', 'BackSpace')
    r.type('xyz')
    known_words.add('xyz')
    r.key('Return')
    message = r.heard(mark, r"Sorry, it's wrong")
    check('ex1-wrong', message is not None, f'the wrong-answer message: {message.text if message else "not said"}')
    check_brailled(r, 'braille-message', mark, r"Sorry, it's wrong.* alert", 'exercise 1, the wrong answer')
    back = r.log.mark()
    r.key('Return')
    r.wait_focus('Your suffix')
    r.must_hear(back, r'^Your suffix')
    typed = r.heard(back, r'(?<![\w])xyz(?![\w])', limit=10)
    check('ex1-wrong', typed is not None, 'back in the box, the typed "xyz" is read'
          + ('' if typed else f" (said: {[s.text for s in r.log.since(back)]})"))
    check('whole-words', typed is not None, 'exercise 1: the typed "xyz" read whole')
    record('exercise 1: wrong answer "xyz", Enter, message dismissed', r.log.since(mark))

    # Solution: a message box with the expected form.
    mark = r.log.mark()
    r.alt('u')
    said = r.heard(mark, r'The correct solution is:')
    solution = solution_in(said.text, 'The correct solution is:') if said else ''
    if not solution:  # the driver still needs it: read it from the box
        box = r.wait('the solution box', lambda: r.active() if r.active().getRoleName() == 'alert' else None)
        label = find(box, lambda o: 'The correct solution is:' in o.name)
        solution = label.name.split('The correct solution is:', 1)[1].strip() if label else ''
    check('ex1-solution', said is not None and bool(solution) and has_word(said.text, solution),
          f'the Solution: {said.text if said else "not said"}')
    check_brailled(r, 'braille-solution', mark, r'The correct solution is:' + re.escape(solution),
                   'exercise 1, the Solution')
    known_words.add(solution)
    back = r.log.mark()
    r.key('Return')
    r.wait_focus('Your suffix')
    r.must_hear(back, r'^Your suffix')
    r.heard(back, re.escape(stem[:-1]), limit=10)  # the task, said after the box
    record('exercise 1: Solution (Alt+U), message dismissed', r.log.since(mark))

    accent_slip(r, stem, solution)

    # Right: the suffix typed after the stem, or the whole form when the
    # stem itself changes; reading aloud switched on first.
    task = named(r.active(), 'Your suffix').description or ''
    person = task.split('person:', 1)[1].strip().split('.')[0] if 'person:' in task else ''
    read_aloud_on(r)
    mark = r.log.mark()
    answer = r.enter_right_answer(stem, solution)
    typed_mark = r.log.mark()
    queued_mark = r.speechd.mark()
    r.key('Return')
    r.wait('the right answer logged', lambda: solution in text_of(named(r.active(), 'Right answers')))
    new_stem = r.wait('a new stem', lambda: text_of(named(r.active(), 'Verb stem')))
    known_words.add(new_stem)
    task = named(r.active(), 'Your suffix').description or ''
    new_person = task.split('person:', 1)[1].strip().split('.')[0] if 'person:' in task else ''
    announced = r.heard(typed_mark, r'(?<![\wÀ-ž])' + re.escape(new_stem) + r'(?![\wÀ-ž])'
                        + (r'.*(?<![\wÀ-ž])' + re.escape(new_person) + r'(?![\wÀ-ž])' if new_person else ''))
    check('ex1-new-item', announced is not None,
          f'the new item "{new_stem}", person "{new_person}": ' + (announced.text if announced else 'not said'))
    stem_change(r, typed_mark, new_stem)
    read_aloud_heard(r, queued_mark, f'{person} {solution}', new_stem, new_person)
    steps(r, f'exercise 1: right answer "{answer}" ({solution}), Enter', mark)

    # The other drill in the same window: told, as the focus stays.
    mark = r.log.mark()
    r.alt('2')
    r.wait_window(exercise_window(2))
    said = r.heard(mark, r'Exercise 2: Put in the correct suffixes')
    check('alt2-drill', said is not None, 'Alt+2: ' + (said.text if said else 'nothing said'))
    steps(r, 'exercise 1: Alt+2', mark)
    close_exercise(r)


# The accent a learner leaves off, and the one put on a bare vowel instead.
BARE = {'á': 'a', 'é': 'e', 'í': 'i', 'ó': 'o', 'ö': 'o', 'ő': 'o', 'ú': 'u', 'ü': 'u', 'ű': 'u'}
ACUTE = {'a': 'á', 'e': 'é', 'i': 'í', 'o': 'ó', 'u': 'ú'}
ACCENT_NAMES = {'á': 'acute', 'é': 'acute', 'í': 'acute', 'ó': 'acute', 'ú': 'acute',
                'ö': 'two dots', 'ü': 'two dots', 'ő': 'double acute', 'ű': 'double acute'}


def letter_in_words(letter):
    """A letter as the program names it for a listener: "ö with two dots"."""
    return f'{letter} with {ACCENT_NAMES[letter]}' if letter in ACCENT_NAMES else letter


def ordinal(n):
    return f'{n}' + ('th' if 11 <= n % 100 <= 13 else {1: 'st', 2: 'nd', 3: 'rd'}.get(n % 10, 'th'))


def solution_in(said, before):
    """The right form a Solution box is read with: the word after its message
    (the box's detail, read with it, follows after a full stop)."""
    rest = said.split(before, 1)[1].strip()
    return re.split(r'\.?\s', rest + ' ', maxsplit=1)[0].rstrip('.')


def dismiss_box(r):
    """The message box dismissed with Enter: the focus, and Orca, back on the
    suffix box."""
    r.wait('the message box', lambda: (lambda w: w is not None and w.getRoleName() == 'alert')(r.active()))
    back = r.log.mark()
    r.key('Return')
    r.wait_focus('Your suffix')
    r.must_hear(back, r'^Your suffix')


def accent_slip(r, stem, solution):
    """The right form typed with one vowel's accent wrong (an accented vowel
    of the typed part written bare, as "ültok" for "ültök"; where the typed
    part has none, its first vowel given an acute): the wrong-answer box is
    read and brailled with the line saying where to look, and Solution then
    with the right form, the attempt and the slip in words, each once."""
    typed_from = len(stem) if solution.startswith(stem) else 0
    typed = solution[typed_from:]
    at = next((i for i, c in enumerate(typed) if c in BARE), None)
    if at is None:
        at = next((i for i, c in enumerate(typed) if c in ACUTE), None)
    if at is None:
        check('ex1-accent-slip', False, f'"{solution}": no vowel in the typed part "{typed}" to slip on')
        return
    right_letter = typed[at]
    slip_letter = BARE.get(right_letter) or ACUTE[right_letter]
    attempt = solution[:typed_from] + typed[:at] + slip_letter + typed[at + 1:]
    vowel = sum(1 for c in typed[:at + 1] if c in BARE or c in ACUTE)
    known_words.add(attempt)

    mark = r.log.mark()
    r.enter_right_answer(stem, attempt)
    r.key('Return')
    # The whole form typed with the stem box emptied is told as one word.
    part = ' of the ending' if typed_from > 0 else ''
    line = f'Only an accent is wrong: look again at the {ordinal(vowel)} vowel{part}.'
    wrong = "Sorry, it's wrong. Try again. Pay attention to the spelling too."
    said = r.heard(mark, re.escape(wrong) + r'\s+' + re.escape(line))
    told = [s.text for s in r.log.since(mark) if 'Only an accent is wrong' in s.text]
    check('ex1-accent-slip', said is not None and len(told) == 1,
          f'"{attempt}" for "{solution}": ' + (said.text if said else 'the line not said with the message')
          + (f'; said {len(told)} times' if len(told) != 1 else ''))
    check_brailled(r, 'braille-detail', mark, re.escape(wrong + ' ' + line) + ' alert',
                   'exercise 1, the accent slip under the wrong-answer message')
    dismiss_box(r)
    steps(r, f'exercise 1: accent slip "{attempt}" for "{solution}", Enter, message dismissed', mark)

    mark = r.log.mark()
    r.alt('u')
    in_words = (f'You wrote {attempt}: {letter_in_words(right_letter)}, not {letter_in_words(slip_letter)}, '
                f'in the {ordinal(at + 1)} letter{part}.')
    name = f'The correct solution is:{solution}. Right form: {solution}. Your answer: {attempt}. {in_words}'
    said = r.heard(mark, re.escape(name))
    told = [s.text for s in r.log.since(mark) if 'You wrote' in s.text]
    check('ex1-solution-attempt', said is not None and len(told) == 1,
          (said.text if said else f'not said as "{name}"') + (f'; "You wrote" said {len(told)} times' if len(told) != 1 else ''))
    check_brailled(r, 'braille-detail', mark, re.escape(name) + ' alert',
                   'exercise 1, the attempt beside the Solution')
    dismiss_box(r)
    steps(r, 'exercise 1: Solution (Alt+U) after the slip, message dismissed', mark)


def read_aloud_on(r):
    """Options, Read aloud in Hungarian (Alt+O, R), as a learner switches it
    on: the menu opens, R picks the item, the focus comes back to the answer
    box, and the program connects to Speech Dispatcher with its own client."""
    mark = r.log.mark()
    r.alt('o')
    r.brailled(mark, r'\bOptions\b', limit=10)  # the menu open, as Orca brailles it
    r.key('r')
    r.wait_focus('Your suffix')
    r.wait('the program\'s reading aloud connected to Speech Dispatcher',
           lambda: any(c.endswith(':zorvik:readaloud') for c in r.speechd.client_names()))
    steps(r, 'exercise 1: reading aloud on (Alt+O, R)', mark)


def read_aloud_heard(r, mark, phrase, new_stem, new_person):
    """After a right answer with reading aloud on, the learner hears both: the
    program's own client queues the Hungarian phrase at MESSAGE priority (2),
    Orca its announcement of the new item at the same, and each goes on to
    the voice in turn (neither cancelled: at that priority Speech Dispatcher
    speaks them first come, first served). The phrase comes first: the
    program hands it over at once, Orca hears of the new item later. Waits
    until Orca's announcement has gone to the voice, as a learner waits to
    hear it (a key pressed earlier makes Orca drop what it has not said).
    Printed: the messages queued since the Enter."""
    def ours():
        return next((q for q in r.speechd.since(mark)
                     if q.client.endswith(':zorvik:readaloud') and q.words() == phrase), None)

    def orcas():
        return next((q for q in r.speechd.since(mark) if ':orca:' in q.client.lower()
                     and has_word(q.words(), new_stem) and (not new_person or has_word(q.words(), new_person))), None)

    found = {}
    for what, message in ((f'the program to queue |{phrase}|', ours), ('Orca to queue the new item', orcas)):
        try:
            queued = r.wait(what, message)
            found[queued] = r.wait(f'|{queued.words()}| sent on to the voice', lambda: r.speechd.sent_on(queued))
        except TimeoutError:
            pass
    print('-- Speech Dispatcher took, after the Enter (sent on to the voice at line N of its log):', flush=True)
    for q in r.speechd.since(mark)[:12]:
        sent = r.speechd.sent_on(q)
        print(f'     {q}' + (f', sent at {sent}' if sent else ', not sent'), flush=True)
    program, orca = ours(), orcas()
    sent = [found.get(program), found.get(orca)]
    check('ex1-read-aloud', all(sent) and program.priority == orca.priority == 2 and sent[0] < sent[1],
          f'the phrase |{phrase}|: ' + (f'queued by the program at priority {program.priority}, '
                                        + ('sent to the voice' if sent[0] else 'never sent to the voice')
                                        if program else 'not queued by the program')
          + '; Orca\'s announcement: ' + (f'queued at priority {orca.priority}, '
                                          + ('sent to the voice' if sent[1] else 'never sent to the voice')
                                          if orca else 'not queued')
          + ('; the phrase first' if all(sent) and sent[0] < sent[1] else
             '; the announcement first' if all(sent) else ''))


def stem_change(r, mark, stem):
    """The item's reading says the stem changes exactly when the stem box
    can be edited."""
    box = named(r.active(), 'Verb stem')
    changes = box is not None and not box.getState().contains(pyatspi.STATE_READ_ONLY)
    said = r.heard(mark, r'The stem changes', limit=10 if changes else 0.5)
    check('stem-change', (said is not None) == changes,
          f'"{stem}": the stem ' + ('changes' if changes else 'stays') + ', and the item '
          + ('says so' if said else 'does not say so'))


def scene_of(window):
    scene = named(window, 'Scene picture: press for the main words')
    return scene.description if scene else ''


def exercise_3(r):
    open_exercise(r, 3)

    # Example, which shares Alt+E with Close: the key moves between the two.
    mark = r.log.mark()
    r.alt('e')
    r.wait('Example or Close focused', lambda: r.focused_name() in ('Example', 'Close'))
    if r.focused_name() == 'Close':
        r.alt('e')
        r.wait_focus('Example')
    r.key('Return')
    said = r.heard(mark, r'^Example: \S.*\. \S')
    check('ex3-example', said is not None, 'Example: ' + (said.text if said else 'nothing said of the example'))
    steps(r, 'exercise 3: Example (Alt+E, Enter)', mark)

    mark = r.log.mark()
    r.alt('s')
    r.wait_focus('Your sentence')
    r.must_hear(mark, r'^Your sentence')
    scene = r.wait('the scene', lambda: scene_of(r.active()))
    record('exercise 3: Start (Alt+S)', r.log.since(mark))

    mark = r.log.mark()
    shown_before = {o.name for o in walk(r.active()) if o.getRoleName() == 'label' and showing(o)}
    r.alt('u')
    line = r.wait('the solution line shown', lambda: find(
        r.active(), lambda o: o.getRoleName() == 'label' and showing(o) and o.name.endswith('.')
        and o.name not in shown_before and not announcement(o)))
    solution = line.name
    known_words.update(words(solution))
    said = r.heard(mark, re.escape(solution.rstrip('.')))
    check('ex3-solution', said is not None, f'the Solution "{solution}": ' + (said.text if said else 'not said'))
    check_brailled(r, 'braille-solution', mark, r'^Solution: ' + re.escape(solution), 'exercise 3, the Solution line')
    steps(r, 'exercise 3: Solution (Alt+U)', mark)

    # The sentence without its capital and full stop: two message boxes in a
    # row, each read and brailled, then the sentence judged right.
    mark = r.log.mark()
    r.key('ctrl+a', 'BackSpace')
    r.type(solution[0].lower() + solution[1:].rstrip('.'))
    typed_mark = r.log.mark()
    r.key('Return')
    for message in ('Attention to capital letters!', "Don't forget to use a full stop at the end of the sentence."):
        at = r.log.mark()
        said = r.heard(at, re.escape(message))
        check('two-messages', said is not None, f'"{message}": ' + (said.text if said else 'not said'))
        check_brailled(r, 'braille-message', at, re.escape(message) + ' alert', f'exercise 3, "{message}"')
        r.wait('the message box', lambda: (lambda w: w is not None and w.getRoleName() == 'alert')(r.active()))
        r.key('Return')
    new_scene = r.wait('the next scene', lambda: (lambda s: s if s and s != scene else None)(scene_of(r.active())))
    # The scene as the picture's description gives it: its words in order.
    parts = [w for w in words(new_scene) if len(w) > 1]
    pattern = r'.*'.join(re.escape(w) for w in parts[:6])
    said = r.heard(typed_mark, pattern)
    check('ex3-next-scene', said is not None, f'the next scene "{new_scene}": ' + (said.text if said else 'not said'))
    check_brailled(r, 'braille-task', typed_mark, pattern, 'exercise 3, the next scene')
    steps(r, 'exercise 3: the sentence typed without capital and full stop, Enter, two messages', mark)
    close_exercise(r)


def exercise_5(r):
    open_exercise(r, 5, re.escape(exercise_window(5)))

    window = r.active()
    person_label = find(window, lambda o: o.getRoleName() == 'label' and o.name in PERSONS and showing(o))
    person = person_label.name if person_label else 'Péter'
    # The text's own words, the context a gap is read with.
    text_words = set()
    for o in walk(window):
        if o.getRoleName() == 'label' and showing(o):
            text_words.update(w for w in words(o.name) if len(w) >= 3)
        elif o.getRoleName() == 'text' and not o.name.startswith('Gap '):
            text_words.update(w for w in words(text_of(o)) if len(w) >= 3)
    text_words -= {'Word', 'gap', 'full', 'stop', 'comma', 'Person', 'Start', 'Solution', 'Close', 'Next',
                   'Char', 'Put', 'the', 'right', 'suffixes', 'exercise'}
    known_words.update(text_words)

    def gap_read(mark, number):
        gap = r.wait_focused(f'gap {number} focused', lambda f: f.name.startswith(f'Gap {number} of '))
        stem = gap.name.split('ending of', 1)[-1].split('.')[0].strip()
        said = r.heard(mark, rf'\b{number}\b.*\b18\b', limit=LIMIT)

        def heard_so_far():
            spoken = ' '.join(s.text for s in r.log.since(mark))
            return spoken, sorted(w for w in text_words if w != stem and has_word(spoken, w))

        # The context comes as the description, after the name: wait for it.
        try:
            r.wait(f'gap {number} context', lambda: (lambda spoken, context: context and has_word(spoken, person))(
                *heard_so_far()))
        except TimeoutError:
            pass
        spoken, context = heard_so_far()
        ok = said is not None and bool(context) and has_word(spoken, person)
        check('ex5-gap-context', ok, f'gap {number} ("{stem}"): said ' + (f'"{said.text}"' if said else 'nothing')
              + f'; context words heard: {context or "none"}; person "{person}" '
              + ('heard' if has_word(spoken, person) else 'not heard'))

    def gap_says(aid, mark, number, pattern, what):
        said = r.heard(mark, pattern, limit=15)
        check(aid, said is not None, f'gap {number}, {what}: ' + (said.text if said else 'not said'))

    def gap_brailled(mark, number):
        check_brailled(r, 'braille-task', mark, rf'Gap {number} of 18: .*Sentence: .*Person: {re.escape(person)}',
                       f'exercise 5, gap {number}')

    mark = r.log.mark()
    r.alt('s')
    gap_read(mark, 1)
    gap_says('ex5-prefilled', mark, 1, r'It holds ik, as in lakik', 'why it holds "ik"')
    gap_brailled(mark, 1)
    steps(r, 'exercise 5: Start (Alt+S), gap 1', mark)

    # Right ("ik" is Péter's): on to gap 2, with the verdict and the count.
    mark = r.log.mark()
    r.key('Return')
    gap_read(mark, 2)
    gap_says('ex5-right-count', mark, 2, r'Right; 17 gaps left', 'after gap 1 right')
    gap_brailled(mark, 2)
    steps(r, 'exercise 5: Enter on gap 1 (right)', mark)

    # Solution: the message box, then the gap says it in words.
    mark = r.log.mark()
    r.alt('u')
    said = r.heard(mark, r'The correct solution is:-')
    ending = solution_in(said.text, 'The correct solution is:-') if said else ''
    check_brailled(r, 'braille-solution', mark, r'The correct solution is:-', 'exercise 5, the Solution')
    r.wait('the message box', lambda: (lambda w: w is not None and w.getRoleName() == 'alert')(r.active()))
    back = r.log.mark()
    r.key('Return')
    gap_says('ex5-solution-words', back, 2, r'Solution: ' + re.escape(ending) + r', the word \w+', 'the Solution')
    steps(r, 'exercise 5: Solution (Alt+U) on gap 2, message closed', mark)

    # The solution typed: gap 3, whose sentence holds gap 2's word.
    mark = r.log.mark()
    r.key('ctrl+a', 'BackSpace')
    r.type(ending)
    r.key('Return')
    gap_read(mark, 3)
    gap_says('ex5-right-count', mark, 3, r'Right; 16 gaps left', 'after gap 2 right')
    gap_says('ex5-solved-word', mark, 3, r'Sentence: \w*' + re.escape(ending) + r'\b', 'gap 2 read as its word')
    if person == 'Péter':
        gap_says('ex5-empty', mark, 3, r'For Péter this gap stays empty', 'Péter\'s verb gap')
    steps(r, 'exercise 5: gap 2 solved, Enter', mark)

    # Gap 3 left empty, right for Péter: on to gap 4, a joined gap.
    mark = r.log.mark()
    r.key('ctrl+a', 'BackSpace', 'Return')
    gap_read(mark, 4)
    gap_says('ex5-joined', mark, 4, r'The word before it changes too', 'a joined gap')
    r.alt('u')
    r.wait('the message box', lambda: (lambda w: w is not None and w.getRoleName() == 'alert')(r.active()))
    back = r.log.mark()
    r.key('Return')
    gap_says('ex5-joined', back, 4, r'Solution: the whole word is \w+', 'its Solution')
    steps(r, 'exercise 5: Enter on gap 3 (empty), Solution on gap 4', mark)

    # The person: Alt+K, the list opened with Down, "én" picked with Enter.
    mark = r.log.mark()
    r.alt('k')
    r.wait_focus('Person')
    r.must_hear(mark, r'combo box')
    r.heard(mark, r'Choose the person', limit=10)
    said = r.log.since(mark)
    count = sum(s.text.count('Ki?') for s in said)
    check('ex5-ki-once', count <= 1, f'"Ki?" said {count} times: {[s.text for s in said]}')
    record('exercise 5: Alt+K', said)

    # An arrow opens the list (the person stays); the next one down is "én",
    # picked with Enter.
    # Qt 6.4 does not show the list to AT-SPI: the driver sees it as the
    # program's new X window. The keys after it reach the list in order.
    mark = r.log.mark()
    windows = r.x_windows()
    r.key('Down')
    r.wait('the list of persons open', lambda: r.x_windows() - windows)
    first = r.heard(mark, '^(' + '|'.join(PERSONS) + r')\.?$')
    check('ex5-list-opens', first is not None, 'the first Down opens the list on a person: '
          + (first.text if first else 'nothing said'))
    r.key('Down')
    in_list = r.heard(mark, r'(?<![\wÀ-ž])én(?![\wÀ-ž])')
    check('ex5-person-change', in_list is not None,
          'moving down the list, "én" said: ' + (in_list.text if in_list else 'not said'))
    picked = r.log.mark()
    r.key('Return')
    r.wait('the person picked', lambda: text_of(named(window, 'Person', 'text')) == 'én'
           and not r.x_windows() - windows)
    said = r.heard(picked, r'(?<![\wÀ-ž])én(?![\wÀ-ž])')
    check('ex5-person-change', said is not None, 'after the pick, "én" said: ' + (said.text if said else 'not said'))
    record('exercise 5: Down, Down, Enter (person "én")', r.log.since(mark))
    close_exercise(r)


def extended_variant(r):
    open_exercise(r, 1)
    mark = r.log.mark()
    r.alt('p')
    r.wait_focus('Start')
    said = r.heard(mark, r'Starts the extended variant')
    check('plus-variant', said is not None, 'Start after Plus: ' + (said.text if said else 'the variant not said'))
    record('exercise 1 again: Plus (Alt+P)', r.log.since(mark))
    close_exercise(r)


def final_checks(r, complete):
    everything = r.log.since((0, 0))
    if complete:  # on a run cut short, these would pass on nothing
        words_and_languages(everything)
    noisy = [s.text for s in r.log.since(r.program_mark) if '---' in s.text]
    check('window-name', not noisy, 'no caption said with its dashes' + (f': {noisy}' if noisy else ''))
    empty = sum(1 for line in r.log.braille_since(r.program_mark) if not line.strip())
    check('braille-no-empty', not empty, f'{empty} empty braille lines flashed')
    errors, notes, stacks = orca_errors(r.log.entries[r.program_entry:])
    kinds = sorted({e[:90] for e in errors})
    check('no-errors', not errors and not stacks,
          f'{len(errors)} ERROR lines, {stacks} tracebacks or stacks' + (f'; {kinds}' if kinds else ''))
    if notes:
        print(f'  (Orca also noted events of objects gone away, not faults: {sorted(set(notes))})')


def words_and_languages(everything):
    short = cut_short(everything, known_words)
    check('whole-words', not short, 'no word read without its last letter' + (f': {short}' if short else ''))
    langs = [lang for s in everything for lang in s.text_languages()]
    hungarian = [s.text for s in everything if 'hu' in s.text_languages()]
    others = sorted({lang for lang in langs if lang != 'hu'})
    check('language-hu', bool(hungarian) and not others,
          f"text read with language='hu': {len(hungarian)} phrases; other languages asked for: "
          + (', '.join(repr(o) for o in others) if others else 'none'))


# Orca logs these as ERROR when an event arrives from an object that a
# closing window or popup took away (it marks such an object [DEAD]):
# bookkeeping, not a failure. Its handlers failing on a live object still
# fail the test.
GONE = re.compile(r'defunct source|is zombie|Could not get script for object:\S+\(.*\[DEAD\]\)$')
# A query failing on the source of an event from a control of a closing
# window: the control was already out of its window when the event came (its
# path has a -1, no place in its parent), or it lost its name before Orca
# asked (the event names it, the error does not).
DETACHED = re.compile(r'^\s*path=\[[^\]]*-1', re.M)
SOURCE_NAME = re.compile(r"^\s*app\.name='[^']*' name='(.*)' role=", re.M)
QUERY_FAILED = re.compile(r'^ERROR: Exception getting .* for \[[^|\]]*\|\s*(.*?)\]$')


def orca_errors(entries):
    """ERROR lines, Orca's notes on vanished objects, and the number of
    tracebacks or printed stacks (Orca prints a stack without a Traceback
    header when a script hands speech bad content)."""
    errors, notes, stacks = [], [], 0
    detached, source_name = False, ''
    for entry in entries:
        head = STAMP.sub('', entry.split('\n', 1)[0])
        if head.startswith('OBJECT EVENT:'):
            detached = DETACHED.search(entry) is not None
            name = SOURCE_NAME.search(entry)
            source_name = name.group(1) if name else ''
        if head.startswith('ERROR'):
            failed = QUERY_FAILED.match(head)
            gone = GONE.search(head) or (failed and (detached or (source_name and not failed.group(1))))
            (notes if gone else errors).append(head)
        if 'bad content sent to speak' in head:
            errors.append(head)
        lines = entry.split('\n')
        if 'brlapi.ConnectionError' in entry:
            # Orca looking for a braille device, as it does before each line
            # it writes; the test has none.
            continue
        stacks += sum(1 for line in lines if line.startswith('Traceback (most recent call last)'))
        # A printed stack: a run of '  File "..."' lines not under a header.
        for i, line in enumerate(lines):
            starts = line.startswith('  File "') and (i == 0 or not lines[i - 1].startswith(('  File "', '    ', 'Traceback')))
            if starts:
                stacks += 1
    return errors, notes, stacks


def main():
    binary, log_path, orca_pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
    keep = sys.argv[4] if len(sys.argv) > 4 else ''
    run = os.environ['ZORVIK_ORCA_RUN']
    r = OrcaSession(binary, log_path, orca_pid, os.path.join(run, 'zorvik.log'), LIMIT)
    r.speechd = SpeechDispatcherLog(os.path.join(run, 'speechd', 'speech-dispatcher.log'))
    broken = None
    try:
        r.start()
        r.wait('the program on the accessibility bus', r.app)
        main_menu(r)
        exercise_1(r)
        exercise_3(r)
        exercise_5(r)
        extended_variant(r)
    except (TimeoutError, Crash, subprocess.CalledProcessError) as problem:
        broken = f'the run stopped: {problem} (window "{r.window_name() if r.app() else None}", ' \
                 f'focus "{r.focused_name() if r.app() else None}")'
        print(broken, flush=True)
        for s in r.log.said[-12:]:
            print(f'     {s}')
    finally:
        r.close()
    final_checks(r, broken is None)
    if keep:
        with open(os.path.join(keep, 'transcript.txt'), 'w') as out:
            for step, said, braille in transcript:
                out.write(f'-- {step}\n')
                for s in said:
                    out.write(f'     {s}\n')
                for line in braille:
                    out.write(f'     braille: {line!r}\n')

    print('\nassertions:')
    failed = 0
    for aid, what in ASSERTIONS:
        checks = results.get(aid, [])
        ok = bool(checks) and all(c[0] for c in checks)
        failed += not ok
        print(f"  {'PASS' if ok else 'FAIL'}  {aid}: {what}" + ('' if checks else ' (not reached)'))
    if broken:
        failed += 1
        print(f'  FAIL  {broken}')
    print(f'orca: {len(ASSERTIONS) + (1 if broken else 0) - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
