#include "sparse_output.h"

#include <cstddef>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

// Prepares the pages of [p, p + bytes) for the pass that fills them. Large
// pages for a buffer of W's usual size (fewer faults, and a cheaper
// release); small buffers keep ordinary pages: they may lie in the
// allocator's heap, which other allocations reuse. For a pass on one thread
// every page is faulted in at once where the system offers it (Linux 5.14
// and later), much cheaper than a fault per page on the first write; a pass
// on threads faults its pages as it writes them, the threads in parallel,
// faster than the one call. Elsewhere, or if refused, the pages fault on
// first write as usual.
static void preparePages(void* p, std::size_t bytes, bool faultIn) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(p) + page - 1) / page * page;
    const std::uintptr_t end = (std::uintptr_t(p) + bytes) / page * page;
    if (begin >= end) return;
    void* const start = reinterpret_cast<void*>(begin);
    if (bytes >= (std::size_t(64) << 20)) madvise(start, end - begin, MADV_HUGEPAGE);
    if (faultIn) madvise(start, end - begin, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
    (void)faultIn;
#endif
}

void reserveEntries(mxArray* A, int nnz, bool faultInRows, bool faultInValues) {
    if (nnz == 0) return;
    mxFree(mxGetPr(A));
    mxFree(mxGetIr(A));
    void* pr = mxMalloc(std::size_t(nnz) * sizeof(double));
    void* ir = mxMalloc(std::size_t(nnz) * sizeof(mwIndex));
    preparePages(pr, std::size_t(nnz) * sizeof(double), faultInValues);
    preparePages(ir, std::size_t(nnz) * sizeof(mwIndex), faultInRows);
    mxSetPr(A, static_cast<double*>(pr));
    mxSetIr(A, static_cast<mwIndex*>(ir));
    mxSetNzmax(A, nnz);
}
