// Matrix<T>: a dense column-major matrix of T (element (i, j) at i + j*p) with
// its conversions from and to host arrays. n = p*q = data.size() after every
// operation; for a host array of more than two dimensions q is the product of
// all dimensions after the first.
#ifndef MATRIX_H
#define MATRIX_H

#include "MatlabInterface.h"
#include "mex.h"
#include "mex_util.h"

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

template <class T>
class Matrix {
public:
    int p = 0;  // rows
    int q = 0;  // columns
    int n = 0;  // elements, p*q
    std::vector<T> data;

    Matrix() = default;
    Matrix(int p, int q) { resize(p, q); }
    explicit Matrix(const std::vector<T>& v) : p(int(v.size())), q(1), n(p), data(v) {}
    explicit Matrix(const mxArray* A) { readmxArray(A); }

    // Keeps the first elements of data; new ones are 0.
    void resize(int p, int q) {
        // A negative size would make the vector throw, which ends the session.
        ASSERT(p>=0&&q>=0);
        this->p = p;
        this->q = q;
        n = p * q;
        data.resize(n);
    }

    // The classes the converting readers take.
    using Readable = HostClasses<mxLOGICAL_CLASS, mxDOUBLE_CLASS, mxSINGLE_CLASS, mxUINT8_CLASS,
                                 mxUINT16_CLASS, mxINT32_CLASS, mxUINT32_CLASS>;

    // Reads A's elements converted to T (classes: logical, double, single,
    // uint8, uint16, int32, uint32) and its row and column counts.
    void readmxArray(const mxArray* A) {
        readmxArray(A, data, T(0));
        p = mxGetM2(A);
        q = mxGetN2(A);
        n = p * q;
    }

    // v[i] = (element + val) converted to T; val must be 0 for a logical A.
    static void readmxArray(const mxArray* A, std::vector<T>& v, T val) {
        checkReadable(A, val);
        v.resize(mxGetNumberOfElements(A));
        readmxArray(A, v.data(), val);
    }

    // The checks of the converting readers, for a caller that reads once its
    // destination exists: A is full and of a class they convert, val is 0
    // for a logical A.
    static void checkReadable(const mxArray* A, T val) {
        ASSERT(!mxIsSparse(A));
        if (mxIsLogical(A)) ASSERT(val==0);
        if (!Readable::has(A)) ASSERT(0);
    }

    // out[i] = (element i + val) converted to T for every element of A, which
    // passed checkReadable; out holds that many.
    static void readmxArray(const mxArray* A, T* out, T val) {
        const size_t n = mxGetNumberOfElements(A);
        Readable::with(A, [&](auto x) {
            for (size_t i = 0; i < n; ++i) out[i] = static_cast<T>(x.data[i] + val);
        });
    }

    // A's own data typed as T, without a copy: writes through it change A.
    static T* getData(const mxArray* A) {
        ASSERT(!mxIsSparse(A));
        const mxClassID classID = mxGetClassID(A);
        ASSERT(MatlabInterface::getClassID(typeid(T))==classID);
        return static_cast<T*>(mxGetData(A));
    }

    // A new p x q array of T's class holding data.
    mxArray* tomxArray() const {
        mxArray* A = tomxArray(data, MatlabInterface::getClassID(typeid(T)), T(0));
        reshape(A, p, q, int(mxGetNumberOfElements(A)));
        return A;
    }

    // A new p x q array of class logical (non-zero gives 1), double, int8,
    // uint8 or int32 holding data converted.
    mxArray* tomxArray(mxClassID classID) const {
        mxArray* A = create_mxArray(p, q, classID);
        // Every one of the p*q elements is read from data.
        ASSERT(int(data.size())==p*q);
        if (!writeHostElements<mxLOGICAL_CLASS, mxDOUBLE_CLASS, mxINT8_CLASS, mxUINT8_CLASS,
                               mxINT32_CLASS>(A, data, T(0)))
            ASSERT(0);
        return A;
    }

    // A new column of v[i] + val in class logical (val must be 0, non-zero
    // gives 1), double, single, int8, uint8, int32 or uint32; an empty v gives
    // 0 x 0 (0 x 1 for logical).
    static mxArray* tomxArray(const std::vector<T>& v, mxClassID classID, T val) {
        const int size = int(v.size());
        mxArray* A;
        if (classID == mxLOGICAL_CLASS) {
            ASSERT(val==0);
            A = create_mxArray(size, 1, classID);
        } else {
            A = size == 0 ? create_mxArray(0, 0, classID) : create_mxArray(size, 1, classID);
        }
        if (!writeHostElements<mxLOGICAL_CLASS, mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT8_CLASS,
                               mxUINT8_CLASS, mxINT32_CLASS, mxUINT32_CLASS>(A, v, val))
            ASSERT(0);
        return A;
    }

    // A new host string; classID must be the char class.
    static mxArray* tomxArray(const std::string& s, mxClassID classID) {
        return tomxArray(s.c_str(), classID);
    }
    static mxArray* tomxArray(const char* s, mxClassID classID) {
        if (classID != mxCHAR_CLASS) ASSERT(0);
        return mxCreateString(s);
    }

    // Element (j, i) of the q x p result is element (i, j) of this matrix.
    void transpose() {
        if (p > 1 && q > 1) {
            // Every one of the p*q elements is read from data.
            ASSERT(int(data.size())==p*q);
            const std::vector<T> old = data;
            for (int j = 0; j < q; ++j)
                for (int i = 0; i < p; ++i) data[j + i * q] = old[i + j * p];
        }
        std::swap(p, q);
    }

    // The largest element, the first of equal ones.
    T max() const {
        ASSERT(n>0);
        // Each of the n elements is read from data.
        ASSERT(int(data.size())==n);
        T largest = data[0];
        for (int i = 1; i < n; ++i)
            if (data[i] > largest) largest = data[i];
        return largest;
    }

    // Shows the matrix in the MATLAB command window.
    void disp() const {
        mxArray* A = tomxArray();
        MatlabInterface::callFunction("disp", A);
        mxDestroyArray(A);
    }

private:
    // Gives the new array A, which holds n elements, the shape p x q.
    static void reshape(mxArray* A, int p, int q, int n) {
        ASSERT(p*q==n);
        const mwSize dims[2] = {mwSize(p), mwSize(q)};
        mxSetDimensions(A, dims, 2);
    }
};

#endif
