"""Reading the binary files that the benchmarks write for their Python peers."""
import numpy as np


def reader(path):
    """take(dtype, count): the next count values of dtype from the file at path."""
    data = np.fromfile(path, dtype=np.uint8)
    pos = 0

    def take(dtype, count):
        nonlocal pos
        size = np.dtype(dtype).itemsize * count
        values = data[pos:pos + size].view(dtype)
        pos += size
        return values

    return take
