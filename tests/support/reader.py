"""What the tests that drive the real program share: the accent keys of an
English keyboard, the walk through a window's accessible tree, and how a
learner types a right answer in exercise 1.

Each driver (tests/atspi, tests/orca, tests/speech) adds this folder to its
path and imports it.
"""

import pyatspi

# The program's accent keys on an English keyboard: what to type for each
# letter. xdotool typing a letter the keymap lacks hands a reader a key event
# without a string, and Orca fails on it.
ACCENT_KEYS = {
    'á': "'", 'é': ';', 'í': '`', 'ű': '\\', 'ő': '[', 'ü': '-', 'ö': '0', 'ú': ']', 'ó': '=',
    'Á': '"', 'É': ':', 'Í': '~', 'Ű': '|', 'Ő': '{', 'Ü': '_', 'Ö': ')', 'Ú': '}', 'Ó': '+',
}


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


def keys_for(text):
    return ''.join(ACCENT_KEYS.get(c, c) for c in text)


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


def named(root, name, role=None):
    return find(root, lambda o: o.name == name and (role is None or o.getRoleName() == role) and showing(o))


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except Exception:  # no text, or gone
        return ''


def enter_right_answer(r, stem, solution):
    """Exercise 1, the answer box focused: the suffix typed after the stem,
    or, where the stem itself changes, the stem emptied and the whole form
    typed in the answer box. `r` drives the keys: key(), type(), wait_focus().
    Enter is left to the caller."""
    if solution.startswith(stem):
        answer = solution[len(stem):]
    else:
        r.key('shift+Tab')
        r.wait_focus('Verb stem')
        r.key('ctrl+a', 'BackSpace', 'Tab')
        r.wait_focus('Your suffix')
        answer = solution
    r.key('ctrl+a', 'BackSpace')
    r.type(answer)
    return answer
