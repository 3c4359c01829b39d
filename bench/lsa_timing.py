"""Times scipy's linear_sum_assignment on the matrices of a benchmark file.

Usage: python3 lsa_timing.py MATRICES RESULTS REPEATS
MATRICES holds an int64 count, then per matrix int64 rows, int64 cols and the
float64 entries in column-major order. RESULTS gets one line per matrix: the
best time in seconds over REPEATS runs and the optimal cost.
"""
import sys
import time

import numpy as np
from scipy.optimize import linear_sum_assignment

from bench_io import reader


def read_matrices(path):
    take = reader(path)
    count = int(take(np.int64, 1)[0])
    for _ in range(count):
        rows, cols = (int(v) for v in take(np.int64, 2))
        yield take(np.float64, rows * cols).reshape((rows, cols), order="F").copy()


def main():
    matrices_path, results_path, repeats = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(results_path, "w") as out:
        for cost_matrix in read_matrices(matrices_path):
            best = float("inf")
            for _ in range(repeats):
                start = time.perf_counter()
                rows, cols = linear_sum_assignment(cost_matrix)
                best = min(best, time.perf_counter() - start)
            out.write("%.9f %.17g\n" % (best, cost_matrix[rows, cols].sum()))


if __name__ == "__main__":
    main()
