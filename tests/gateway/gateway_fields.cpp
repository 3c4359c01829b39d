// Struct fields, option values and cell arrays of strings. Struct and cell
// arguments pass through gatewayWithUnset, so '<unset>' stands for an unset
// field or cell.
#include "gateway.h"
#include "mex_util.h"

#include <string>
#include <vector>

static mxArray* cellColumn(const std::vector<std::string>& texts) {
    mxArray* out = mxCreateCellMatrix(texts.size(), 1);
    for (size_t k = 0; k < texts.size(); ++k) mxSetCell(out, k, mxCreateString(texts[k].c_str()));
    return out;
}

// The value found (a copy, [] when unset) and whether it was unset.
static void returnValue(int nlhs, mxArray* plhs[], const mxArray* value) {
    plhs[0] = value ? mxDuplicateArray(value) : mxCreateDoubleMatrix(0, 0, mxREAL);
    if (nlhs > 1) plhs[1] = gatewayLogical(value == nullptr);
}

GATEWAY_COMMAND(getFieldNames) { plhs[0] = cellColumn(getFieldNames(prhs[0])); }

GATEWAY_COMMAND(isField) { plhs[0] = gatewayLogical(isField(prhs[0], gatewayString(prhs[1]))); }

GATEWAY_COMMAND(isField2) {
    plhs[0] = gatewayLogical(isField2(prhs[0], gatewayString(prhs[1]).c_str()));
}

// [value, isNull] = getFieldByName(A, i, name) or (A, name)
GATEWAY_COMMAND(getFieldByName) {
    const mxArray* A = gatewayWithUnset(prhs[0]);
    if (nrhs == 2) returnValue(nlhs, plhs, getFieldByName(A, gatewayString(prhs[1])));
    else returnValue(nlhs, plhs, getFieldByName(A, gatewayInt(prhs[1]), gatewayString(prhs[2])));
}

// [value, isNull] = getFieldByName2(A, name)
GATEWAY_COMMAND(getFieldByName2) {
    const mxArray* A = gatewayWithUnset(prhs[0]);
    returnValue(nlhs, plhs, getFieldByName2(A, gatewayString(prhs[1]).c_str()));
}

// mxArrayStruct2array(type, A, i, name[, offset]): the value read, type
// 'double', 'int', 'vector<double>', 'vector<int>', 'vector<bool>' or
// 'string'; vectors come back as double columns.
GATEWAY_COMMAND(mxArrayStruct2array) {
    const std::string type = gatewayString(prhs[0]);
    const mxArray* A = gatewayWithUnset(prhs[1]);
    const int i = gatewayInt(prhs[2]);
    const std::string name = gatewayString(prhs[3]);
    if (type == "double") {
        double x = -9;
        mxArrayStruct2array(A, i, name, x, gatewayDouble(prhs[4]));
        plhs[0] = mxCreateDoubleScalar(x);
    } else if (type == "int") {
        int x = -9;
        mxArrayStruct2array(A, i, name, x, gatewayInt(prhs[4]));
        plhs[0] = mxCreateDoubleScalar(x);
    } else if (type == "vector<double>") {
        std::vector<double> v;
        mxArrayStruct2array(A, i, name, v, gatewayDouble(prhs[4]));
        plhs[0] = gatewayColumn(v, v.size());
    } else if (type == "vector<int>") {
        std::vector<int> v;
        mxArrayStruct2array(A, i, name, v, gatewayInt(prhs[4]));
        plhs[0] = gatewayColumn(v, v.size());
    } else if (type == "vector<bool>") {
        std::vector<bool> v;
        mxArrayStruct2array(A, i, name, v);
        plhs[0] = gatewayColumn(v, v.size());
    } else if (type == "string") {
        std::string s;
        mxArrayStruct2array(A, i, name, s);
        plhs[0] = mxCreateString(s.c_str());
    } else {
        gatewayUnknown("type", type);
    }
}

// setFieldByName(A, i, name, value): a copy of A with the field set.
GATEWAY_COMMAND(setFieldByName) {
    mxArray* A = mxDuplicateArray(prhs[0]);
    setFieldByName(A, gatewayInt(prhs[1]), gatewayString(prhs[2]), mxDuplicateArray(prhs[3]));
    plhs[0] = A;
}

// createStructArray(n[, names]): names is a cell of texts.
GATEWAY_COMMAND(createStructArray) {
    const int n = gatewayInt(prhs[0]);
    if (nrhs == 1) {
        plhs[0] = createStructArray(n);
        return;
    }
    std::vector<std::string> names;
    for (size_t k = 0; k < mxGetNumberOfElements(prhs[1]); ++k)
        names.push_back(gatewayString(mxGetCell(prhs[1], k)));
    plhs[0] = createStructArray(n, names);
}

// compute_cell_strings(form, isValid_single[, A]): the texts as a cell column;
// form 'string' or 'char*'; A left out is the null input.
GATEWAY_COMMAND(compute_cell_strings) {
    const std::string form = gatewayString(prhs[0]);
    const bool isValid_single = mxGetScalar(prhs[1]) != 0;
    const mxArray* A = nrhs > 2 ? gatewayWithUnset(prhs[2]) : nullptr;
    std::vector<std::string> texts(2, "previous");
    if (form == "string") {
        compute_cell_strings(A, texts, isValid_single);
    } else if (form == "char*") {
        std::vector<char*> copies(2, nullptr);
        compute_cell_strings(A, copies, isValid_single);
        texts.clear();
        for (const char* c : copies) texts.push_back(c ? c : "<null>");
    } else {
        gatewayUnknown("form", form);
    }
    plhs[0] = cellColumn(texts);
}
