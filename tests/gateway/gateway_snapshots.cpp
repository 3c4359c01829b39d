// Snapshots, text conversion and display through MATLAB.
#include "MatlabInterface.h"
#include "gateway.h"
#include "mex_matfile.h"
#include "mex_util.h"

#include <string>
#include <vector>

// TEMPSAVE(A, name[, m, n[, k]]): A's copy saved; the copy, reshaped, returned.
GATEWAY_COMMAND(TEMPSAVE) {
    mxArray* A = mxDuplicateArray(prhs[0]);
    const std::string name = gatewayString(prhs[1]);
    if (nrhs == 2) TEMPSAVE(A, name);
    else if (nrhs == 4) TEMPSAVE(A, name, gatewayInt(prhs[2]), gatewayInt(prhs[3]));
    else TEMPSAVE(A, name, gatewayInt(prhs[2]), gatewayInt(prhs[3]), gatewayInt(prhs[4]));
    plhs[0] = A;
}

// TEMPSAVE_vector(v, name, m, n[, k]): the vector forms on an int vector.
GATEWAY_COMMAND(TEMPSAVE_vector) {
    const std::vector<int> v = gatewayVector<int>(prhs[0]);
    const std::string name = gatewayString(prhs[1]);
    if (nrhs == 4) TEMPSAVE(v, name, gatewayInt(prhs[2]), gatewayInt(prhs[3]));
    else TEMPSAVE(v, name, gatewayInt(prhs[2]), gatewayInt(prhs[3]), gatewayInt(prhs[4]));
}

GATEWAY_COMMAND(snapshot_prefix) { plhs[0] = mxCreateString(filepath_save_trash.c_str()); }

// [opened, put, closed] = mat_file(path, mode, name, A): the MAT-file layer's
// results (put and closed are -1 when the file did not open).
GATEWAY_COMMAND(mat_file) {
    MATFile* file = matOpen(gatewayString(prhs[0]).c_str(), gatewayString(prhs[1]).c_str());
    double results[] = {file ? 1.0 : 0.0, -1, -1};
    if (file) {
        results[1] = matPutVariable(file, gatewayString(prhs[2]).c_str(), prhs[3]);
        results[2] = matClose(file);
    }
    plhs[0] = gatewayColumn(results, 3);
}

// toStr(kind, x) with kind 'int', 'long', 'double' or 'int2string'.
GATEWAY_COMMAND(toStr) {
    const std::string kind = gatewayString(prhs[0]);
    const double x = gatewayDouble(prhs[1]);
    std::string s;
    if (kind == "int") s = toStr(int(x));
    else if (kind == "long") s = toStr(long(x));
    else if (kind == "double") s = toStr(x);
    else if (kind == "int2string") s = int2string(int(x));
    else gatewayUnknown("toStr kind", kind);
    plhs[0] = mxCreateString(s.c_str());
}

// display(kind, x, m, n[, k]) with kind 'double', 'int' (displayMatrix),
// 'imagesc' or 'showImages'; x holds the elements.
GATEWAY_COMMAND(display) {
    const std::string kind = gatewayString(prhs[0]);
    const int m = gatewayInt(prhs[2]), n = gatewayInt(prhs[3]);
    const std::vector<double> x = gatewayVector<double>(prhs[1]);
    if (kind == "double") displayMatrix(x.data(), m, n);
    else if (kind == "int") displayMatrix(gatewayVector<int>(prhs[1]).data(), m, n);
    else if (kind == "imagesc") imagescMatrix(x.data(), m, n);
    else if (kind == "showImages") showImages(x.data(), m, n, gatewayInt(prhs[4]));
    else gatewayUnknown("display kind", kind);
}
