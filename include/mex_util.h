// Support library: the host-side helpers the modules share. Each check in
// this file and in mex_util.cpp names the file in its assertion message,
// which callers match on, so these helpers stay together, in sections:
//   Forced stops        stop, checkBounds
//   Typed access        HostElements, hasHostClass, withHostElements,
//                       HostClasses, readHostElements, writeHostElements
//                       (the one class dispatch)
//   Shapes              getSize3, mxGetM2, getSizes, setDimensions, copyDims
//   Readers             mxArray2array, readInt32
//   Writers             array2mxArray, create_mxArray, fill_out_full
//   Host buffers        createArray, copyArray, deal_output
//   Struct fields       getFieldByName, isField, mxArrayStruct2array; cell
//                       arrays of strings (compute_cell_strings)
//   Compressed columns  readSparse, compute_j2Jc, fill_irjc_from_ind,
//                       sparseSorted, sparse2full
//   Snapshots           filepath_save_trash, TEMPSAVE
// Included from here: the assertion macros (mex_assert.h), the console
// printers and number text (mex_print.h), int_range.h. Sizes and counts are
// int; indices cross the boundary 1-based, so the readers and writers take an
// additive offset (-1 turns MATLAB indices 0-based).
#ifndef MEX_UTIL_H
#define MEX_UTIL_H

#include "int_range.h"
#include "mex.h"
#include "mex_assert.h"
#include "mex_print.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

// ---- Forced stops -----------------------------------------------------------

// The assertion error with the text "0".
void stop();
void stop(const char* msg);
// Passes silently for 0 <= val < size; otherwise prints which bound failed and stops.
void checkBounds(int val, int size);

// ---- Typed access to host data ---------------------------------------------

// A view on the data of a host array of one class; convert() gives the value
// an element of that class holds when v is stored in it.
template <class E>
struct HostElements {
    using element = E;
    E* data;
    template <class V>
    static E convert(V v) { return static_cast<E>(v); }
};

// Logical elements hold 1 for every non-zero value.
struct HostLogicalElements {
    using element = mxLogical;
    mxLogical* data;
    template <class V>
    static mxLogical convert(V v) { return v != 0; }
};

template <mxClassID C> struct HostClass;
template <> struct HostClass<mxLOGICAL_CLASS> { using elements = HostLogicalElements; };
template <> struct HostClass<mxDOUBLE_CLASS> { using elements = HostElements<double>; };
template <> struct HostClass<mxSINGLE_CLASS> { using elements = HostElements<float>; };
template <> struct HostClass<mxINT8_CLASS> { using elements = HostElements<std::int8_t>; };
template <> struct HostClass<mxUINT8_CLASS> { using elements = HostElements<std::uint8_t>; };
template <> struct HostClass<mxINT16_CLASS> { using elements = HostElements<std::int16_t>; };
template <> struct HostClass<mxUINT16_CLASS> { using elements = HostElements<std::uint16_t>; };
template <> struct HostClass<mxINT32_CLASS> { using elements = HostElements<std::int32_t>; };
template <> struct HostClass<mxUINT32_CLASS> { using elements = HostElements<std::uint32_t>; };
template <> struct HostClass<mxINT64_CLASS> { using elements = HostElements<std::int64_t>; };
template <> struct HostClass<mxUINT64_CLASS> { using elements = HostElements<std::uint64_t>; };

template <mxClassID C>
typename HostClass<C>::elements hostElements(void* data) {
    using Elements = typename HostClass<C>::elements;
    return Elements{static_cast<typename Elements::element*>(data)};
}

// Whether A's class is one of Classes, without asking for its data.
template <mxClassID... Classes>
bool hasHostClass(const mxArray* A) {
    const mxClassID c = mxGetClassID(A);
    return ((c == Classes) || ...);
}

// Calls f with the typed view on A's data when A's class is one of Classes;
// returns whether it did. The data is asked for only then: the host cannot
// hand out the data of some classes (a function handle's ends the session).
template <mxClassID... Classes, class F>
bool withHostElements(const mxArray* A, F&& f) {
    if (!hasHostClass<Classes...>(A)) return false;
    const mxClassID c = mxGetClassID(A);
    void* data = mxGetData(A);
    return ((c == Classes && (f(hostElements<Classes>(data)), true)) || ...);
}

// A list of classes, named once where its users test and read it.
template <mxClassID... Classes>
struct HostClasses {
    static bool has(const mxArray* A) { return hasHostClass<Classes...>(A); }
    template <class F>
    static bool with(const mxArray* A, F&& f) { return withHostElements<Classes...>(A, f); }
};

// The elements a dense reader sizes its vector for. Every dense reader refuses
// a sparse array, whose element count may exceed any memory (a vector that
// large would throw and end the session), so it is not sized for one.
inline size_t denseElementCount(const mxArray* A) {
    return mxIsSparse(A) ? 0 : mxGetNumberOfElements(A);
}

// v = A's elements in column-major order, each (element + offset) converted
// to T in the arithmetic of the two operands (a double element plus an int
// offset is added in double, then truncated toward zero). Returns false, with
// v resized but not filled, when A's class is not one of Classes.
template <mxClassID... Classes, class T, class O>
bool readHostElements(const mxArray* A, std::vector<T>& v, O offset) {
    v.resize(denseElementCount(A));
    return withHostElements<Classes...>(A, [&](auto x) {
        // A sparse array holds fewer values than its element count.
        ASSERT(!mxIsSparse(A));
        for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<T>(x.data[i] + offset);
    });
}

// Stores x[i] + offset, converted as A's class holds it, in every element of A
// (x must hold that many). Returns false, leaving A as it is, when A's class
// is not one of Classes.
template <mxClassID... Classes, class Source, class O>
bool writeHostElements(mxArray* A, const Source& x, O offset) {
    const size_t n = mxGetNumberOfElements(A);
    return withHostElements<Classes...>(A, [&](auto y) {
        for (size_t i = 0; i < n; ++i) y.data[i] = y.convert(x[i] + offset);
    });
}

// ---- Shapes -----------------------------------------------------------------

// 1 for fewer than 3 dimensions, else the size of the third.
int getSize3(const mxArray* A);
int mxGetM2(const mxArray* A);
int mxGetN2(const mxArray* A);
void getSizes(const mxArray* A, int& m, int& n);
void getSizes(const mxArray* A, int& m, int& n, int& k);
void getSizes(const mxArray* A, int& m, int& n, int& k, int& l);
// Column-major reshapes in place; A must hold exactly m*n (m*n*k) elements.
void setDimensions(mxArray* A, int m, int n);
void setDimensions(mxArray* A, int m, int n, int k);
// Gives B the dimensions of A; both must hold as many elements.
void copyDims(const mxArray* A, mxArray* B);

// ---- Readers: v is replaced by A's elements in column-major order -----------
// None of them accepts sparse storage.

// double (offset + value) or int32 (value converted, plus offset).
void mxArray2array(const mxArray* A, std::vector<double>& v, double offset);
// double (value + offset in double, truncated toward zero) or int32 (value + offset).
void mxArray2array(const mxArray* A, std::vector<int>& v, int offset);
void mxArray2array(const mxArray* A, std::vector<int>& v);            // int32
void mxArray2array(const mxArray* A, std::vector<unsigned char>& v);  // uint8
void mxArray2array(const mxArray* A, std::vector<char>& v);           // int8
void mxArray2array(const mxArray* A, std::vector<bool>& v);           // logical
// A char array's text.
void mxArray2array(const mxArray* A, std::string& s);
// int32: A's own data, so writes through it change A. double: a new host
// buffer of the values truncated toward zero, null when A is empty.
int* readInt32(const mxArray* A);

// ---- Writers: new real arrays; vectors become columns -----------------------

mxArray* array2mxArray(const std::vector<double>& v);
mxArray* array2mxArray(const std::vector<int>& v);
// Class c is double or int32; each element is v[i] + offset.
mxArray* array2mxArray(const std::vector<int>& v, mxClassID c, int offset);
mxArray* array2mxArray(const std::vector<unsigned char>& v);
mxArray* array2mxArray(const std::vector<char>& v);
mxArray* array2mxArray(const std::vector<bool>& v);
mxArray* array2mxArray(const double* x, int m, int n);
mxArray* array2mxArray(const bool* x, int m, int n);
mxArray* array2mxArray(const int* x, int m, int n);
// An m x n array of class c; only double is filled (x converted).
mxArray* array2mxArray(const int* x, int m, int n, mxClassID c);
// An m x n x k array of class c; only double is filled.
mxArray* array2mxArray(const double* x, int m, int n, int k, mxClassID c);
// m x n of class c, zero-filled (cell and struct arrays hold no values).
mxArray* create_mxArray(int m, int n, mxClassID c);
mxArray* createMxArrayInt(int m, int n);
mxArray* createMxArrayInt(int m, int n, int k);
void fill_out_full(mxArray** out, int i, const double* x, int m, int n);
// out[i] = a double m x n array holding x converted.
void fill_out_full_int(mxArray** out, int i, const int* x, int m, int n);

// ---- Host buffers (mxCalloc; the caller may mxFree them) --------------------

// n elements equal to value; null for n = 0.
double* createArray(int n, double value);
int* createArray(int n, int value);
bool* createArray(int n, bool value);
// mxGetM(A)*mxGetN(A) doubles copied from A's real data.
double* copyArray(const mxArray* A);
double* copyArray(const double* x, int n);
void copyArray(const double* x, int n, double* dst);
// The n array pointers that follow, in order.
mxArray** deal_output(int n, ...);
std::vector<mxArray*> deal_outputs(int n, ...);

// ---- Struct fields and cell arrays of strings -------------------------------
// Field names match as whole strings, case included. There is no default for
// a missing field: a caller that wants one tests isField first.

std::vector<std::string> getFieldNames(const mxArray* A);
bool isField(const mxArray* A, const std::string& fname);
// Field fname of element i, A's own value as the host holds it (null when unset).
mxArray* getFieldByName(const mxArray* A, int i, const std::string& fname);
mxArray* getFieldByName(const mxArray* A, const std::string& fname);
// Stores value as field fname of element i; A takes it over.
void setFieldByName(mxArray* A, int i, const std::string& fname, mxArray* value);
// n x 1 struct arrays with the given fields (all unset) or none.
mxArray* createStructArray(int n, const std::vector<std::string>& fieldnames);
mxArray* createStructArray(int n);
// Existence and lookup by the host's field numbers.
bool isField2(const mxArray* A, const char* fname);
mxArray* getFieldByName2(const mxArray* A, const char* fname);

// Field readers: the field is looked up as getFieldByName does, then converted.
// Scalars: the field's first element; the int form truncates, then adds offset.
void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, double& x, double offset);
void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, int& x, int offset);
void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, std::vector<double>& v, double offset);
void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, std::vector<int>& v, int offset);
void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, std::vector<bool>& v);
void mxArrayStruct2array(const mxArray* A, int i, const std::string& fname, std::string& s);

// The texts of a cell array of strings in column-major cell order; a single
// char array counts as one text when isValid_single; a null A (an input not
// given) gives none. The char* form keeps the host's own copies.
void compute_cell_strings(const mxArray* A, std::vector<std::string>& out, bool isValid_single);
void compute_cell_strings(const mxArray* A, std::vector<char*>& out, bool isValid_single);

// ---- Compressed sparse columns ----------------------------------------------
// Values, 0-based row indices and n+1 column starts. The host-index forms use
// the host's index arrays; the int forms serve the 32-bit-int interface and
// take the same steps.

// A's own values, row indices and column starts, and its sizes. A is a sparse
// double array (the bool form: a sparse logical one, one byte a value).
void readSparse(const mxArray* A, double** pr, mwIndex** ir, mwIndex** jc, mwSize* m, mwSize* n);
void readSparse(const mxArray* A, bool** pr, mwIndex** ir, mwIndex** jc, mwSize* m, mwSize* n);
// The int form: pr is A's own; ir and jc are new host buffers (the caller's)
// holding A's indices as ints, so A's row count, column count and number of
// entries must fit an int.
void readSparse(const mxArray* A, double** pr, int** ir, int** jc, int* m, int* n);
// Column starts jc[0..ncols] from the sorted column list j of nnz entries. An
// entry out of order, or not below ncols, ends the placing: jc[ncols] counts
// the entries placed, which the host-index form returns.
mwSize compute_j2Jc(mwIndex* jc, const mwIndex* j, mwSize ncols, mwSize nnz);
void compute_j2Jc(int* jc, const int* j, int ncols, int nnz);
// From nnz sorted 0-based linear indices of an m-row matrix with n columns:
// ir[k] = ind[k] mod m, jc as compute_j2Jc with the columns ind[k] / m.
void fill_irjc_from_ind(const mwIndex* ind, mwIndex* ir, mwIndex* jc, mwSize nnz, mwSize m, mwSize n);
void fill_irjc_from_ind(const int* ind, int* ir, int* jc, int nnz, int m, int n);
// A new m x n sparse double array with room for nnz entries: rows and values
// copied, column starts as compute_j2Jc from the sorted column list j. Every
// placed row must lie in [0, m).
mxArray* sparseSorted(const int* ir, const int* j, const double* values, int m, int n, int nnz);
mxArray* sparseSorted(const int* ir, const int* j, double value, int m, int n, int nnz);
mxArray* sparseSorted(const mwIndex* ir, const mwIndex* j, const double* values, mwSize m, mwSize n, mwSize nnz);
mxArray* sparseSorted(const mwIndex* ir, const mwIndex* j, double value, mwSize m, mwSize n, mwSize nnz);
// v = the m*n dense column-major copy of the sparse A (a logical A gives 0 and 1).
void sparse2full(const mxArray* A, std::vector<double>& v);

// ---- Snapshots --------------------------------------------------------------

// Prefix of every snapshot path. Set when the module is loaded: the folder in
// the environment variable MEX_SNAPSHOT_FOLDER (a separator added when it has
// none at its end), else the built-in "C:\usrdir\temp\trash\", used as it
// stands on every platform.
extern std::string filepath_save_trash;
// Writes A as variable name (a MATLAB variable name: a letter, then letters,
// digits and underscores, at most 63 characters) to the MAT-file
// filepath_save_trash + name + ".mat" and prints "saved file <path>". The
// sized forms first reshape A in place as setDimensions does; the vector
// forms save v as a double array of that shape.
void TEMPSAVE(mxArray* A, const std::string& name);
void TEMPSAVE(mxArray* A, const std::string& name, int m, int n);
void TEMPSAVE(mxArray* A, const std::string& name, int m, int n, int k);
void TEMPSAVE(const std::vector<int>& v, const std::string& name, int m, int n);
void TEMPSAVE(const std::vector<int>& v, const std::string& name, int m, int n, int k);

#endif
