// Bench-only: [assignment, cost, path, peakBytes] = mex_assignment_probe(C, search)
// runs the assignment core on C, the module's way (search false) or the
// searches alone (search true). path tells which way the module went: 1 the
// unique-optimum shortcut, 2 the search on exact costs, 3 the search proved
// unique, 4 the steps on the working matrix, 0 none (search true: always
// 0); peakBytes is the most memory the core held at once. Expects a full
// double C.
#include <cstdlib>
#include <new>

#include "mex.h"
#include "hungarian.h"

namespace {
// Every allocation of this module goes through the operators below: a size
// header in front of each block keeps the running total and its peak.
std::size_t heldBytes = 0, peakBytes = 0;
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* take(std::size_t size) {
    char* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    heldBytes += size;
    if (heldBytes > peakBytes) peakBytes = heldBytes;
    return block + kHeader;
}

void give(void* p) {
    if (!p) return;
    char* block = static_cast<char*>(p) - kHeader;
    heldBytes -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}
}  // namespace

void* operator new(std::size_t size) { return take(size); }
void* operator new[](std::size_t size) { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < 2 || !mxIsDouble(prhs[0]) || mxIsSparse(prhs[0]))
        mexErrMsgTxt("Usage: mex_assignment_probe(C, search) with a full double C.");
    const std::size_t nRows = mxGetM(prhs[0]), nCols = mxGetN(prhs[0]);
    const bool searchOnly = mxGetScalar(prhs[1]) != 0;
    plhs[0] = mxCreateDoubleMatrix(nRows, 1, mxREAL);
    double cost = 0;
    AssignmentPath path = AssignmentPath::none;
    heldBytes = peakBytes = 0;
    const AssignmentStatus status =
        searchOnly ? hungarianSearch(mxGetPr(plhs[0]), &cost, mxGetPr(prhs[0]), nRows, nCols)
                   : assignmentoptimal(mxGetPr(plhs[0]), &cost, mxGetPr(prhs[0]), nRows, nCols, &path);
    if (status != AssignmentStatus::ok) mexErrMsgTxt("The costs hold a negative or NaN entry.");
    const double pathCode = double(int(path));  // in the order of AssignmentPath
    if (nlhs > 1) plhs[1] = mxCreateDoubleScalar(cost);
    if (nlhs > 2) plhs[2] = mxCreateDoubleScalar(pathCode);
    if (nlhs > 3) plhs[3] = mxCreateDoubleScalar(double(peakBytes));
}
