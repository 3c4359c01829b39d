// Matrix<T> and MatlabInterface. The first argument of every Matrix command
// names T: 'double', 'float', 'int' or 'char'.
#include "Matrix.h"
#include "MatlabInterface.h"
#include "gateway.h"

#include <string>
#include <vector>

template <class F>
static void withElementType(const mxArray* name, F&& f) {
    const std::string t = gatewayString(name);
    if (t == "double") f(double());
    else if (t == "float") f(float());
    else if (t == "int") f(int());
    else if (t == "char") f(char());
    else gatewayUnknown("element type", t);
}

// struct('p', p, 'q', q, 'n', n, 'data', data as a double column)
template <class T>
static mxArray* describe(const Matrix<T>& M) {
    const char* fields[] = {"p", "q", "n", "data"};
    mxArray* out = mxCreateStructMatrix(1, 1, 4, fields);
    mxSetFieldByNumber(out, 0, 0, mxCreateDoubleScalar(M.p));
    mxSetFieldByNumber(out, 0, 1, mxCreateDoubleScalar(M.q));
    mxSetFieldByNumber(out, 0, 2, mxCreateDoubleScalar(M.n));
    mxSetFieldByNumber(out, 0, 3, gatewayColumn(M.data, M.data.size()));
    return out;
}

// A fixture set field by field, without the readers under test: a 2-D double
// array gives its sizes and elements; a struct with fields p, q, n and data
// gives them as they are, so that they need not agree.
template <class T>
static Matrix<T> fixture(const mxArray* a) {
    Matrix<T> M;
    if (mxIsStruct(a)) {
        M.p = gatewayInt(mxGetField(a, 0, "p"));
        M.q = gatewayInt(mxGetField(a, 0, "q"));
        M.n = gatewayInt(mxGetField(a, 0, "n"));
        M.data = gatewayVector<T>(mxGetField(a, 0, "data"));
    } else {
        M.p = int(mxGetM(a));
        M.q = int(mxGetN(a));
        M.n = M.p * M.q;
        M.data = gatewayVector<T>(a);
    }
    return M;
}

// Matrix(T, form, ...): the matrix made, described. Forms: 'default';
// 'zeros' (p, q); 'column' (x); 'read' (A) through the constructor;
// 'readmxArray' (A) into an existing 2 x 2 matrix of sevens.
GATEWAY_COMMAND(Matrix) {
    withElementType(prhs[0], [&](auto t) {
        using T = decltype(t);
        const std::string form = gatewayString(prhs[1]);
        if (form == "default") {
            plhs[0] = describe(Matrix<T>());
        } else if (form == "zeros") {
            plhs[0] = describe(Matrix<T>(gatewayInt(prhs[2]), gatewayInt(prhs[3])));
        } else if (form == "column") {
            const std::vector<T> v = gatewayVector<T>(prhs[2]);
            plhs[0] = describe(Matrix<T>(v));
        } else if (form == "read") {
            plhs[0] = describe(Matrix<T>(prhs[2]));
        } else if (form == "readmxArray") {
            Matrix<T> M(2, 2);
            M.data.assign(4, T(7));
            M.readmxArray(prhs[2]);
            plhs[0] = describe(M);
        } else {
            gatewayUnknown("form", form);
        }
    });
}

// Matrix_read(T, A, val): the static reader's vector, as a double column.
GATEWAY_COMMAND(Matrix_read) {
    withElementType(prhs[0], [&](auto t) {
        using T = decltype(t);
        std::vector<T> v(3, T(9));
        Matrix<T>::readmxArray(prhs[1], v, static_cast<T>(gatewayDouble(prhs[2])));
        plhs[0] = gatewayColumn(v, v.size());
    });
}

// Matrix_op(T, op, M, ...) on the fixture M: 'resize' (p, q) and 'transpose'
// give the result described; 'max' the value; 'tomxArray' [class] the array;
// 'disp' shows it.
GATEWAY_COMMAND(Matrix_op) {
    withElementType(prhs[0], [&](auto t) {
        using T = decltype(t);
        const std::string op = gatewayString(prhs[1]);
        Matrix<T> M = fixture<T>(prhs[2]);
        if (op == "resize") {
            M.resize(gatewayInt(prhs[3]), gatewayInt(prhs[4]));
            plhs[0] = describe(M);
        } else if (op == "transpose") {
            M.transpose();
            plhs[0] = describe(M);
        } else if (op == "max") {
            plhs[0] = mxCreateDoubleScalar(double(M.max()));
        } else if (op == "tomxArray") {
            plhs[0] = nrhs == 3 ? M.tomxArray() : M.tomxArray(gatewayClass(prhs[3]));
        } else if (op == "disp") {
            M.disp();
        } else {
            gatewayUnknown("op", op);
        }
    });
}

// [B, isView] = Matrix_getData(T, A): B is a copy of A to which 1 was added
// through the view getData gives; isView tells that the view is B's data.
GATEWAY_COMMAND(Matrix_getData) {
    withElementType(prhs[0], [&](auto t) {
        using T = decltype(t);
        mxArray* B = mxDuplicateArray(prhs[1]);
        T* x = Matrix<T>::getData(B);
        for (size_t i = 0; i < mxGetNumberOfElements(B); ++i) x[i] = T(x[i] + 1);
        plhs[0] = B;
        if (nlhs > 1) plhs[1] = gatewayLogical(x == mxGetData(B));
    });
}

// Matrix_tomxArray(T, form, ...): the static writers; 'vector' (x, class,
// val), 'string' and 'char*' (text, class).
GATEWAY_COMMAND(Matrix_tomxArray) {
    withElementType(prhs[0], [&](auto t) {
        using T = decltype(t);
        const std::string form = gatewayString(prhs[1]);
        if (form == "vector") {
            const std::vector<T> v = gatewayVector<T>(prhs[2]);
            plhs[0] = Matrix<T>::tomxArray(v, gatewayClass(prhs[3]),
                                           static_cast<T>(gatewayDouble(prhs[4])));
        } else if (form == "string") {
            const std::string s = gatewayString(prhs[2]);
            plhs[0] = Matrix<T>::tomxArray(s, gatewayClass(prhs[3]));
        } else if (form == "char*") {
            const std::string s = gatewayString(prhs[2]);
            plhs[0] = Matrix<T>::tomxArray(s.c_str(), gatewayClass(prhs[3]));
        } else {
            gatewayUnknown("form", form);
        }
    });
}

// getClassID(T): the name of the class T maps to.
GATEWAY_COMMAND(getClassID) {
    withElementType(prhs[0], [&](auto t) {
        plhs[0] = mxCreateString(gatewayClassName(MatlabInterface::getClassID(typeid(t))).c_str());
    });
}

// callFunction(name, A)
GATEWAY_COMMAND(callFunction) {
    MatlabInterface::callFunction(gatewayString(prhs[0]), mxDuplicateArray(prhs[1]));
}
