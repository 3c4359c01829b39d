// Timing counters. The stopwatch commands take no argument (the anonymous
// stopwatch), a number (an integer counter) or a char argument (a named one).
#include "gateway.h"
#include "mex_time.h"

#include <string>
#include <vector>

// mexFunction strips the command name before it calls a handler, so nrhs and prhs[0] here describe
// the counter argument alone, and nrhs == 0 picks the anonymous stopwatch.
GATEWAY_COMMAND(tic) {
    if (nrhs == 0) tic();
    else if (mxIsChar(prhs[0])) tic(gatewayString(prhs[0]));
    else tic(gatewayInt(prhs[0]));
}

GATEWAY_COMMAND(toc) {
    if (nrhs == 0) toc();
    else if (mxIsChar(prhs[0])) toc(gatewayString(prhs[0]));
    else toc(gatewayInt(prhs[0]));
}

// Unlike tic and toc, the commands that pass a counter number here read prhs[0] without looking at
// nrhs, so the caller has to give one.
GATEWAY_COMMAND(tic0) { tic0(gatewayInt(prhs[0])); }
GATEWAY_COMMAND(toc0) { toc0(gatewayInt(prhs[0])); }
GATEWAY_COMMAND(tic2) { tic2(gatewayInt(prhs[0])); }
GATEWAY_COMMAND(tic_initialize) { tic_initialize(gatewayInt(prhs[0])); }
GATEWAY_COMMAND(dispTimer) { dispTimer(); }
GATEWAY_COMMAND(resetTimer) { resetTimer(); }
GATEWAY_COMMAND(compute_time) { plhs[0] = mxCreateDoubleScalar(compute_time()); }

// Names and values are filled in one pass over the map, so name k belongs to value k. Counts are
// widened to double, which lets one template serve all three maps.
template <class Map>
static mxArray* mapStruct(const Map& map) {
    const char* fields[] = {"names", "values"};
    mxArray* out = mxCreateStructMatrix(1, 1, 2, fields);
    mxArray* names = mxCreateCellMatrix(map.size(), 1);
    std::vector<double> values;
    for (const auto& [name, value] : map) {
        // values.size() doubles as the cell index, which is why the name is stored before the
        // value is pushed: the first entry goes to cell 0. Pushing first would shift every name by
        // one and run past the last cell.
        mxSetCell(names, values.size(), mxCreateString(name.c_str()));
        values.push_back(double(value));
    }
    mxSetField(out, 0, "names", names);
    mxSetField(out, 0, "values", gatewayColumn(values, values.size()));
    return out;
}

// Every timing global, as a struct; the maps as structs of names and values.
GATEWAY_COMMAND(timer_state) {
    // The count passed to mxCreateStructMatrix has to match this list, so a new field needs both
    // changed.
    const char* fields[] = {"timeCounter", "factor", "is_dispTimer", "vec", "aux", "nb", "parity",
                            "map", "map_aux", "map_nb"};
    plhs[0] = mxCreateStructMatrix(1, 1, 10, fields);
    mxSetField(plhs[0], 0, "timeCounter", mxCreateDoubleScalar(timeCounter));
    mxSetField(plhs[0], 0, "factor", mxCreateDoubleScalar(factor_timeCounter));
    mxSetField(plhs[0], 0, "is_dispTimer", gatewayLogical(is_dispTimer));
    mxSetField(plhs[0], 0, "vec", gatewayColumn(timeCounter_vec, timeCounter_vec.size()));
    mxSetField(plhs[0], 0, "aux", gatewayColumn(timeCounter_vec_aux, timeCounter_vec_aux.size()));
    mxSetField(plhs[0], 0, "nb", gatewayColumn(timeCounter_vec_nb, timeCounter_vec_nb.size()));
    mxSetField(plhs[0], 0, "parity", gatewayColumn(timeCounter_vec_parity, timeCounter_vec_parity.size()));
    mxSetField(plhs[0], 0, "map", mapStruct(timeCounter_map));
    mxSetField(plhs[0], 0, "map_aux", mapStruct(timeCounter_map_aux));
    mxSetField(plhs[0], 0, "map_nb", mapStruct(timeCounter_map_nb));
}

// timer_set(s): sets the globals named by the fields of s, as fixtures:
// factor, is_dispTimer, vec, aux, nb (vectors), and names with totals and
// counts for the named counters.
GATEWAY_COMMAND(timer_set) {
    // A field missing from s comes back as null and leaves its global as it was, so a fixture can
    // set just the part it needs.
    const mxArray* s = prhs[0];
    auto field = [&](const char* name) { return mxGetField(s, 0, name); };
    if (field("factor")) factor_timeCounter = gatewayDouble(field("factor"));
    if (field("is_dispTimer")) is_dispTimer = mxGetScalar(field("is_dispTimer")) != 0;
    if (field("vec")) timeCounter_vec = gatewayVector<double>(field("vec"));
    if (field("aux")) timeCounter_vec_aux = gatewayVector<double>(field("aux"));
    if (field("nb")) timeCounter_vec_nb = gatewayVector<int>(field("nb"));
    // names brings totals and counts with it. The loop runs over totals, so the other two need at
    // least as many elements. Entries are assigned by name without clearing the maps, so counters
    // from earlier calls stay.
    if (field("names")) {
        const std::vector<double> totals = gatewayVector<double>(field("totals"));
        const std::vector<int> counts = gatewayVector<int>(field("counts"));
        for (size_t k = 0; k < totals.size(); ++k) {
            const std::string name = gatewayString(mxGetCell(field("names"), k));
            timeCounter_map[name] = totals[k];
            timeCounter_map_nb[name] = counts[k];
        }
    }
}
