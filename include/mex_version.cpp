// Version query exported by every module next to mexFunction.
extern "C" const char* mexVersion(void) { return "MATLAB R14 native"; }
