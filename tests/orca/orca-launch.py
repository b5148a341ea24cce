#!/usr/bin/python3
"""Starts Orca for the test through /usr/bin/orca's own code, with three
changes:
  - the debug file is written line by line (Orca keeps it in a buffer, and
    the test reads it while Orca runs);
  - this Orca neither looks for nor is found by other Orcas of the same user
    (other test runs on the machine): it keeps the name python3, and the
    check for other instances is skipped;
  - Orca's hang watchdog allows a minute, not ten seconds: on a loaded
    machine a slow start is not a hang, and the watchdog kills Orca outright.
    orca-launch.py <debug file> [orca options]
"""

import builtins
import os
import sys

LAUNCHER = '/usr/bin/orca'

debug_file = os.path.abspath(sys.argv[1])
real_open = builtins.open


def line_buffered_open(file, mode='r', buffering=-1, *args, **kwargs):
    if isinstance(file, str) and os.path.abspath(file) == debug_file and 'w' in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_open

with real_open(LAUNCHER) as source:
    code = compile(source.read(), LAUNCHER, 'exec')
launcher = {'__name__': 'orca_launcher', '__file__': LAUNCHER}
exec(code, launcher)
launcher['setProcessName'] = lambda name: None
launcher['otherOrcas'] = lambda: []
launcher['settings'].timeoutTime = 60
sys.argv = ['orca', '--debug-file=' + debug_file] + sys.argv[2:]
sys.exit(launcher['main']())
