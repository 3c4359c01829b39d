// Array marshalling: shapes, readers, writers and host buffers.
#include "gateway.h"
#include "mex_util.h"

#include <memory>
#include <vector>

// shape(op, A): the sizes op reports, as a row.
GATEWAY_COMMAND(shape) {
    const std::string op = gatewayString(prhs[0]);
    const mxArray* A = prhs[1];
    std::vector<int> s(4, -9);
    int count = 1;
    if (op == "getSize3") s[0] = getSize3(A);
    else if (op == "mxGetM2") s[0] = mxGetM2(A);
    else if (op == "mxGetN2") s[0] = mxGetN2(A);
    else if (op == "getSizes2") getSizes(A, s[0], s[1]), count = 2;
    else if (op == "getSizes3") getSizes(A, s[0], s[1], s[2]), count = 3;
    else if (op == "getSizes4") getSizes(A, s[0], s[1], s[2], s[3]), count = 4;
    else gatewayUnknown("form", op);
    plhs[0] = mxCreateDoubleMatrix(1, count, mxREAL);
    for (int i = 0; i < count; ++i) mxGetPr(plhs[0])[i] = s[i];
}

// setDimensions(A, [m n]) or (A, [m n k]): a reshaped copy of A.
GATEWAY_COMMAND(setDimensions) {
    mxArray* A = mxDuplicateArray(prhs[0]);
    const std::vector<int> d = gatewayVector<int>(prhs[1]);
    if (d.size() == 2) setDimensions(A, d[0], d[1]);
    else setDimensions(A, d[0], d[1], d[2]);
    plhs[0] = A;
}

// copyDims(A, B): a copy of B with the dimensions of A.
GATEWAY_COMMAND(copyDims) {
    mxArray* B = mxDuplicateArray(prhs[1]);
    copyDims(prhs[0], B);
    plhs[0] = B;
}

// mxArray2array(type, A[, offset]): the vector read, as a double column (the
// text for 'string'). 'int' with an offset is the offset form, without it the
// int32 copy.
GATEWAY_COMMAND(mxArray2array) {
    const std::string type = gatewayString(prhs[0]);
    const mxArray* A = prhs[1];
    if (type == "double") {
        std::vector<double> v(3, -9);
        mxArray2array(A, v, gatewayDouble(prhs[2]));
        plhs[0] = gatewayColumn(v, v.size());
    } else if (type == "int") {
        std::vector<int> v(3, -9);
        if (nrhs == 3) mxArray2array(A, v, gatewayInt(prhs[2]));
        else mxArray2array(A, v);
        plhs[0] = gatewayColumn(v, v.size());
    } else if (type == "uchar") {
        std::vector<unsigned char> v(3, 9);
        mxArray2array(A, v);
        plhs[0] = gatewayColumn(v, v.size());
    } else if (type == "char") {
        std::vector<char> v(3, -9);
        mxArray2array(A, v);
        plhs[0] = gatewayColumn(v, v.size());
    } else if (type == "bool") {
        std::vector<bool> v(3, true);
        mxArray2array(A, v);
        plhs[0] = gatewayColumn(v, v.size());
    } else if (type == "string") {
        std::string s = "previous";
        mxArray2array(A, s);
        plhs[0] = mxCreateString(s.c_str());
    } else {
        gatewayUnknown("form", type);
    }
}

// [values, aliasesA, isNull] = readInt32(A)
GATEWAY_COMMAND(readInt32) {
    const mxArray* A = prhs[0];
    const int* x = readInt32(A);
    const bool alias = x != nullptr && x == mxGetData(A);
    plhs[0] = gatewayColumn(x, x ? mxGetNumberOfElements(A) : 0);
    if (nlhs > 1) plhs[1] = gatewayLogical(alias);
    if (nlhs > 2) plhs[2] = gatewayLogical(x == nullptr);
}

// copyArray('array', A), ('buffer', x) or ('into', x): the copy as a column;
// 'into' copies into a buffer one longer, whose last value stays -1.
GATEWAY_COMMAND(copyArray) {
    const std::string form = gatewayString(prhs[0]);
    if (form == "array") {
        const double* x = copyArray(prhs[1]);
        plhs[0] = gatewayColumn(x, mxGetM(prhs[1]) * mxGetN(prhs[1]));
        return;
    }
    const std::vector<double> x = gatewayVector<double>(prhs[1]);
    const int n = int(x.size());
    if (form == "buffer") {
        plhs[0] = gatewayColumn(copyArray(x.data(), n), n);
    } else if (form == "into") {
        std::vector<double> dst(n + 1, -1);
        copyArray(x.data(), n, dst.data());
        plhs[0] = gatewayColumn(dst, dst.size());
    } else {
        gatewayUnknown("form", form);
    }
}

// array2mxArray(form, x, ...): the array made from x (a double argument,
// converted to the element type of the form).
//   'vector<double>', 'vector<int>', 'vector<uchar>', 'vector<char>', 'vector<bool>': x
//   'vector<int>+class': x, class, offset
//   'double*', 'bool*', 'int*': x, m, n
//   'int*+class': x, m, n, class
//   'double*+3d': x, m, n, k, class
GATEWAY_COMMAND(array2mxArray) {
    const std::string form = gatewayString(prhs[0]);
    const mxArray* x = prhs[1];
    auto size = [&](int k) { return gatewayInt(prhs[k]); };
    if (form == "vector<double>") plhs[0] = array2mxArray(gatewayVector<double>(x));
    else if (form == "vector<int>") plhs[0] = array2mxArray(gatewayVector<int>(x));
    else if (form == "vector<uchar>") plhs[0] = array2mxArray(gatewayVector<unsigned char>(x));
    else if (form == "vector<char>") plhs[0] = array2mxArray(gatewayVector<char>(x));
    else if (form == "vector<bool>") plhs[0] = array2mxArray(gatewayVector<bool>(x));
    else if (form == "vector<int>+class")
        plhs[0] = array2mxArray(gatewayVector<int>(x), gatewayClass(prhs[2]), size(3));
    else if (form == "double*") plhs[0] = array2mxArray(gatewayVector<double>(x).data(), size(2), size(3));
    else if (form == "int*") plhs[0] = array2mxArray(gatewayVector<int>(x).data(), size(2), size(3));
    else if (form == "bool*") {
        const std::vector<double> d = gatewayVector<double>(x);
        std::unique_ptr<bool[]> b(new bool[d.size()]);
        for (size_t i = 0; i < d.size(); ++i) b[i] = d[i] != 0;
        plhs[0] = array2mxArray(b.get(), size(2), size(3));
    } else if (form == "int*+class")
        plhs[0] = array2mxArray(gatewayVector<int>(x).data(), size(2), size(3), gatewayClass(prhs[4]));
    else if (form == "double*+3d")
        plhs[0] = array2mxArray(gatewayVector<double>(x).data(), size(2), size(3), size(4),
                                gatewayClass(prhs[5]));
    else gatewayUnknown("form", form);
}

// create(form, ...): 'create_mxArray' (m, n, class), 'createMxArrayInt'
// (m, n[, k]), 'fill_out_full' and 'fill_out_full_int' (x, m, n; the output
// slot written is the second of three).
GATEWAY_COMMAND(create) {
    const std::string form = gatewayString(prhs[0]);
    if (form == "create_mxArray") {
        plhs[0] = create_mxArray(gatewayInt(prhs[1]), gatewayInt(prhs[2]), gatewayClass(prhs[3]));
    } else if (form == "createMxArrayInt") {
        plhs[0] = nrhs == 3 ? createMxArrayInt(gatewayInt(prhs[1]), gatewayInt(prhs[2]))
                            : createMxArrayInt(gatewayInt(prhs[1]), gatewayInt(prhs[2]), gatewayInt(prhs[3]));
    } else if (form == "fill_out_full" || form == "fill_out_full_int") {
        mxArray* out[3] = {nullptr, nullptr, nullptr};
        const int m = gatewayInt(prhs[2]), n = gatewayInt(prhs[3]);
        if (form == "fill_out_full") fill_out_full(out, 1, gatewayVector<double>(prhs[1]).data(), m, n);
        else fill_out_full_int(out, 1, gatewayVector<int>(prhs[1]).data(), m, n);
        if (out[0] || out[2]) mexErrMsgIdAndTxt("gateway:fault", "another output slot was written");
        plhs[0] = out[1];
    } else {
        gatewayUnknown("form", form);
    }
}

// [values, isNull] = createArray(type, n, value), type 'double', 'int' or 'bool'.
GATEWAY_COMMAND(createArray) {
    const std::string type = gatewayString(prhs[0]);
    const int n = gatewayInt(prhs[1]);
    const double value = gatewayDouble(prhs[2]);
    bool isNull = false;
    if (type == "double") {
        const double* x = createArray(n, value);
        isNull = !x;
        plhs[0] = gatewayColumn(x, x ? n : 0);
    } else if (type == "int") {
        const int* x = createArray(n, int(value));
        isNull = !x;
        plhs[0] = gatewayColumn(x, x ? n : 0);
    } else if (type == "bool") {
        const bool* x = createArray(n, value != 0);
        isNull = !x;
        plhs[0] = gatewayColumn(x, x ? n : 0);
    } else {
        gatewayUnknown("form", type);
    }
    if (nlhs > 1) plhs[1] = gatewayLogical(isNull);
}

// deal_output(form, a1, ..., an), n <= 3, form 'buffer' (deal_output) or
// 'vector' (deal_outputs): the arrays in the order handed back, as a cell row.
GATEWAY_COMMAND(deal_output) {
    const std::string form = gatewayString(prhs[0]);
    const int n = nrhs - 1;
    if (n > 3) gatewayUnknown("form", "more than three arrays");
    mxArray* a[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < n; ++i) a[i] = mxDuplicateArray(prhs[i + 1]);
    std::vector<mxArray*> dealt;
    if (form == "buffer") {
        mxArray** out = deal_output(n, a[0], a[1], a[2]);
        dealt.assign(out, out + n);
    } else if (form == "vector") {
        dealt = deal_outputs(n, a[0], a[1], a[2]);
    } else {
        gatewayUnknown("form", form);
    }
    plhs[0] = mxCreateCellMatrix(1, dealt.size());
    for (size_t i = 0; i < dealt.size(); ++i) mxSetCell(plhs[0], i, dealt[i]);
}
