/*
 * Dispatches a MEX call to the handler registered under the name in its first argument.
 * Constructing a GatewayRegistration puts a handler into a shared map, and the entry function
 * looks the name up there and passes on the remaining arguments. The other functions convert
 * arguments and results for handlers, and report bad usage as MATLAB errors.
 */
#include "gateway.h"
#include "mex_entry.h"

#include <map>
#include <string>

static std::map<std::string, GatewayHandler>& registry() {
    // A function-local static is built on first use, so registrations made during static
    // initialization of other source files find a live map whatever the order.
    static std::map<std::string, GatewayHandler> commands;
    return commands;
}

GatewayRegistration::GatewayRegistration(const char* name, GatewayHandler handler) {
    // A name registered twice keeps the later handler.
    registry()[name] = handler;
}

// The cast truncates toward zero: 2.9 gives 2, -2.9 gives -2.
int gatewayInt(const mxArray* a) { return int(mxGetScalar(a)); }
double gatewayDouble(const mxArray* a) { return mxGetScalar(a); }

std::string gatewayString(const mxArray* a) {
    if (!mxIsChar(a)) mexErrMsgIdAndTxt("gateway:usage", "expected a char argument");
    char* s = mxArrayToString(a);
    std::string out(s);
    mxFree(s);
    return out;
}

// Does not return, since mexErrMsgIdAndTxt leaves the MEX function; lookups rely on this to avoid
// dereferencing end().
void gatewayUnknown(const char* what, const std::string& name) {
    mexErrMsgIdAndTxt("gateway:usage", "unknown %s '%s'", what, name.c_str());
}

static const std::map<std::string, mxClassID> classes = {
        {"unknown", mxUNKNOWN_CLASS}, {"cell", mxCELL_CLASS},       {"struct", mxSTRUCT_CLASS},
        {"logical", mxLOGICAL_CLASS}, {"char", mxCHAR_CLASS},       {"void", mxVOID_CLASS},
        {"double", mxDOUBLE_CLASS},   {"single", mxSINGLE_CLASS},   {"int8", mxINT8_CLASS},
        {"uint8", mxUINT8_CLASS},     {"int16", mxINT16_CLASS},     {"uint16", mxUINT16_CLASS},
        {"int32", mxINT32_CLASS},     {"uint32", mxUINT32_CLASS},   {"int64", mxINT64_CLASS},
        {"uint64", mxUINT64_CLASS},   {"function", mxFUNCTION_CLASS}};

mxClassID gatewayClass(const mxArray* a) {
    const std::string name = gatewayString(a);
    const auto it = classes.find(name);
    if (it == classes.end()) gatewayUnknown("class", name);
    return it->second;
}

std::string gatewayClassName(mxClassID c) {
    for (const auto& [name, id] : classes)
        if (id == c) return name;
    return "?";
}

mxArray* gatewayLogical(bool b) { return mxCreateLogicalScalar(b); }

static bool isUnsetMarker(const mxArray* a) {
    // An empty cell or field reads as null, hence the null test first.
    return a && mxIsChar(a) && gatewayString(a) == "<unset>";
}

// Works on a duplicate because inputs are const. Only top-level cells or fields are examined, not
// nested ones.
mxArray* gatewayWithUnset(const mxArray* a) {
    mxArray* out = mxDuplicateArray(a);
    const size_t n = mxGetNumberOfElements(out);
    if (mxIsCell(out)) {
        for (size_t k = 0; k < n; ++k)
            if (isUnsetMarker(mxGetCell(out, k))) {
                // mxSetCell does not free the element it replaces, so the marker is destroyed
                // first.
                mxDestroyArray(mxGetCell(out, k));
                mxSetCell(out, k, nullptr);
            }
    } else if (mxIsStruct(out)) {
        for (size_t k = 0; k < n; ++k)
            for (int f = 0; f < mxGetNumberOfFields(out); ++f)
                if (isUnsetMarker(mxGetFieldByNumber(out, k, f))) {
                    mxDestroyArray(mxGetFieldByNumber(out, k, f));
                    mxSetFieldByNumber(out, k, f, nullptr);
                }
    }
    return out;
}

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < 1 || !mxIsChar(prhs[0]))
        mexErrMsgIdAndTxt("gateway:usage", "usage: mex_test_gateway(command, args...)");
    const std::string name = gatewayString(prhs[0]);
    const auto it = registry().find(name);
    if (it == registry().end())
        gatewayUnknown("command", name);
    // Handlers see their own first argument as prhs[0]: a call with a command and two arguments
    // arrives with nrhs 2.
    it->second(nlhs, plhs, nrhs - 1, prhs + 1);
}

MEX_ENTRY(entry)
