#!/usr/bin/env python3
"""Ctrl-C in long module calls, as a user presses it.

    ctrl_c.py OCTAVE_CLI MEX_DIR TEST_MEX_DIR [CASE...]
    ctrl_c.py --list

Runs octave-cli under a pseudo-terminal. Each case (CASES below, all when
none is named) sets up its inputs, starts a long call inside a try/catch,
and types Ctrl-C about a second later, twice. The case passes when the call
was still running then, the prompt comes back within 0.5 s without the catch
seeing the interrupt, the process's resident memory after the second call is
within a few MB of where it was before it, and a following call gives the
right result. Every wait is bounded, so a call that ignores Ctrl-C fails its case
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

# Two point sets of 300 points, their 20-nearest-neighbour graphs, every pair
# a candidate (W: about 2.3e7 entries); `options` normalizes for 200 rounds.
AFFINITY_PROBLEM = (
    "rand('state', 1); n = 300; P = rand(n, 2);"
    " D = sqrt((P(:,1) - P(:,1).').^2 + (P(:,2) - P(:,2).').^2); [~, o] = sort(D, 2);"
    " G = sparse(repmat((1:n).', 1, 20), o(:, 2:21), true, n, n); G = G | G.';"
    " F = cat(3, D, D); [a, b] = ndgrid(1:n, 1:n); I12 = [a(:) b(:)]; E12 = reshape(1:n*n, n, n);"
    " options = struct('normalization', 'iterative', 'nbIter', 200, 'n1n2', [n n]);")
AFFINITY_EXAMPLE = (
    "W = mex_build_affinity([0 1; 1 0], sparse([0 1; 1 0]), [0 1.5; 1.5 0], sparse([0 1; 1 0]),"
    " ones(2), [1 1; 2 1; 1 2; 2 2], [1 3; 2 4], struct('fG', 1),"
    " struct('normalization', 'none')); ")

# name: (setup, long call, check[, seconds before Ctrl-C]). The check prints
# 1 when a following call is right. Inputs are seeded; each long call runs for
# several seconds, or, for the passes over elements (on one thread, a second
# or two of arrays of up to a GB), long enough for a Ctrl-C after 0.3 s.
CASES = {
    "gateway_one_thread": (
        "",
        "mex_test_gateway('wait_for_interrupt', 30, 1)",
        "disp(mex_test_gateway('wait_for_interrupt', 0, 1) == 0)"),
    "gateway_threads": (
        "",
        "mex_test_gateway('wait_for_interrupt', 30, 4)",
        "disp(mex_test_gateway('wait_for_interrupt', 0, 4) == 0)"),
    # The search (ties: integer costs), then the unique-optimum shortcut.
    "mex_optimal_assignment": (
        "rand('state', 1); C = randi(1000, 5000);",
        "a = mex_optimal_assignment(C)",
        "disp(isequal(mex_optimal_assignment([4 1; 2 8]), [2; 1]))"),
    "mex_bistochastic": (
        "rand('state', 1); A = rand(3000);",
        "B = mex_bistochastic(A, 0, 1e6)",
        "disp(isequal(mex_bistochastic(ones(3), 1e-9, 100), ones(3) / 3))"),
    # 1500 nodes on 1500 labels, a sparse symmetric W: about 14 sweeps of 0.3 s.
    "mex_icm_refine": (
        "rand('state', 1); n = 1500; N = n * n; r = randi(N, 3 * N, 1); c = randi(N, 3 * N, 1);"
        " v = rand(3 * N, 1); W = sparse([r; c], [c; r], [v; v], N, N); clear r c v;"
        " X0 = eye(n); mask = true(n); unary = rand(N, 1);",
        "[X, h] = mex_icm_refine(X0, mask, W, unary)",
        "disp(isequal(mex_icm_refine([1 0; 0 1], true(2), sparse([0 0 0 1; 0 0 1 0; 0 1 0 0; 1 0 0 0]),"
        " [0; 1; 1; 0]), [0 1; 1 0]))"),
    "mex_build_affinity": (
        AFFINITY_PROBLEM,
        "W = mex_build_affinity(F, G, F, G, ones(n), I12, E12, struct('fG', [1 1]), options)",
        AFFINITY_EXAMPLE + "disp(W(4, 1) == exp(-0.5) && nnz(W) == 2)"),
    "mex_normalize_affinity": (
        AFFINITY_PROBLEM + " W0 = mex_build_affinity(F, G, F, G, ones(n), I12, E12,"
        " struct('fG', [1 1]), struct('normalization', 'none'));",
        "W = mex_normalize_affinity(W0, I12, options)",
        AFFINITY_EXAMPLE + "W1 = mex_normalize_affinity(W, [1 1; 2 1; 1 2; 2 2],"
        " struct('normalization', 'none', 'n1n2', [2 2])); disp(isequal(W1, W))"),
    "mex_linear_to_subs": (
        "setenv('GM_THREADS', '1'); rand('state', 1); ind = int32(randi(1e6, 1.5e8, 1));",
        "[r, c] = mex_linear_to_subs([1000 1000], ind)",
        "[r, c] = mex_linear_to_subs([3 4], [1 3 4 12]); disp(isequal([r; c], [1 3 1 3; 1 1 2 4]))",
        0.3),
    "mex_group_members": (
        "setenv('GM_THREADS', '1'); rand('state', 1); labels = int32(randi(1000, 1.5e8, 1));",
        "[g, k] = mex_group_members(labels, 1000)",
        "[g, k] = mex_group_members([2 1 2 0 3]); disp(isequal(g, {2; [1; 3]; 5}) && isequal(k, [1; 2; 1]))",
        0.3),
    "palette2rgb": (
        "setenv('GM_THREADS', '1'); rand('state', 1); X = uint16(randi(255, 15000, 15000));"
        " map = rand(256, 3);",
        "RGB = palette2rgb(X, map)",
        "disp(isequal(palette2rgb(uint8([0 1]), [0 0 0; 1 1 1]), uint8(cat(3, [0 255], [0 255], [0 255]))))",
        0.3),
    # power iteration that never stops by itself (tol 0), its products on
    # threads (about 6e5 stored entries)
    "matching_solver": (
        "rand('state', 1); W = tril(sprand(2500, 2500, 0.2), -1); [a, b] = ndgrid(1:50);"
        " I12 = [a(:) b(:)];",
        "mex_matching_solver('spectral', W, I12, 50, 50, struct('maxIter', 1e9, 'tol', 0))",
        "disp(sum(mex_matching_solver('spectral', W, I12, 50, 50, struct('maxIter', 50, 'tol', 1e-9))) == 50)"),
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


def interrupt_call(octave, call, delay):
    """Starts the call, types Ctrl-C after delay seconds; returns (problems,
    seconds from Ctrl-C to the prompt)."""
    os.write(octave.fd, ("try, %s; catch err, disp(['caught: ' err.message]), end\n" % call).encode())
    if octave.read_until_prompt(delay) is not None:
        return ["the call ended before Ctrl-C: make it longer"], 0
    pressed = time.monotonic()
    os.write(octave.fd, b"\x03")
    text = octave.read_until_prompt(30)
    waited = time.monotonic() - pressed
    if text is None:
        return ["no prompt 30 s after Ctrl-C"], waited
    problems = []
    if waited > PROMPT_LIMIT:
        problems.append("prompt after %.2f s" % waited)
    caught = [line for line in text.splitlines() if line.startswith("caught: ")]
    if caught:
        problems.append("the script's catch saw the interrupt: %s" % caught[0])
    return problems, waited


def run_case(octave, name, setup, call, check, delay=RUN_BEFORE_CTRL_C):
    """The call interrupted twice: the first leaves the allocator's pools as a
    call leaves them (what the host and the C library keep for later calls);
    the second must leave the resident memory where it found it."""
    if octave.run("unsetenv('GM_THREADS'); " + setup + " 1;") is None:
        return "setup did not finish"
    problems, first = interrupt_call(octave, call, delay)
    waits = [first]
    before = after = octave.resident_mb()
    if not problems:
        problems, second = interrupt_call(octave, call, delay)
        waits.append(second)
        after = octave.resident_mb()
        if after - before > MEMORY_SLACK_MB:
            problems.append("resident memory %.1f MB -> %.1f MB" % (before, after))
    result = octave.run(check)
    if result is None or result.strip().splitlines()[-1:] != ["1"]:
        problems.append("following call: %r" % result)
    print("%-22s prompt after %s s, resident %.1f -> %.1f MB%s"
          % (name, " and ".join("%.3f" % w for w in waits), before, after,
             "" if not problems else ": " + "; ".join(problems)))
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
            problem = run_case(octave, name, *CASES[name])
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
