"""The four graph-matching solvers in plain numpy on the dense affinity K, timed.

Usage: python3 solvers_numpy.py PROBLEMS OPTIONS RESULTS REPEATS

The peer of bench_solvers.m: spectral matching, the integer projected fixed
point method, reweighted random walks and graduated assignment written from
their papers the way a numpy library computes them, on the dense symmetric K
(one matrix-vector product with K per step, numpy element-wise passes for
the rest, scipy's linear_sum_assignment for the discrete steps), with the
same steps, options and stopping rules as the toolbox's solvers (help
match_spectral and the others). BLAS threads follow the environment
(OPENBLAS_NUM_THREADS=1 for one).

PROBLEMS holds an int64 count, then per problem int64 n1, n2, n12 and nnz,
the candidates I12 (n12 x 2 float64, column-major, 1-based) and the lower
triangle of W as nnz int64 rows, nnz int64 columns (0-based) and nnz float64
values. OPTIONS is a JSON object {solver: {option: value}} for the solvers
"spectral", "ipfp", "rrwm" and "graduated_assignment". RESULTS gets one line
per problem and solver, in that order: the solver, the best time in seconds
over REPEATS runs (K built beforehand, not timed), the iterations, then the
1-based candidates of the matching.
"""
import json
import math
import sys
import time

import numpy as np
from scipy.optimize import linear_sum_assignment

from bench_io import reader


def read_problems(path):
    take = reader(path)
    for _ in range(int(take(np.int64, 1)[0])):
        n1, n2, n12, nnz = (int(v) for v in take(np.int64, 4))
        I12 = take(np.float64, 2 * n12).reshape((n12, 2), order="F").astype(np.int64)
        rows, cols = take(np.int64, nnz), take(np.int64, nnz)
        vals = take(np.float64, nnz)
        K = np.zeros((n12, n12))
        K[rows, cols] = vals
        K[cols, rows] = vals
        yield n1, n2, I12, K


class Problem:
    def __init__(self, n1, n2, I12):
        self.n1, self.n2, self.n12 = n1, n2, I12.shape[0]
        self.a, self.b = I12[:, 0] - 1, I12[:, 1] - 1
        self.n = max(n1, n2)

    def discrete(self, x):
        """The one-to-one matching of largest total score x over the candidates."""
        m = max(float(x.max(initial=0.0)), 0.0)
        C = np.full((self.n1, self.n2), np.inf)
        C[self.a, self.b] = m - x
        finite = C[np.isfinite(C)]
        big = (finite.max(initial=0.0) * 10 + 1) * C.size   # forbidden pairs, dropped below
        rows, cols = linear_sum_assignment(np.where(np.isfinite(C), C, big))
        chosen = np.zeros((self.n1, self.n2), dtype=bool)
        keep = np.isfinite(C[rows, cols])
        chosen[rows[keep], cols[keep]] = True
        return chosen[self.a, self.b].astype(float)

    def softassign(self, q, beta, tol, max_iter):
        """exp(beta*q) on the square grid (slack rows or columns of score 0),
        rows shifted by their largest entry, then Sinkhorn scaling."""
        E = np.full((self.n, self.n), -np.inf)
        E[self.n1:, :] = 0
        E[:, self.n2:] = 0
        E[self.a, self.b] = beta * q
        top = E.max(axis=1)
        top[top == -np.inf] = 0
        E = E - top[:, None]
        E[(E < -600) & (E > -np.inf)] = -600
        B = sinkhorn(np.exp(E), tol, int(max_iter))
        return B[self.a, self.b]


def sinkhorn(X, tol, max_iter):
    for _ in range(max_iter):
        before = X
        r = X.sum(axis=1)
        r[r != 0] = 1 / r[r != 0]
        X = X * r[:, None]
        c = X.sum(axis=0)
        c[c != 0] = 1 / c[c != 0]
        X = X * c[None, :]
        if tol > math.sqrt(((X - before) ** 2).sum()):
            break
    return X


def norm(v):
    return math.sqrt(v @ v)


def advance(x, x_new, tol):
    """The move to x_new, and whether it was at most tol*norm(x_new)."""
    return x_new, norm(x_new - x) <= tol * norm(x_new)


def spectral(K, p, o):
    x = np.full(p.n12, 1 / math.sqrt(p.n12))
    y = K @ x
    iterations = 0
    while iterations < o["maxIter"]:
        length = norm(y)
        if length == 0:
            break
        x_new = y / length
        y = K @ x_new
        iterations += 1
        x, done = advance(x, x_new, o["tol"])
        if done:
            break
    return p.discrete(x), iterations


def ipfp(K, p, o):
    x = np.full(p.n12, 1 / max(p.n1, p.n2))
    y = K @ x
    score = x @ y
    best, X = -np.inf, None
    iterations = 0
    while iterations < o["maxIter"]:
        b = p.discrete(y)
        wb = K @ b
        b_score = b @ wb
        if b_score > best:
            best, X = b_score, b
        C = b @ y - score
        D = b_score - 2 * (b @ y) + score
        t = 1.0 if D >= 0 else max(0.0, min(1.0, -C / D))
        y = y + t * (wb - y)
        x_new = x + t * (b - x)
        iterations += 1
        x, done = advance(x, x_new, o["tol"])
        if done:
            break
        score = x @ y
    return X, iterations


def rrwm(K, p, o):
    d_max = max(float(K.sum(axis=1).max(initial=0.0)), 0.0) or 1.0
    x = np.full(p.n12, 1 / p.n12)
    walk = (K @ x) / d_max
    restart = o["restart"]
    iterations = 0
    while iterations < o["maxIter"]:
        top = max(float(walk.max(initial=0.0)), 0.0)
        if top > 0:
            jump = p.softassign(walk / top, o["inflation"], o["sinkhornTol"], o["sinkhornIter"])
        else:
            jump = p.softassign(walk, 0, o["sinkhornTol"], o["sinkhornIter"])
        x_new = (1 - restart) * walk + restart * (jump / jump.sum())
        x_new = x_new / x_new.sum()
        y = K @ x_new
        walk = y / d_max
        iterations += 1
        x, done = advance(x, x_new, o["tol"])
        if done:
            break
    return p.discrete(x), iterations


def graduated_assignment(K, p, o):
    scale = max(float(K.max(initial=0.0)), 0.0) or 1.0
    x = p.softassign(np.zeros(p.n12), 0, o["sinkhornTol"], o["sinkhornIter"])
    y = K @ x
    iterations = 0
    beta = o["betaStart"]
    while True:
        for _ in range(int(o["innerIter"])):
            x_new = p.softassign(y / scale, beta, o["sinkhornTol"], o["sinkhornIter"])
            y = K @ x_new
            iterations += 1
            x, done = advance(x, x_new, o["innerTol"])
            if done:
                break
        if not beta * o["betaRate"] <= o["betaMax"]:
            break
        beta = beta * o["betaRate"]
    return p.discrete(x), iterations


SOLVERS = {"spectral": spectral, "ipfp": ipfp, "rrwm": rrwm,
           "graduated_assignment": graduated_assignment}


def main():
    problems_path, options_path, results_path, repeats = sys.argv[1:5]
    with open(options_path) as f:
        options = json.load(f)
    with open(results_path, "w") as out:
        for n1, n2, I12, K in read_problems(problems_path):
            p = Problem(n1, n2, I12)
            for name, solve in SOLVERS.items():
                best = math.inf
                for _ in range(int(repeats)):
                    start = time.perf_counter()
                    X, iterations = solve(K, p, options[name])
                    best = min(best, time.perf_counter() - start)
                matched = " ".join(str(k + 1) for k in np.flatnonzero(X))
                out.write("%s %.9f %d %s\n" % (name, best, iterations, matched))


if __name__ == "__main__":
    main()
