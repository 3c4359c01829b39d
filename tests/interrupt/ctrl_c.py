#!/usr/bin/env python3
"""Ctrl-C in long module calls, as a user presses it.

    ctrl_c.py OCTAVE_CLI MEX_DIR TEST_MEX_DIR [CASE...]
    ctrl_c.py --list

Runs octave-cli under a pseudo-terminal. Each case (CASES below, all when
none is named) sets up its inputs, starts a long call inside a try/catch,
and types Ctrl-C about a second later. The case passes when the call was
still running then, the prompt comes back within 0.5 s without the catch
seeing the interrupt, the process's resident memory is back within a few MB
of where it was before the call, and a following call gives the right
result. Every wait is bounded, so a call that ignores Ctrl-C fails its case
(and a hung Octave is killed) instead of hanging the test.
"""
import os
import pty
import select
import signal
import sys
import time

PROMPT = b"@@> "
PROMPT_LIMIT = 0.5      # seconds from Ctrl-C to the prompt
MEMORY_SLACK_MB = 4     # resident memory the interrupted call may leave
RUN_BEFORE_CTRL_C = 1.0

# name: (setup, long call, check). The check prints 1 when a following call
# is right. Inputs are seeded; each long call runs for several seconds.
CASES = {
    "gateway_one_thread": (
        "",
        "mex_test_gateway('wait_for_interrupt', 30, 1)",
        "disp(mex_test_gateway('wait_for_interrupt', 0, 1) == 0)"),
    "gateway_threads": (
        "",
        "mex_test_gateway('wait_for_interrupt', 30, 4)",
        "disp(mex_test_gateway('wait_for_interrupt', 0, 4) == 0)"),
}


class Octave:
    def __init__(self, octave, paths):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            code = "PS1('%s'); %s" % (PROMPT.decode(), " ".join("addpath('%s');" % p for p in paths))
            os.execvp(octave, [octave, "--norc", "--no-history", "--no-window-system", "--quiet",
                               "--no-line-editing", "--persist", "--eval", code])
        self.output = b""

    def read_until_prompt(self, timeout):
        """The output up to the next prompt, or None after timeout seconds."""
        end = time.monotonic() + timeout
        while PROMPT not in self.output:
            left = end - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    return None
                if not data:
                    return None
                self.output += data
        text, _, self.output = self.output.partition(PROMPT)
        return text.decode(errors="replace")

    def run(self, line, timeout=120):
        os.write(self.fd, line.encode() + b"\n")
        return self.read_until_prompt(timeout)

    def resident_mb(self):
        with open("/proc/%d/status" % self.pid) as f:
            for row in f:
                if row.startswith("VmRSS:"):
                    return int(row.split()[1]) / 1024.0
        raise RuntimeError("no VmRSS")

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except OSError:
            pass


def run_case(octave, name, setup, call, check):
    if octave.run(setup + " 1;") is None:
        return "setup did not finish"
    before = octave.resident_mb()
    os.write(octave.fd, ("try, %s; catch err, disp(['caught: ' err.message]), end\n" % call).encode())
    if octave.read_until_prompt(RUN_BEFORE_CTRL_C) is not None:
        return "the call ended before Ctrl-C: make it longer"
    pressed = time.monotonic()
    os.write(octave.fd, b"\x03")
    text = octave.read_until_prompt(30)
    waited = time.monotonic() - pressed
    if text is None:
        return "no prompt 30 s after Ctrl-C"
    problems = []
    if waited > PROMPT_LIMIT:
        problems.append("prompt after %.2f s" % waited)
    caught = [line for line in text.splitlines() if line.startswith("caught: ")]
    if caught:
        problems.append("the script's catch saw the interrupt: %s" % caught[0])
    after = octave.resident_mb()
    if after - before > MEMORY_SLACK_MB:
        problems.append("resident memory %.1f MB -> %.1f MB" % (before, after))
    result = octave.run(check)
    if result is None or result.strip().splitlines()[-1:] != ["1"]:
        problems.append("following call: %r" % result)
    print("%-22s prompt after %.3f s, resident %.1f -> %.1f MB%s"
          % (name, waited, before, after, "" if not problems else ": " + "; ".join(problems)))
    return "; ".join(problems) or None


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join(CASES))
        return
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    octave_cli, paths, names = sys.argv[1], sys.argv[2:4], sys.argv[4:] or list(CASES)
    octave = Octave(octave_cli, paths)
    failed = []
    try:
        if octave.read_until_prompt(60) is None:
            sys.exit("octave-cli gave no prompt")
        for name in names:
            setup, call, check = CASES[name]
            problem = run_case(octave, name, setup, call, check)
            if problem:
                failed.append(name)
                if octave.run("1;", 60) is None:  # an Octave that no longer answers ends the run
                    print("%s: Octave no longer answers" % name)
                    break
            octave.run("clear all;")
    finally:
        octave.close()
    if failed:
        sys.exit("failed: " + ", ".join(failed))


if __name__ == "__main__":
    main()
