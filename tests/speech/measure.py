#!/usr/bin/python3
"""How much sound a recording holds: raw signed 16-bit mono samples at 16 kHz,
as parec writes them. Cut into 10 ms frames; a frame is sound when its RMS is
above -40 dBFS (the null sink's monitor gives exact zeros when nothing plays).
    measure.py report <recording> [from byte]
        prints "sound S s, RMS R dBFS, peak P dBFS" over the frames that are sound
    measure.py wait <recording> <seconds of sound> <limit> [pid]
        waits, reading as parec writes, until that much sound has come; exits 1
        after `limit` seconds or when the process `pid` has ended
"""

import array
import math
import os
import sys
import time

RATE = 16000
FRAME = RATE // 100  # samples in 10 ms
THRESHOLD = 32768 * 10 ** (-40 / 20)


def db(level):
    return 20 * math.log10(level / 32768) if level else float('-inf')


class Recording:
    """A recording read as it grows, from byte `start` on."""

    def __init__(self, path, start=0):
        self.file = open(path, 'rb')
        self.file.seek(start - start % (2 * FRAME))
        self.frames = 0
        self.loud = 0
        self.energy = 0.0
        self.peak = 0
        self.quiet_run = 0  # frames of silence at the end
        self.first_loud = None  # frame index of the first sound

    def read(self):
        data = self.file.read()
        whole = len(data) - len(data) % (2 * FRAME)
        self.file.seek(whole - len(data), os.SEEK_CUR)
        samples = array.array('h')
        samples.frombytes(data[:whole])
        for begin in range(0, len(samples), FRAME):
            frame = samples[begin:begin + FRAME]
            frame_energy = sum(s * s for s in frame)
            self.frames += 1
            if math.sqrt(frame_energy / FRAME) > THRESHOLD:
                if self.first_loud is None:
                    self.first_loud = self.frames - 1
                self.loud += 1
                self.energy += frame_energy
                self.peak = max(self.peak, max(abs(s) for s in frame))
                self.quiet_run = 0
            else:
                self.quiet_run += 1
        return self

    def sound(self):
        return self.loud / 100

    def onset(self):
        """Seconds of recording from the start to the first sound, or None."""
        return None if self.first_loud is None else self.first_loud / 100

    def quiet_for(self):
        return self.quiet_run / 100

    def report(self):
        rms = math.sqrt(self.energy / (self.loud * FRAME)) if self.loud else 0
        return f'sound {self.sound():.2f} s, RMS {db(rms):.1f} dBFS, peak {db(self.peak):.1f} dBFS'


def wait(what, condition, limit, pid=None):
    """Polls `condition` until true; False after `limit` s or once `pid` has ended."""
    deadline = time.monotonic() + limit
    while not condition():
        if pid is not None:
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                print(f'FAIL: process {pid} ended while waiting for {what}')
                return False
        if time.monotonic() > deadline:
            print(f'FAIL: gave up waiting for {what}')
            return False
        time.sleep(0.05)
    return True


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == 'report':
        print(Recording(path, int(sys.argv[3]) if len(sys.argv) > 3 else 0).read().report())
        return 0
    need, limit = float(sys.argv[3]), float(sys.argv[4])
    pid = int(sys.argv[5]) if len(sys.argv) > 5 else None
    recording = Recording(path)
    if not wait(f'{need} s of sound', lambda: recording.read().sound() >= need, limit, pid):
        print('recorded: ' + recording.report())
        return 1
    # The whole phrase: it has ended once the sink has been quiet a while.
    if not wait('the phrase to end', lambda: recording.read().quiet_for() >= 0.3, 30):
        return 1
    print(recording.report())
    return 0


if __name__ == '__main__':
    sys.exit(main())
