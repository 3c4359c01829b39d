#include "mex_matfile.h"

#ifndef MATLAB_MEX_FILE

#include <matio.h>

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

struct MATFile {
    mat_t* mat;
    std::string path;
    size_t variables;  // written so far
};

MATFile* matOpen(const char* path, const char* mode) {
    if (!path || !mode || std::string(mode) != "w") return nullptr;
    mat_t* mat = Mat_CreateVer(path, nullptr, MAT_FT_MAT5);
    return mat ? new MATFile{mat, path, 0} : nullptr;
}

// matio does not report writes that fail (a full disk), so the file is
// checked once closed. A level-5 file is a 128-byte header and one element
// per variable: an 8-byte tag (type miMATRIX, byte count), then that many
// bytes. Everything reached the file when those elements fill it exactly.
static bool isComplete(const std::string& path, size_t variables) {
    const mat_uint32_t miMATRIX = 14;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = std::ftell(f);
    long end = 128;
    size_t count = 0;
    while (ok && end < size) {
        mat_uint32_t tag[2];
        ok = std::fseek(f, end, SEEK_SET) == 0 && std::fread(tag, sizeof(tag[0]), 2, f) == 2 &&
             tag[0] == miMATRIX;
        if (ok) end += 8 + long(tag[1]);
        ++count;
    }
    std::fclose(f);
    return ok && end == size && count == variables;
}

int matClose(MATFile* file) {
    if (!file) return 1;
    const int rc = Mat_Close(file->mat);
    const bool complete = isComplete(file->path, file->variables);
    delete file;
    return rc != 0 ? rc : complete ? 0 : 1;
}

namespace {

// Storage that the variables being written point into, kept until the write
// is over. Lists keep the addresses of their elements.
struct Scratch {
    std::list<std::vector<mat_uint16_t>> chars;
    std::list<std::vector<mat_uint32_t>> indices;
    std::list<mat_complex_split_t> parts;
    std::list<mat_sparse_t> sparse;
};

struct MatType {
    matio_classes c;
    matio_types t;
};

// Numeric and logical host classes, with the class and data type of their
// elements in the file; false for every other class.
bool matType(mxClassID id, MatType& type) {
    switch (id) {
    case mxDOUBLE_CLASS: type = {MAT_C_DOUBLE, MAT_T_DOUBLE}; return true;
    case mxSINGLE_CLASS: type = {MAT_C_SINGLE, MAT_T_SINGLE}; return true;
    case mxINT8_CLASS: type = {MAT_C_INT8, MAT_T_INT8}; return true;
    case mxUINT8_CLASS: type = {MAT_C_UINT8, MAT_T_UINT8}; return true;
    case mxINT16_CLASS: type = {MAT_C_INT16, MAT_T_INT16}; return true;
    case mxUINT16_CLASS: type = {MAT_C_UINT16, MAT_T_UINT16}; return true;
    case mxINT32_CLASS: type = {MAT_C_INT32, MAT_T_INT32}; return true;
    case mxUINT32_CLASS: type = {MAT_C_UINT32, MAT_T_UINT32}; return true;
    case mxINT64_CLASS: type = {MAT_C_INT64, MAT_T_INT64}; return true;
    case mxUINT64_CLASS: type = {MAT_C_UINT64, MAT_T_UINT64}; return true;
    case mxLOGICAL_CLASS: type = {MAT_C_UINT8, MAT_T_UINT8}; return true;
    default: return false;
    }
}

class Converter {
public:
    // A variable for A named name (null for the elements of a cell), or null
    // when A cannot be written. Numeric data stay A's own; the variable made
    // here owns its children, and Mat_VarFree releases them together.
    matvar_t* variable(const char* name, const mxArray* A) {
        if (!A) return nullptr;
        std::vector<size_t> dims(mxGetDimensions(A), mxGetDimensions(A) + mxGetNumberOfDimensions(A));
        if (mxIsCell(A)) return cell(name, A, dims);
        if (mxIsStruct(A)) return structure(name, A, dims);
        if (mxIsChar(A)) return text(name, A, dims);
        MatType type;
        if (!matType(mxGetClassID(A), type)) return nullptr;
        const int flags = MAT_F_DONT_COPY_DATA | (mxIsLogical(A) ? MAT_F_LOGICAL : 0) |
                          (mxIsComplex(A) ? MAT_F_COMPLEX : 0);
        void* data = mxIsComplex(A) ? &scratch.parts.emplace_back(
                                              mat_complex_split_t{mxGetData(A), mxGetImagData(A)})
                                    : mxGetData(A);
        if (mxIsSparse(A)) return sparse(name, A, type, flags, dims, data);
        return Mat_VarCreate(name, type.c, type.t, int(dims.size()), dims.data(), data, flags);
    }

private:
    Scratch scratch;

    // An unset element of a cell or struct is written as the empty array.
    matvar_t* element(const char* name, const mxArray* A) {
        if (A) return variable(name, A);
        size_t dims[2] = {0, 0};
        return Mat_VarCreate(name, MAT_C_DOUBLE, MAT_T_DOUBLE, 2, dims, nullptr, MAT_F_DONT_COPY_DATA);
    }

    matvar_t* cell(const char* name, const mxArray* A, std::vector<size_t>& dims) {
        const size_t n = mxGetNumberOfElements(A);
        std::vector<matvar_t*> cells(n, nullptr);
        bool complete = true;
        for (size_t k = 0; k < n && complete; ++k)
            complete = (cells[k] = element(nullptr, mxGetCell(A, k))) != nullptr;
        // Without the copy flag the cell takes a copy of the list of its elements.
        matvar_t* var = complete ? Mat_VarCreate(name, MAT_C_CELL, MAT_T_CELL, int(dims.size()),
                                                 dims.data(), cells.data(), 0)
                                 : nullptr;
        if (!var)
            for (matvar_t* c : cells) Mat_VarFree(c);
        return var;
    }

    matvar_t* structure(const char* name, const mxArray* A, std::vector<size_t>& dims) {
        const int nfields = mxGetNumberOfFields(A);
        std::vector<const char*> fields;
        for (int f = 0; f < nfields; ++f) fields.push_back(mxGetFieldNameByNumber(A, f));
        fields.push_back(nullptr);
        matvar_t* var = Mat_VarCreateStruct2(name, int(dims.size()), dims.data(), fields.data());
        const size_t n = mxGetNumberOfElements(A);
        for (size_t k = 0; var && k < n; ++k)
            for (int f = 0; var && f < nfields; ++f) {
                matvar_t* value = element(fields[f], mxGetFieldByNumber(A, k, f));
                // The struct owns the values it has been given, and releases
                // them with itself when an element cannot be written.
                if (value) {
                    Mat_VarFree(Mat_VarSetStructFieldByIndex(var, f, k, value));
                } else {
                    Mat_VarFree(var);
                    var = nullptr;
                }
            }
        return var;
    }

    // Characters are stored as 16-bit code units.
    matvar_t* text(const char* name, const mxArray* A, std::vector<size_t>& dims) {
        const mxChar* chars = mxGetChars(A);
        std::vector<mat_uint16_t>& units = scratch.chars.emplace_back(mxGetNumberOfElements(A));
        for (size_t k = 0; k < units.size(); ++k)
            units[k] = mat_uint16_t(static_cast<std::make_unsigned_t<mxChar>>(chars[k]));
        return Mat_VarCreate(name, MAT_C_CHAR, MAT_T_UINT16, int(dims.size()), dims.data(),
                             units.data(), MAT_F_DONT_COPY_DATA);
    }

    // The format holds sparse indices in 32 bits.
    matvar_t* sparse(const char* name, const mxArray* A, MatType type, int flags,
                     std::vector<size_t>& dims, void* data) {
        const size_t m = mxGetM(A), n = mxGetN(A);
        const mwIndex* ir = mxGetIr(A);
        const mwIndex* jc = mxGetJc(A);
        const size_t nnz = jc[n];
        if (m > UINT32_MAX || n >= UINT32_MAX || nnz > UINT32_MAX) return nullptr;
        std::vector<mat_uint32_t>& rows = scratch.indices.emplace_back(ir, ir + nnz);
        std::vector<mat_uint32_t>& starts = scratch.indices.emplace_back(jc, jc + n + 1);
        mat_sparse_t& s = scratch.sparse.emplace_back();
        s.nzmax = mat_uint32_t(nnz);
        s.ir = rows.data();
        s.nir = mat_uint32_t(nnz);
        s.jc = starts.data();
        s.njc = mat_uint32_t(n + 1);
        s.ndata = mat_uint32_t(nnz);
        s.data = data;
        return Mat_VarCreate(name, MAT_C_SPARSE, type.t, int(dims.size()), dims.data(), &s, flags);
    }
};

}  // namespace

int matPutVariable(MATFile* file, const char* name, const mxArray* A) {
    if (!file || !name) return 1;
    Converter converter;
    matvar_t* var = converter.variable(name, A);
    if (!var) return 1;
    const int rc = Mat_VarWrite(file->mat, var, MAT_COMPRESSION_NONE);
    Mat_VarFree(var);
    if (rc == 0) ++file->variables;
    return rc;
}

#endif
