"""Driving the real program in a learner's session, for the tests that listen
as a screen reader does (tests/atspi, tests/orca, tests/speech): the program
started and ended, keys pressed as a person presses them, what it shows read
through AT-SPI, waits on conditions, the walks every test takes (opening and
closing an exercise, typing a right answer), the events a reader receives,
and Orca's own log of what it spoke and brailled. The check files drive
through this and only assert.

Each check file adds this folder to its path and imports it. Run under
/usr/bin/python3 (pyatspi imports there only), inside a session that
tests/support/desktop.sh built.
"""

import os
import re
import subprocess
import time

import pyatspi
from gi.repository import GLib

LIMIT = 30.0  # seconds for one condition: a loaded machine is slow, not wrong

# The program's accent keys on an English keyboard: what to type for each
# letter. xdotool typing a letter the keymap lacks hands a reader a key event
# without a string, and Orca fails on it.
ACCENT_KEYS = {
    'á': "'", 'é': ';', 'í': '`', 'ű': '\\', 'ő': '[', 'ü': '-', 'ö': '0', 'ú': ']', 'ó': '=',
    'Á': '"', 'É': ':', 'Í': '~', 'Ű': '|', 'Ő': '{', 'Ü': '_', 'Ö': ')', 'Ú': '}', 'Ó': '+',
}

MAIN_MENU = 'Zorvik: main menu'
PERSONS = ('Péter', 'én', 'te', 'mi', 'ti', 'ők')
WORD = re.compile(r"[\wÀ-ž]+")


def exercise_window(number):
    """The name a reader gives exercise `number`'s window."""
    return f'Zorvik, lesson 5, exercise {number}'


def exercise_caption(number):
    """The caption the window manager shows for exercise `number`."""
    return f'Zorvik! --- 5. lecke: {number}.'


def keys_for(text):
    return ''.join(ACCENT_KEYS.get(c, c) for c in text)


def words(text):
    return WORD.findall(text)


def has_word(text, word):
    return re.search(r'(?<![\wÀ-ž])' + re.escape(word) + r'(?![\wÀ-ž])', text) is not None


# --- the accessible tree ------------------------------------------------------
def program():
    """The program on the accessibility bus, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'zorvik':
            return app
    return None


def active_window(app):
    for window in app or []:
        if window.getState().contains(pyatspi.STATE_ACTIVE):
            return window
    return None


def walk(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        stack.extend(reversed([node.getChildAtIndex(i) for i in range(node.childCount)]))


def find(root, test):
    """The first object under root that passes the test; an object that goes
    away while it is asked (a closing window's) fails it."""
    for node in walk(root):
        try:
            if test(node):
                return node
        except Exception:
            continue
    return None


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def called(obj_name, name):
    """Whether a control named `obj_name` is the one called `name`: a box
    described with a task carries the task in its name after its own
    ("Your suffix. táncol, person: ők")."""
    return obj_name == name or obj_name.startswith(name + '. ')


def named(root, name, role=None):
    return find(root, lambda o: called(o.name, name) and (role is None or o.getRoleName() == role) and showing(o))


def announcement(obj):
    """Whether obj is the label of the program's announcer (what was last
    announced), not a label the eye sees."""
    try:
        return obj.parent is not None and obj.parent.getRoleName() == 'notification'
    except Exception:
        return False


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except Exception:  # no text, or gone
        return ''


class Crash(Exception):
    """The program, or a process the session watches (Orca), ended."""


class Heard:
    """One event as a reader received it, read at arrival (a change event
    carries the object, not the text)."""

    def __init__(self, event):
        self.type = event.type
        self.detail1 = event.detail1
        try:
            self.source = event.source
            self.role = event.source.getRoleName()
            self.name = event.source.name or ''
            self.description = event.source.description or ''
            # An announcement's text is its name, or its labels'.
            if self.role == 'notification' and not self.name:
                self.name = ' '.join(o.name for o in walk(event.source) if o is not event.source and o.name)
        except Exception:  # the object went away (a closed window)
            self.source = None
            self.role = self.name = self.description = ''

    def spoken(self):
        return f'{self.type} [{self.role}] "{self.name}" — "{self.description}"'


class Session:
    """The program started in the session, driven from the keyboard.
        binary       the program to start
        log_path     where its output goes
        key_delay, type_delay   milliseconds between keys (a person's pace
                     where a screen reader must keep up)
        listen       AT-SPI event types to record as Heard (focus moves, an
                     announcement appearing, names changing, windows activated)
        watch        {what: pid} of processes that must live as long as the
                     session (Orca): one ending is a Crash
    """

    LISTEN = ('focus:', 'object:state-changed:focused', 'object:state-changed:showing',
              'object:property-change:accessible-name', 'window:activate')

    def __init__(self, binary, log_path, key_delay=30, type_delay=20, listen=(), watch=None):
        self.binary = binary
        self.log_path = log_path
        self.key_delay = key_delay
        self.type_delay = type_delay
        self.watch = dict(watch or {})
        self.heard = []
        self.process = None
        self.window = ''  # the window the steps work in: re-activated if the window manager leaves none
        self.listening = bool(listen)
        for kind in listen:
            pyatspi.Registry.registerEventListener(self._on_event, kind)

    # --- the program ----------------------------------------------------------
    def start(self):
        self.log = open(self.log_path, 'w')
        self.process = subprocess.Popen([self.binary], stdout=self.log, stderr=subprocess.STDOUT)

    def close(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.process is not None:
            self.log.close()

    def output(self, tail=3000):
        """The program's output so far, its end."""
        with open(self.log_path, errors='replace') as log:
            return log.read()[-tail:]

    def _alive(self, pid):
        try:
            with open(f'/proc/{pid}/stat') as stat:
                return stat.read().split(')')[-1].split()[0] != 'Z'  # a zombie is dead too
        except FileNotFoundError:
            return False

    # --- events ---------------------------------------------------------------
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

    def pump(self):
        if not self.listening:
            return
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def mark(self):
        self.pump()
        return len(self.heard)

    def since(self, mark):
        self.pump()
        return self.heard[mark:]

    # --- waiting --------------------------------------------------------------
    def wait(self, what, condition, limit=LIMIT):
        """The condition's value once true; TimeoutError after the limit. The
        program or a watched process ending is a Crash at once."""
        deadline = time.monotonic() + limit
        while True:
            self.pump()
            try:
                result = condition()
            except Exception:  # an object of a window being closed
                result = None
            if result:
                return result
            if self.process is not None and self.process.poll() is not None:
                raise Crash(f'the program ended (status {self.process.returncode}) while waiting for {what}')
            for name, pid in self.watch.items():
                if not self._alive(pid):
                    raise Crash(f'{name} ended while waiting for {what}')
            if time.monotonic() > deadline:
                raise TimeoutError(what)
            time.sleep(0.03)

    # --- keys, as a person presses them ---------------------------------------
    def key(self, *keys):
        for k in keys:
            subprocess.run(['xdotool', 'key', '--delay', str(self.key_delay), k], check=True)

    def alt(self, key):
        """Alt held as a person holds it: with xdotool's short default the
        menu bar can take the Alt alone."""
        subprocess.run(['xdotool', 'keydown', 'alt', 'sleep', '0.25', 'key', key, 'sleep', '0.15', 'keyup', 'alt'],
                       check=True)

    def type(self, text):
        subprocess.run(['xdotool', 'type', '--delay', str(self.type_delay), '--', keys_for(text)], check=True)

    # --- what the program shows -----------------------------------------------
    def app(self):
        return program()

    def active(self):
        return active_window(self.app())

    def frame(self, name):
        """The shown, active top-level window of that name, or None."""
        window = self.active()
        if window is not None and window.name == name and showing(window):
            return window
        return None

    def window_name(self):
        w = self.active()
        return w.name if w is not None else None

    def focused(self):
        window = self.active()
        return find(window, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED)
                    and o.getRoleName() != 'filler') if window else None

    def focused_name(self):
        f = self.focused()
        return f.name if f is not None else None

    def wait_focused(self, what, test, limit=LIMIT):
        """The focused control once it passes the test."""
        return self.wait(what, lambda: (lambda f: f if f is not None and test(f) else None)(self.focused()), limit)

    def _activate(self, caption):
        """Under load the window manager now and then leaves no window active
        (a new window, or after a message box closes); the learner would
        click it, this asks the window manager to activate it."""
        pattern = '^ $' if caption == MAIN_MENU else \
            '^ *' + ' +'.join(re.escape(word) for word in caption.split()) + ' *$'
        print(f'  (no window active: activating "{caption}")', flush=True)
        subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', pattern, 'windowactivate'], check=False)

    def wait_window(self, name, caption=None):
        """The window of that name shown and active."""
        self.window = (name, caption or name)
        try:
            return self.wait(f'window "{name}" active', lambda: self.frame(name), limit=10)
        except TimeoutError:
            self._activate(caption or name)
            return self.wait(f'window "{name}" active', lambda: self.frame(name))

    def wait_focus(self, name):
        """The control of that name focused (the window re-activated once if
        none is active)."""
        try:
            return self.wait_focused(f'focus on "{name}"', lambda f: called(f.name, name), limit=10)
        except TimeoutError:
            if self.window_name() is not None or not self.window:
                raise
        self._activate(self.window[1])
        return self.wait_focused(f'focus on "{name}"', lambda f: called(f.name, name))

    def wait_alert(self):
        """The message box now open: the box, and the texts of its labels."""
        box = self.wait('a message box', lambda: (lambda w: w if w is not None and w.getRoleName() == 'alert'
                                                  else None)(self.active()))
        return box, [o.name for o in walk(box) if o.getRoleName() == 'label' and o.name]

    def x_windows(self):
        """The program's visible X windows (a list popup is one; Qt 6.4 does
        not show it to AT-SPI)."""
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(self.process.pid)],
                               capture_output=True, text=True)
        return set(found.stdout.split())

    def shot(self, folder, name):
        if folder:
            subprocess.run(['import', '-window', 'root', os.path.join(folder, name + '.png')], check=False)

    # --- the walks every test takes -------------------------------------------
    def open_exercise(self, number):
        """Alt+number from the main menu (or the number's button in a suffix
        drill's window); the exercise's window, active."""
        self.alt(str(number))
        return self.wait_window(exercise_window(number), exercise_caption(number))

    def close_exercise(self):
        """Clos&e: where Example shares Alt+E, the key moves between the two
        and Enter presses the one focused. Back in the main menu."""
        for _ in range(3):
            self.alt('e')
            try:
                self.wait('the main menu or Close focused',
                          lambda: self.window_name() == MAIN_MENU or self.focused_name() in ('Close', 'Example'))
            except TimeoutError:
                continue
            if self.window_name() == MAIN_MENU:
                break
            if self.focused_name() == 'Close':
                self.key('Return')
                break
        self.wait_window(MAIN_MENU)
        self.wait_focus('Exercise 1: Put in the correct suffixes')

    def suffix_item(self, window):
        """A suffix drill's item: the stem shown, and the task the answer box
        is described with."""
        stem = text_of(named(window, 'Verb stem'))
        answer = named(window, 'Your suffix')
        return stem, answer.description if answer is not None else ''

    def enter_right_answer(self, stem, solution):
        """A suffix drill, the answer box focused: the suffix typed after the
        stem, or, where the stem itself changes, the stem emptied and the whole
        form typed in the answer box. Enter is left to the caller."""
        if solution.startswith(stem):
            answer = solution[len(stem):]
        else:
            self.key('shift+Tab')
            self.wait_focus('Verb stem')
            self.key('ctrl+a', 'BackSpace', 'Tab')
            self.wait_focus('Your suffix')
            answer = solution
        self.key('ctrl+a', 'BackSpace')
        self.type(answer)
        return answer


# --- Orca's debug log -----------------------------------------------------------
STAMP = re.compile(r'^\d\d:\d\d:\d\d\.\d+ - ')
# The phrase, then the voice: a dict, or a list of one.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:voice=\w+\s*)?\[?\{[^{}]*\}\]?\s*$", re.S)
VOICE = re.compile(r"voice requested with language='([^']*)'")
BRAILLED = re.compile(r"^BRAILLE LINE:  '(.*)'$", re.S)


class Said:
    """One phrase Orca spoke, with the languages Orca asked for while making
    it. Orca logs its voice requests while it generates an utterance, then
    speaks the utterance's phrases: each phrase carries the requests made
    since the phrase before (None for names and roles, the text's language
    for text read from a text box)."""

    def __init__(self, text, languages):
        self.text = text
        self.languages = languages

    def text_languages(self):
        return [lang for lang in self.languages if lang != 'None']

    def __str__(self):
        langs = self.text_languages()
        tag = ' '.join(f"language='{lang}'" for lang in langs) if langs else 'no text language'
        return f"'{self.text}'  [{tag}]"


class FollowedFile:
    """A log file read as it grows: each call gives the whole lines written
    since the last (none while the file does not exist yet)."""

    def __init__(self, path):
        self.path = path
        self.handle = None
        self.partial = ''

    def new_lines(self):
        if self.handle is None:
            if not os.path.exists(self.path):
                return []
            self.handle = open(self.path, encoding='utf-8', errors='replace')
        chunk = self.handle.read()
        if not chunk:
            return []
        lines = (self.partial + chunk).split('\n')
        self.partial = lines.pop()  # an unfinished line
        return lines


class OrcaLog:
    """Orca's debug log read as Orca writes it: the phrases it spoke (Said),
    the braille lines it wrote (the whole line: a display shows a part of
    it and pans), and every entry for the errors."""

    def __init__(self, path):
        self.file = FollowedFile(path)
        self.entries = []   # whole log entries, each from its time stamp on
        self.said = []
        self.brailled = []  # (index of the next phrase, line)
        self.pending_languages = []
        self.parsed = 0

    def read(self):
        for line in self.file.new_lines():
            if STAMP.match(line) or not self.entries:
                self.entries.append(line)
            else:
                self.entries[-1] += '\n' + line
        # The last entry may still get continuation lines: parse up to it.
        while self.parsed < len(self.entries) - 1:
            self._parse(self.entries[self.parsed])
            self.parsed += 1

    def _parse(self, entry):
        voice = VOICE.search(entry)
        if voice and 'SPEECH GENERATOR' in entry:
            self.pending_languages.append(voice.group(1))
            return
        head = entry.split('\n', 1)[0]
        body = STAMP.sub('', entry, count=1)
        if 'SPEECH OUTPUT: ' in head:
            m = SPOKEN.match(body) or SPOKEN.match(head.split(' - ', 1)[1])
            text = m.group(1) if m else body[len("SPEECH OUTPUT: '"):]
            self.said.append(Said(text, self.pending_languages))
            self.pending_languages = []
        elif body.startswith('BRAILLE LINE:'):
            m = BRAILLED.match(body)
            self.brailled.append((len(self.said), m.group(1) if m else body))

    def mark(self):
        """Where the log is now, for since() and braille_since()."""
        self.read()
        return (len(self.said), len(self.brailled))

    def since(self, mark):
        self.read()
        return self.said[mark[0]:]

    def braille_since(self, mark):
        self.read()
        return [line for _, line in self.brailled[mark[1]:]]

    def text(self):
        self.read()
        return '\n'.join(self.entries)


class OrcaSession:
    """The session as Orca hears it: the program driven at a person's pace
    (Orca keeps up with it), Orca's log for what it said and brailled. Has
    the Session's keys, state and walks; waits take `limit` by default.
        OrcaSession(binary, Orca's debug log, Orca's pid, the program's log, limit)
    """

    def __init__(self, binary, log_path, orca_pid, program_log, limit=LIMIT):
        self.session = Session(binary, program_log, key_delay=120, type_delay=150, watch={'Orca': orca_pid})
        self.log = OrcaLog(log_path)
        self.limit = limit
        self.program_entry = 0
        self.program_mark = (0, 0)

    def __getattr__(self, name):  # the session's keys, state and waits
        return getattr(self.session, name)

    def start(self, limit=120):
        """Waits until Orca speaks and has started, then starts the program;
        the log's entries and marks from then on are the program's part."""
        self.wait('Orca speaking', lambda: any(s.text == 'Screen reader on.' for s in self.log.since((0, 0))), limit)
        # Orca's start-up ends by looking for an active window, and logs an
        # error when there is none yet: that is its own, not the program's.
        self.wait('Orca started', lambda: self.log.read() or any('ORCA: Starting registry' in e
                                                                  for e in self.log.entries), limit)
        self.log.read()
        self.program_entry = len(self.log.entries)
        self.program_mark = self.log.mark()
        self.session.start()

    def wait(self, what, condition, limit=None):
        return self.session.wait(what, condition, self.limit if limit is None else limit)

    def heard(self, mark, pattern, limit=None):
        """The first phrase since the mark that matches; None after the limit."""
        regex = re.compile(pattern)
        try:
            return self.wait(f'Orca to say /{pattern}/',
                             lambda: next((s for s in self.log.since(mark) if regex.search(s.text)), None), limit)
        except TimeoutError:
            return None

    def brailled(self, mark, pattern, limit=None):
        """The first braille line since the mark that matches; None after the limit."""
        regex = re.compile(pattern)
        try:
            return self.wait(f'Orca to braille /{pattern}/',
                             lambda: next((b for b in self.log.braille_since(mark) if regex.search(b)), None), limit)
        except TimeoutError:
            return None

    def must_hear(self, mark, pattern):
        """A phrase the step cannot go on without (the driver's own footing)."""
        said = self.heard(mark, pattern)
        if said is None:
            raise TimeoutError(f'Orca to say /{pattern}/')
        return said


# --- Speech Dispatcher's own log ----------------------------------------------
class Queued:
    """One message a client handed Speech Dispatcher: the client's name
    (user:program:component), the text as sent (Orca's in SSML, a mark
    before each word), its priority (2 is MESSAGE), and the line of the log it
    was queued at."""

    def __init__(self, client, text, priority, line):
        self.client = client
        self.text = text
        self.priority = priority
        self.line = line

    def words(self):
        """The text without its SSML."""
        return re.sub(r'<[^>]*>', '', self.text)

    def __str__(self):
        return f"{self.client}: |{self.words()}| priority {self.priority}"


def in_order(part, whole):
    """Whether the words of `part` are all in `whole`, in the same order."""
    rest = iter(whole)
    return bool(part) and all(word in rest for word in part)


class SpeechDispatcherLog:
    """Speech Dispatcher's log at level 5 (desktop.sh, start_speech with a
    second folder), read as the daemon writes it: the clients by name (as
    they set it, quoted or not: "root:zorvik:readaloud"), and, in
    order, each message one of them queued, and what went on to the voice
    module. The daemon logs the data a client sends with the client's socket
    ("20:DATA:|ti ültök"), then the message it made of it ("Queueing message
    |ti ültök| with priority 2"); a plain text message that goes on to the
    voice module, not cancelled first, is sent as "Command sent to output
    module: |<speak>ti ültök</speak>|"."""

    NAMED = re.compile(r'\s(\d+):DATA:\|SET self CLIENT_NAME (\S+)', re.I)
    DATA = re.compile(r'\s(\d+):DATA:\|')
    QUEUED = re.compile(r'Queueing message \|(.*)\| with priority (\d+)$')
    SENT = re.compile(r'Command sent to output module: \|(<speak>.*</speak>)\|')
    GONE = re.compile(r'Removing client on fd (\d+)')

    def __init__(self, path):
        self.file = FollowedFile(path)
        self.clients = {}   # socket -> client name, as now
        self.queued = []    # Queued, in order
        self.sent = {}      # index in `queued` -> line it was sent on to the voice module at
        self.lines = 0
        self._socket = None

    def read(self):
        for line in self.file.new_lines():
            self.lines += 1
            named = self.NAMED.search(line)
            if named:
                self.clients[named.group(1)] = named.group(2).strip('"')
            gone = self.GONE.search(line)
            if gone:
                self.clients.pop(gone.group(1), None)
            data = self.DATA.search(line)
            if data:
                self._socket = data.group(1)
                continue
            queued = self.QUEUED.search(line)
            if queued:
                self.queued.append(Queued(self.clients.get(self._socket, '?'), queued.group(1),
                                          int(queued.group(2)), self.lines))
                continue
            sent = self.SENT.search(line)
            if sent:
                # The latest message not sent yet whose words it holds in
                # order: an earlier one alike was cancelled. The daemon adds
                # marks of its own and names punctuation at the client's
                # level ("person: mi." goes on as "person colon: mi.").
                said = words(re.sub(r'<[^>]*>', ' ', sent.group(1)))
                for i in range(len(self.queued) - 1, -1, -1):
                    if i not in self.sent and in_order(words(self.queued[i].words()), said):
                        self.sent[i] = self.lines
                        break

    def mark(self):
        self.read()
        return len(self.queued)

    def since(self, mark):
        self.read()
        return self.queued[mark:]

    def client_names(self):
        self.read()
        return set(self.clients.values())

    def sent_on(self, queued):
        """The line of the log where the message went on to the voice module
        (it was not cancelled before its turn), or None."""
        self.read()
        return self.sent.get(self.queued.index(queued))
