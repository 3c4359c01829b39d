// The entry storage of the sparse output W of the affinity modules: allocated
// unfilled, for the passes that write every entry, with its pages prepared
// for the way those passes run.
#ifndef SPARSE_OUTPUT_H
#define SPARSE_OUTPUT_H

#include "mex.h"

// Gives the sparse A, created with no entries, storage for exactly nnz
// entries, left unfilled: the host's creator zero-fills it, a pass over
// hundreds of megabytes that the assembly overwrites anyway. The displaced
// storage is released first, as the interface asks. The row indices and the
// values are faulted in at once when their pass runs on one thread.
void reserveEntries(mxArray* A, int nnz, bool faultInRows, bool faultInValues);

#endif
