#include "MatlabInterface.h"
#include "mex_util.h"

mxClassID MatlabInterface::getClassID(const std::type_info& type) {
    if (type == typeid(double)) return mxDOUBLE_CLASS;
    if (type == typeid(float)) return mxSINGLE_CLASS;
    if (type == typeid(int)) return mxINT32_CLASS;
    if (type == typeid(char)) return mxINT8_CLASS;
    return mxUNKNOWN_CLASS;
}

void MatlabInterface::callFunction(const std::string& name, mxArray* A) {
    mxArray* inputs[1] = {A};
    const int res = mexCallMATLAB(0, nullptr, 1, inputs, name.c_str());
    ASSERT(res==0);
}
