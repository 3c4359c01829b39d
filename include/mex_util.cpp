// The support library's helpers, in the sections of mex_util.h.
#include "mex_util.h"
#include "MatlabInterface.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// ---- Forced stops -------------------------------------------------------------

void stop() { ASSERT(0); }

// The message is printed first because the assertion that follows ends the call.
void stop(const char* msg) {
    mexPrintf("%s\n", msg);
    ASSERT(0);
}

// Accepts 0 <= val < size: for size 3 the values 0 to 2 pass and 3 fails, and size 0 accepts
// nothing. The value is printed before the assertion because the assertion error itself says only
// "0".
void checkBounds(int val, int size) {
    if (val < 0) {
        mexPrintf("checkBounds failed: val = %d < 0\n", val);
        ASSERT(0);
    }
    if (val >= size) {
        mexPrintf("checkBounds failed: val = %d >= %d\n", val, size);
        ASSERT(0);
    }
}

// ---- Shapes -----------------------------------------------------------------

int getSize3(const mxArray* A) {
    // An array of fewer than three dimensions counts as one layer; a 4 x 5 x 6 array gives 6.
    // Dimensions after the third play no part.
    return mxGetNumberOfDimensions(A) < 3 ? 1 : int(mxGetDimensions(A)[2]);
}

// mxGetM gives the first dimension and mxGetN the product of all the others, so a 4 x 5 x 6 array
// gives 4 here and 30 from mxGetN2.
int mxGetM2(const mxArray* A) { return int(mxGetM(A)); }
int mxGetN2(const mxArray* A) { return int(mxGetN(A)); }

void getSizes(const mxArray* A, int& m, int& n) {
    m = mxGetM2(A);
    n = mxGetN2(A);
}

void getSizes(const mxArray* A, int& m, int& n, int& k) {
    ASSERT(mxGetNumberOfDimensions(A)<=3);
    int l;
    // l is dropped: with at most three dimensions, as asserted above, it is 1.
    getSizes(A, m, n, k, l);
}

void getSizes(const mxArray* A, int& m, int& n, int& k, int& l) {
    ASSERT(mxGetNumberOfDimensions(A)<=4);
    const int nd = int(mxGetNumberOfDimensions(A));
    const mwSize* dims = mxGetDimensions(A);
    getSizes(A, m, n);
    // For three or more dimensions mxGetN has folded the later ones into n, so 4 x 5 x 6 arrives
    // here as 30 and is set back to 5.
    if (nd >= 3) n = int(dims[1]);
    k = nd >= 3 ? int(dims[2]) : 1;
    l = nd >= 4 ? int(dims[3]) : 1;
}

// Changes only the shape, since mxSetDimensions neither allocates nor frees element data. The
// sizes must therefore multiply to the element count A already has, which both setDimensions forms
// assert before they call this.
static void reshape(mxArray* A, std::initializer_list<int> sizes) {
    std::vector<mwSize> dims(sizes.begin(), sizes.end());
    if (mxSetDimensions(A, dims.data(), dims.size()) != 0) ERROR_HERE;
}

namespace {
// A size whose products are exact: a negative size, or a product beyond the
// range of long long, equals no element count.
struct ExactCount {
    long long value;
    bool exact;
    // Has to stay implicit: setDimensions initialises its factors from int with =.
    ExactCount(int v) : value(v), exact(true) {}
    ExactCount(long long v, bool e) : value(v), exact(e) {}
};

// exact is carried from factor to factor, so an overflow in m*n still counts after the
// multiplication by k. Two sizes of 2147483647 multiply to about 4.6e18, which fits; a third
// factor of 3 overflows, exact becomes false and the comparison with the element count fails.
ExactCount operator*(ExactCount a, ExactCount b) {
    long long product = 0;
    const bool exact = a.exact && b.exact && !__builtin_mul_overflow(a.value, b.value, &product);
    return {product, exact};
}

bool operator==(size_t count, ExactCount c) {
    return c.exact && c.value >= 0 && static_cast<unsigned long long>(c.value) == count;
}
}  // namespace

void setDimensions(mxArray* A, int rows, int cols) {
    const ExactCount m = rows, n = cols;
    ASSERT(mxGetNumberOfElements(A)==m*n);
    reshape(A, {rows, cols});
}

void setDimensions(mxArray* A, int rows, int cols, int layers) {
    const ExactCount m = rows, n = cols, k = layers;
    ASSERT(mxGetNumberOfElements(A)==m*n*k);
    reshape(A, {rows, cols, layers});
}

// B keeps its own data and class and takes only the shape of A. The counts must agree because the
// shape change adds and drops no elements: a 6 x 1 array B can become 2 x 3.
void copyDims(const mxArray* A, mxArray* B) {
    ASSERT(mxGetNumberOfElements(A)==mxGetNumberOfElements(B));
    mxSetDimensions(B, mxGetDimensions(A), mxGetNumberOfDimensions(A));
}

// ---- Readers ------------------------------------------------------------------

// A class other than double and int32 fails with the location error in the
// double form and with the assertion "0" in the int form; callers match on each.
void mxArray2array(const mxArray* A, std::vector<double>& v, double offset) {
    if (!readHostElements<mxDOUBLE_CLASS, mxINT32_CLASS>(A, v, offset)) ERROR_HERE;
}

// Accepts double and int32 arrays. The offset is added while reading, so -1 turns MATLAB's 1-based
// indices 1, 2, 3 into 0, 1, 2.
void mxArray2array(const mxArray* A, std::vector<int>& v, int offset) {
    if (!readHostElements<mxDOUBLE_CLASS, mxINT32_CLASS>(A, v, offset)) ASSERT(0);
}

// The copying readers test the class once the vector has its new size, so an
// empty array of a wrong class fails too.
void mxArray2array(const mxArray* A, std::vector<int>& v) {
    v.resize(denseElementCount(A));
    ASSERT(mxGetClassID(A)==mxINT32_CLASS);
    // The result needs no test here, as the assertion above has already settled the class.
    readHostElements<mxINT32_CLASS>(A, v, 0);
}

void mxArray2array(const mxArray* A, std::vector<unsigned char>& v) {
    v.resize(denseElementCount(A));
    ASSERT(mxGetClassID(A)==mxUINT8_CLASS);
    readHostElements<mxUINT8_CLASS>(A, v, 0);
}

void mxArray2array(const mxArray* A, std::vector<char>& v) {
    v.resize(denseElementCount(A));
    ASSERT(mxGetClassID(A)==mxINT8_CLASS);
    readHostElements<mxINT8_CLASS>(A, v, 0);
}

void mxArray2array(const mxArray* A, std::vector<bool>& v) {
    v.resize(denseElementCount(A));
    ASSERT(mxIsLogical(A));
    readHostElements<mxLOGICAL_CLASS>(A, v, 0);
}

// The host gives no text (null) for an empty char array of more than zero
// columns. Octave does not reclaim the text's buffer when the call ends, so
// it is freed here once copied.
static std::string textOf(const mxArray* A) {
    char* text = mxArrayToString(A);
    if (!text) return "";
    const std::string s = text;
    mxFree(text);
    return s;
}

void mxArray2array(const mxArray* A, std::string& s) {
    ASSERT(mxGetClassID(A)==mxCHAR_CLASS);
    s = textOf(A);
}

// Who owns the result depends on the class of A. An int32 array gives a pointer to its own data,
// so writing through it changes A and it must not be freed. A double array gives a new mxCalloc
// buffer that the caller may release with mxFree, or null when the array is empty.
int* readInt32(const mxArray* A) {
    if (mxGetClassID(A) == mxINT32_CLASS) return static_cast<int*>(mxGetData(A));
    if (!mxIsDouble(A)) ASSERT(0);
    // A sparse array holds fewer values than its element count.
    ASSERT(!mxIsSparse(A));
    const int n = mxGetM2(A) * mxGetN2(A);
    if (n == 0) return nullptr;
    int* x = static_cast<int*>(mxCalloc(n, sizeof(int)));
    const double* values = mxGetPr(A);
    // The conversion cuts the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    for (int i = 0; i < n; ++i) x[i] = int(values[i]);
    return x;
}

// ---- Writers ------------------------------------------------------------------

static bool isArrayClass(mxClassID c) {
    switch (c) {
    case mxCELL_CLASS: case mxSTRUCT_CLASS: case mxLOGICAL_CLASS: case mxCHAR_CLASS:
    case mxDOUBLE_CLASS: case mxSINGLE_CLASS: case mxINT8_CLASS: case mxUINT8_CLASS:
    case mxINT16_CLASS: case mxUINT16_CLASS: case mxINT32_CLASS: case mxUINT32_CLASS:
    case mxINT64_CLASS: case mxUINT64_CLASS:
        return true;
    default:
        return false;
    }
}

// A new zero-filled array of class c. Each kind of class has its own creator:
// the host aborts the whole session when asked for a numeric array of a class
// that holds no numbers, and no array at all can be made of the unknown, void
// or function classes.
static mxArray* createOfClass(std::initializer_list<int> sizes, mxClassID c) {
    ASSERT(isArrayClass(c));
    const std::vector<mwSize> dims(sizes.begin(), sizes.end());
    const mwSize nd = dims.size();
    switch (c) {
    case mxCELL_CLASS: return mxCreateCellArray(nd, dims.data());
    case mxSTRUCT_CLASS: return mxCreateStructArray(nd, dims.data(), 0, nullptr);
    case mxLOGICAL_CLASS: return mxCreateLogicalArray(nd, dims.data());
    case mxCHAR_CLASS: return mxCreateCharArray(nd, dims.data());
    default: return mxCreateNumericArray(nd, dims.data(), c, mxREAL);
    }
}

// A new array of class c holding x[i] + offset; a class outside Classes
// raises "0" once the array is made.
template <mxClassID... Classes, class Source>
static mxArray* makeArray(std::initializer_list<int> sizes, mxClassID c, const Source& x,
                          int offset = 0) {
    // When x is a bare pointer it carries no length, so the product of sizes decides how many
    // elements are read and x must hold at least that many.
    mxArray* A = createOfClass(sizes, c);
    if (!writeHostElements<Classes...>(A, x, offset)) ASSERT(0);
    return A;
}

// C serves both as the class of the new array and as the only class the writer accepts, so the two
// cannot disagree and the write finds its class. An empty v gives a 0 x 1 array.
template <mxClassID C, class T>
static mxArray* columnOf(const std::vector<T>& v) {
    return makeArray<C>({int(v.size()), 1}, C, v);
}

mxArray* array2mxArray(const std::vector<double>& v) { return columnOf<mxDOUBLE_CLASS>(v); }
mxArray* array2mxArray(const std::vector<int>& v) { return columnOf<mxINT32_CLASS>(v); }
mxArray* array2mxArray(const std::vector<unsigned char>& v) { return columnOf<mxUINT8_CLASS>(v); }
mxArray* array2mxArray(const std::vector<char>& v) { return columnOf<mxINT8_CLASS>(v); }
mxArray* array2mxArray(const std::vector<bool>& v) { return columnOf<mxLOGICAL_CLASS>(v); }

// c may be double or int32. An offset of 1 turns 0-based indices into MATLAB's 1-based ones: {0,
// 4} is stored as {1, 5}.
mxArray* array2mxArray(const std::vector<int>& v, mxClassID c, int offset) {
    return makeArray<mxDOUBLE_CLASS, mxINT32_CLASS>({int(v.size()), 1}, c, v, offset);
}

// x holds m*n values in column-major order, the order MATLAB stores them in: with m = 2, x[2] is
// the first element of the second column.
mxArray* array2mxArray(const double* x, int m, int n) {
    return makeArray<mxDOUBLE_CLASS>({m, n}, mxDOUBLE_CLASS, x);
}

mxArray* array2mxArray(const bool* x, int m, int n) {
    return makeArray<mxLOGICAL_CLASS>({m, n}, mxLOGICAL_CLASS, x);
}

mxArray* array2mxArray(const int* x, int m, int n) {
    return makeArray<mxINT32_CLASS>({m, n}, mxINT32_CLASS, x);
}

// Widens the ints to double. Double is the only class in the list, so any other c raises the
// assertion in makeArray; the form without c above keeps them as int32.
mxArray* array2mxArray(const int* x, int m, int n, mxClassID c) {
    return makeArray<mxDOUBLE_CLASS>({m, n}, c, x);
}

mxArray* array2mxArray(const double* x, int m, int n, int k, mxClassID c) {
    return makeArray<mxDOUBLE_CLASS>({m, n, k}, c, x);
}

mxArray* create_mxArray(int m, int n, mxClassID c) { return createOfClass({m, n}, c); }
mxArray* createMxArrayInt(int m, int n) { return createOfClass({m, n}, mxINT32_CLASS); }
mxArray* createMxArrayInt(int m, int n, int k) { return createOfClass({m, n, k}, mxINT32_CLASS); }

// The old pointer in out[i] is overwritten and not destroyed, so the slot must not hold the last
// reference to an array.
void fill_out_full(mxArray** out, int i, const double* x, int m, int n) {
    out[i] = array2mxArray(x, m, n);
}

void fill_out_full_int(mxArray** out, int i, const int* x, int m, int n) {
    out[i] = array2mxArray(x, m, n, mxDOUBLE_CLASS);
}

// ---- Host buffers -------------------------------------------------------------

template <class T>
static T* filledBuffer(int n, T value) {
    // An empty request gives null instead of a buffer. Any other result comes from mxCalloc, so it
    // is released with mxFree and not with free or delete.
    if (n == 0) return nullptr;
    T* x = static_cast<T*>(mxCalloc(n, sizeof(T)));
    for (int i = 0; i < n; ++i) x[i] = value;
    return x;
}

double* createArray(int n, double value) { return filledBuffer(n, value); }
int* createArray(int n, int value) { return filledBuffer(n, value); }
bool* createArray(int n, bool value) { return filledBuffer(n, value); }

double* copyArray(const mxArray* A) {
    // Copying mxGetM*mxGetN doubles reads past the data of any other storage.
    ASSERT(mxIsDouble(A)&&!mxIsSparse(A));
    // mxGetN2 is the product of all dimensions after the first, so an array of three or more
    // dimensions is copied whole, as one run of doubles.
    return copyArray(mxGetPr(A), mxGetM2(A) * mxGetN2(A));
}

double* copyArray(const double* x, int n) {
    double* y = static_cast<double*>(mxCalloc(n, sizeof(double)));
    copyArray(x, n, y);
    return y;
}

void copyArray(const double* x, int n, double* dst) {
    // The test keeps memcpy from being given a null pointer, which is not allowed even for zero
    // bytes, and keeps a negative n from turning into a huge unsigned size.
    if (n > 0) std::memcpy(dst, x, n * sizeof(double));
}

// The caller must pass at least n variable arguments, each of type mxArray*, because va_arg can
// check neither the count nor the type. Once this returns, the list may only be handed to va_end.
static void takeArrays(int n, va_list args, mxArray** out) {
    for (int i = 0; i < n; ++i) out[i] = va_arg(args, mxArray*);
}

// Only the pointers are stored; the arrays are neither copied nor taken over. The list itself lies
// in mxCalloc memory and is released with mxFree, while deal_outputs returns the same pointers in
// a vector that frees its own storage.
mxArray** deal_output(int n, ...) {
    mxArray** out = static_cast<mxArray**>(mxCalloc(n, sizeof(mxArray*)));
    va_list args;
    va_start(args, n);
    takeArrays(n, args, out);
    va_end(args);
    return out;
}

std::vector<mxArray*> deal_outputs(int n, ...) {
    std::vector<mxArray*> out(n);
    va_list args;
    va_start(args, n);
    takeArrays(n, args, out.data());
    va_end(args);
    return out;
}

// ---- Struct fields --------------------------------------------------------------

std::vector<std::string> getFieldNames(const mxArray* A) {
    std::vector<std::string> names;
    // Something that is not a struct gives an empty list and no error, so isField answers false
    // for it.
    if (!mxIsStruct(A)) return names;
    const int nfields = mxGetNumberOfFields(A);
    for (int f = 0; f < nfields; ++f) names.push_back(mxGetFieldNameByNumber(A, f));
    return names;
}

// Position of fname in A's field list, -1 when it has no such field.
static int fieldNumber(const mxArray* A, const std::string& fname) {
    const std::vector<std::string> names = getFieldNames(A);
    for (size_t f = 0; f < names.size(); ++f)
        if (names[f] == fname) return int(f);
    return -1;
}

bool isField(const mxArray* A, const std::string& fname) { return fieldNumber(A, fname) >= 0; }

bool isField2(const mxArray* A, const char* fname) { return mxGetFieldNumber(A, fname) >= 0; }

// The host reads and writes struct elements without a bounds check.
static void checkElement(const mxArray* A, int i) {
    ASSERT(0<=i&&size_t(i)<mxGetNumberOfElements(A));
}

// The number of an existing field fname. MEX_UTIL_HOST_FIELD_LOOKUP selects the
// older form, in which the host's field numbers decide existence; both forms
// find the same field.
#ifdef MEX_UTIL_HOST_FIELD_LOOKUP
static int existingFieldNumber(const mxArray* A, const std::string& fname, bool isStructTested) {
    const char* fname2 = fname.c_str();
    if (isStructTested) ASSERT(mxIsStruct(A)&&isField2(A,fname2));
    else ASSERT(isField2(A,fname2));
    const int field = mxGetFieldNumber(A, fname2);
    ASSERT(field>=0);
    return field;
}
#else
static int existingFieldNumber(const mxArray* A, const std::string& fname, bool isStructTested) {
    // Both branches reject an array that is not a struct, since isField is false for it; the flag
    // only changes which condition is asserted. The assertion also guarantees that fieldNumber
    // below does not return -1.
    if (isStructTested) ASSERT(mxIsStruct(A)&&isField(A,fname));
    else ASSERT(isField(A,fname));
    return fieldNumber(A, fname);
}
#endif

// The result is the field's own array and still belongs to A, so the caller must not destroy it.
// It is null when the field of element i was never set; fieldValue is the form that rejects null.
mxArray* getFieldByName(const mxArray* A, int i, const std::string& fname) {
    const int field = existingFieldNumber(A, fname, true);
    checkElement(A, i);
    return mxGetFieldByNumber(A, i, field);
}

mxArray* getFieldByName(const mxArray* A, const std::string& fname) {
    return getFieldByName(A, 0, fname);
}

// A takes over value: the host stores the pointer and makes no copy, so the caller must not
// destroy value afterwards. The host does not destroy the previous value of the field either, so a
// caller that replaces one has to fetch and destroy it first.
void setFieldByName(mxArray* A, int i, const std::string& fname, mxArray* value) {
    const int field = existingFieldNumber(A, fname, false);
    checkElement(A, i);
    mxSetFieldByNumber(A, i, field, value);
}

mxArray* getFieldByName2(const mxArray* A, const char* fname) {
    const int field = mxGetFieldNumber(A, fname);
    ASSERT(field>=0);
    checkElement(A, 0);
    return mxGetFieldByNumber(A, 0, field);
}

mxArray* createStructArray(int n, const std::vector<std::string>& fieldnames) {
    std::vector<const char*> names;
    // name has to be a reference. A copy would end with each step of the loop and leave its
    // pointer in names dangling; this way the pointers borrow the strings of fieldnames, which
    // outlive the creation of the struct.
    for (const std::string& name : fieldnames) names.push_back(name.c_str());
    return mxCreateStructMatrix(n, 1, int(names.size()), names.data());
}

mxArray* createStructArray(int n) { return createStructArray(n, {}); }

// The value of field fname of element i, for a reader that converts it.
static const mxArray* fieldValue(const mxArray* A, int i, const std::string& fname) {
    const mxArray* value = getFieldByName(A, i, fname);
    // A struct made inside a module may hold unset fields.
    ASSERT(value!=nullptr);
    return value;
}

void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, double& x, double offset) {
    // mxGetScalar returns the first element as a double, so a field holding a longer array is
    // accepted and the rest of it is ignored.
    x = mxGetScalar(fieldValue(A, i, fname)) + offset;
}

void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, int& x, int offset) {
    // The fraction is cut before the offset is added: 2.9 with offset -1 gives 2 - 1 = 1.
    x = int(mxGetScalar(fieldValue(A, i, fname))) + offset;
}

void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, std::vector<double>& v,
                         double offset) {
    mxArray2array(fieldValue(A, i, fname), v, offset);
}

void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, std::vector<int>& v,
                         int offset) {
    mxArray2array(fieldValue(A, i, fname), v, offset);
}

void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, std::vector<bool>& v) {
    mxArray2array(fieldValue(A, i, fname), v);
}

void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, std::string& s) {
    mxArray2array(fieldValue(A, i, fname), s);
}

// ---- Cell arrays of strings -------------------------------------------------------

static void storeText(const mxArray* A, std::string& s) { s = textOf(A); }
// This form keeps the host's own text buffer, so whoever receives the list of char* has to release
// each entry with mxFree, and an entry is null where the host gives no text. The std::string form
// copies the text and frees the buffer itself.
static void storeText(const mxArray* A, char*& s) { s = mxArrayToString(A); }

template <class Text>
static void cellStrings(const mxArray* A, std::vector<Text>& out, bool isValid_single) {
    // A cell array gives one string per element in column-major order, and an unset or non-char
    // element is an error. With isValid_single a lone char array is read as a list of one and a
    // null A as an empty list; without it both fail.
    if (A && mxIsCell(A)) {
        out.resize(mxGetNumberOfElements(A));
        for (size_t k = 0; k < out.size(); ++k) {
            const mxArray* As = mxGetCell(A, k);
            if (!As) ASSERT(0);
            ASSERT(mxGetClassID(As)==mxCHAR_CLASS);
            storeText(As, out[k]);
        }
    } else if (!isValid_single) {
        ASSERT(isValid_single);
    } else if (A) {
        ASSERT(mxGetClassID(A)==mxCHAR_CLASS);
        out.resize(1);
        storeText(A, out[0]);
    } else {
        out.clear();
    }
}

void compute_cell_strings(const mxArray* A, std::vector<std::string>& out, bool isValid_single) {
    cellStrings(A, out, isValid_single);
}

void compute_cell_strings(const mxArray* A, std::vector<char*>& out, bool isValid_single) {
    cellStrings(A, out, isValid_single);
}

// ---- Compressed sparse columns ------------------------------------------------

// The readers hand out index arrays, which a full array does not have.
static void checkSparse(const mxArray* A) { ASSERT(mxIsSparse(A)); }

// Nothing is copied: the pointers lead into A's own storage, live only as long as A and change it
// when written through. The entries of column c are pr[k] in row ir[k], counted from 0, for jc[c]
// <= k < jc[c+1].
void readSparse(const mxArray* A, double** pr, mwIndex** ir, mwIndex** jc, mwSize* m, mwSize* n) {
    ASSERT(mxIsDouble(A));
    checkSparse(A);
    *pr = mxGetPr(A);
    *ir = mxGetIr(A);
    *jc = mxGetJc(A);
    *m = mxGetM(A);
    *n = mxGetN(A);
}

void readSparse(const mxArray* A, bool** pr, mwIndex** ir, mwIndex** jc, mwSize* m, mwSize* n) {
    ASSERT(mxIsLogical(A));
    checkSparse(A);
    *pr = static_cast<bool*>(mxGetData(A));
    *ir = mxGetIr(A);
    *jc = mxGetJc(A);
    *m = mxGetM(A);
    *n = mxGetN(A);
}

// The host's indices are copied, not reinterpreted: they are 64 bits wide.
void readSparse(const mxArray* A, double** pr, int** ir, int** jc, int* m, int* n) {
    mwIndex *hostIr, *hostJc;
    mwSize rows, cols;
    // pr still points into A, while ir and jc become new buffers below, which the caller releases
    // with mxFree.
    readSparse(A, pr, &hostIr, &hostJc, &rows, &cols);
    // The last column start is the number of stored entries. The space allocated for A can be
    // larger, so this is the count to copy.
    const mwSize nnz = hostJc[cols];
    // Every row index is below rows and every column start at most nnz.
    ASSERT(rows<=INT_MAX&&cols<=INT_MAX&&nnz<=INT_MAX);
    *ir = static_cast<int*>(mxCalloc(nnz, sizeof(int)));
    *jc = static_cast<int*>(mxCalloc(cols + 1, sizeof(int)));
    for (mwSize k = 0; k < nnz; ++k) (*ir)[k] = int(hostIr[k]);
    // Runs to cols inclusive, because there is one start more than there are columns.
    for (mwSize c = 0; c <= cols; ++c) (*jc)[c] = int(hostJc[c]);
    *m = int(rows);
    *n = int(cols);
}

// Column starts for nnz entries whose columns column(0), column(1), ... are
// sorted: each start is the position of the first entry not in an earlier
// column. Returns the number of entries placed.
template <class Start, class Size, class Column>
static Size columnStarts(Start* jc, Size ncols, Size nnz, Column column) {
    // i moves once through the entries while c moves through the columns. Entries in columns 0, 0,
    // 2 with ncols = 4 give the starts 0, 2, 2, 3, 3: an empty column has the same start as the
    // one after it. jc needs room for ncols + 1 values.
    Size i = 0;
    for (Size c = 0; c < ncols; ++c) {
        jc[c] = Start(i);
        while (i < nnz && column(i) == c) ++i;
    }
    jc[ncols] = Start(i);
    // Less than nnz when an entry is out of order or its column is not below ncols, since the scan
    // cannot get past it: columns 1, 0 with ncols = 2 place only one of the two entries.
    return i;
}

mwSize compute_j2Jc(mwIndex* jc, const mwIndex* j, mwSize ncols, mwSize nnz) {
    return columnStarts(jc, ncols, nnz, [&](mwSize i) { return mwSize(j[i]); });
}

// The number of placed entries is not returned here, so the caller has to be sure that j is sorted
// and below ncols.
void compute_j2Jc(int* jc, const int* j, int ncols, int nnz) {
    columnStarts(jc, ncols, nnz, [&](int i) { return j[i]; });
}

template <class Index, class Size>
static void rowsAndStarts(const Index* ind, Index* ir, Index* jc, Size nnz, Size m, Size n) {
    // An integer division by a zero row count ends the whole session.
    ASSERT(m>0||nnz<=0);
    // ind holds 0-based column-major indices: with m = 3, index 7 lies in row 1 of column 2.
    // Ascending indices give the sorted columns that columnStarts needs.
    for (Size k = 0; k < nnz; ++k) ir[k] = ind[k] % m;
    columnStarts(jc, n, nnz, [&](Size k) { return Size(ind[k] / m); });
}

void fill_irjc_from_ind(const mwIndex* ind, mwIndex* ir, mwIndex* jc, mwSize nnz, mwSize m, mwSize n) {
    rowsAndStarts(ind, ir, jc, nnz, m, n);
}

void fill_irjc_from_ind(const int* ind, int* ir, int* jc, int nnz, int m, int n) {
    rowsAndStarts(ind, ir, jc, nnz, m, n);
}

// value(k) is the value of entry k.
template <class Index, class Size, class Value>
static mxArray* sortedSparse(const Index* ir, const Index* j, Value value, Size m, Size n, Size nnz) {
    // ir and j count from 0 and must be sorted by column. MATLAB also expects the rows to ascend
    // within a column, an order the caller has to supply because the entries are stored as they
    // come.
    mxArray* A = mxCreateSparse(m, n, nnz, mxREAL);
    const Size placed = columnStarts(mxGetJc(A), n, nnz, [&](Size k) { return Size(j[k]); });
    // The host reads and writes through the placed rows unchecked.
    for (Size k = 0; k < placed; ++k) ASSERT(0<=ir[k]&&ir[k]<m);
    mwIndex* rows = mxGetIr(A);
    double* pr = mxGetPr(A);
    for (Size k = 0; k < nnz; ++k) {
        rows[k] = mwIndex(ir[k]);
        pr[k] = value(k);
    }
    return A;
}

mxArray* sparseSorted(const int* ir, const int* j, const double* values, int m, int n, int nnz) {
    return sortedSparse(ir, j, [&](int k) { return values[k]; }, m, n, nnz);
}

mxArray* sparseSorted(const int* ir, const int* j, double value, int m, int n, int nnz) {
    return sortedSparse(ir, j, [&](int) { return value; }, m, n, nnz);
}

mxArray* sparseSorted(const mwIndex* ir, const mwIndex* j, const double* values, mwSize m, mwSize n,
                      mwSize nnz) {
    return sortedSparse(ir, j, [&](mwSize k) { return values[k]; }, m, n, nnz);
}

mxArray* sparseSorted(const mwIndex* ir, const mwIndex* j, double value, mwSize m, mwSize n, mwSize nnz) {
    return sortedSparse(ir, j, [&](mwSize) { return value; }, m, n, nnz);
}

void sparse2full(const mxArray* A, std::vector<double>& v) {
    ASSERT(mxIsSparse(A));
    const size_t m = mxGetM(A), n = mxGetN(A);
    const mwIndex* ir = mxGetIr(A);
    const mwIndex* jc = mxGetJc(A);
    // Positions without a stored entry keep this 0. The entry in row ir[k] of column c goes to
    // ir[k] + c*m, so with m = 3 row 1 of column 2 lands in v[7].
    v.assign(m * n, 0.0);
    // Sparse arrays are double or logical.
    withHostElements<mxDOUBLE_CLASS, mxLOGICAL_CLASS>(A, [&](auto x) {
        for (size_t c = 0; c < n; ++c)
            for (mwIndex k = jc[c]; k < jc[c + 1]; ++k) v[ir[k] + c * m] = x.data[k];
    });
}

// ---- Snapshots ------------------------------------------------------------------

static std::string snapshotPrefix() {
    // An unset or empty variable selects the fixed folder. Otherwise a slash is added when the
    // text does not end in one, because TEMPSAVE joins prefix and name directly: "snaps" becomes
    // "snaps/".
    const char* folder = std::getenv("MEX_SNAPSHOT_FOLDER");
    if (!folder || !*folder) return "C:\\usrdir\\temp\\trash\\";
    std::string prefix = folder;
    if (prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
    return prefix;
}

// Set once when the module is loaded, so a later change of the environment variable has no effect
// until the module is loaded again.
std::string filepath_save_trash = snapshotPrefix();

// A MATLAB variable name. It is also the file name below the snapshot folder,
// so it can hold no separator or parent step that would lead out of it.
static bool isVarName(const std::string& name) {
    // ASCII only, whatever the host's locale.
    const auto letter = [](char c) { return ('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z'); };
    const auto digit = [](char c) { return '0' <= c && c <= '9'; };
    // The test for an empty name comes first because name[0] is read here. "a_1" passes, "1a" and
    // "_a" fail on their first character, and "a.b" fails in the loop below.
    if (name.empty() || name.size() > 63 || !letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !digit(c) && c != '_') return false;
    return true;
}

void TEMPSAVE(mxArray* A, const std::string& name) {
    ASSERT(isVarName(name));
    // The name serves as both file name and variable name. The file is opened in mode "w", so a
    // second snapshot under the same name replaces the first.
    MatlabInterface::saveVariable(filepath_save_trash + name + ".mat", name, A);
}

// Reshapes A itself, which keeps the new m x n shape after the save. The name is tested only
// afterwards, in the form called below.
void TEMPSAVE(mxArray* A, const std::string& name, int m, int n) {
    setDimensions(A, m, n);
    TEMPSAVE(A, name);
}

void TEMPSAVE(mxArray* A, const std::string& name, int m, int n, int k) {
    setDimensions(A, m, n, k);
    TEMPSAVE(A, name);
}

void TEMPSAVE(const std::vector<int>& v, const std::string& name, int m, int n) {
    // The ints are saved as doubles in a temporary column, which is given its shape by the call
    // below and destroyed here afterwards. v must hold exactly m*n elements, or setDimensions
    // raises its assertion.
    mxArray* A = array2mxArray(v, mxDOUBLE_CLASS, 0);
    TEMPSAVE(A, name, m, n);
    mxDestroyArray(A);
}

// Here v must hold m*n*k elements: 24 values can be saved as 2 x 3 x 4.
void TEMPSAVE(const std::vector<int>& v, const std::string& name, int m, int n, int k) {
    mxArray* A = array2mxArray(v, mxDOUBLE_CLASS, 0);
    TEMPSAVE(A, name, m, n, k);
    mxDestroyArray(A);
}
