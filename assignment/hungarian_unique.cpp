// Shortest augmenting paths on a sparse candidate graph, and a certificate
// that the assignment found is the one the Hungarian steps return.
//
// Sources are the lines of the smaller dimension (the rows of a wide or
// square C, the columns of a tall one), targets the lines of the other; every
// source is assigned. A look at the first sources sends costs with many tied
// minima (small integers, mostly) to the search at once. One pass over C in
// storage order then checks the entries and keeps each source's K cheapest
// targets, its candidates (K = 8 with at least twice as many targets as
// sources, else 16; four times as many in a second try when they do not
// suffice), and its bound: no other target costs less. Successive shortest
// paths over the candidates give an assignment X and duals u (sources) and
// v (targets) with reduced costs r = c - u - v >= 0 on the candidates, r = 0
// on X, v <= 0, and v = 0 on every target X leaves free (only settled
// targets move, and they stay assigned; a sink moves by 0; both are checked).
// A non-candidate of source s has r >= bound[s] - u[s]: a source whose bound
// clears the threshold below needs no other look, the others' entries are
// read again. None of these choices can change a result, only whether a
// search has to find it.
//
// Why X is then the steps' result. Another complete assignment X' differs
// from X by disjoint alternating cycles and paths; on each such component,
// with j edges of X' and j of X (on a path X drops a target t0 and X' takes
// a target of v = 0), exactly
//     cost(X') - cost(X) = sum r(X' edges) - sum r(X edges) - v[t0].
// The computed rr = fl(fl(c - u) - v) are within eps = 3 unit M of r
// (M = largest cost + max |u| + max |v|), and within rhoX of 0 on X; so the
// component makes X' dearer by at least sum (rr - 2 eps - rhoX) - v[t0].
// The steps, on the same finite costs, subtract each line's least entry
// (one rounding of a result below the spread S = largest - least cost) and
// then shift at most k (k + 1) / 2 times (a shift's new zero is primed,
// covering one of the starred rows or ending the phase; a phase has one star
// more than the last), each shift rounding an entry at most twice, of values
// below 3 S: their result is an exact optimum of costs within drift of C per
// entry, drift = 6 (1 + k (k + 1)) unit S (twice what those roundings need).
// On a component where their result differed from X it would thus be at
// most 2 j drift dearer than X. So if every component has
//     sum over its X' edges of (rr - sigma) - v[t0] > 0,
//     sigma = 2 eps + rhoX + 2 drift,
// X is the unique optimum and the steps return it. The test weighs each
// non-X edge rr - 2 sigma (the second sigma covers the rounding of the sums,
// far below it while k^2 unit << 1) and looks for a cycle of negative weight,
// or a path from a dropped target whose weight plus -v[t0] is negative.
// Every edge weighs at least -3 sigma (an rr below -sigma refuses the
// shortcut), so such a component holds no edge of rr >= 3 k sigma and no
// drop of that size: only edges below that threshold are gathered. Ties of
// integer costs make such cycles and paths exactly, and go to the search.
#include "hungarian_unique.h"
#include "hungarian_search.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

using std::size_t;

using hungarian_search::kInf;
using hungarian_search::kNone;
constexpr double kUnit = DBL_EPSILON / 2;
constexpr size_t kCandidates = 16, kFewCandidates = 8, kTieSample = 64;
// Outside this range of the largest cost the margins above would meet the
// subnormal range or overflow; such costs go to the search.
const double kSmallestLargestCost = std::ldexp(1.0, -500);
const double kLargestLargestCost = std::ldexp(1.0, 500);

enum class Scan { ok, infinite, negative, nan, interrupted };

struct Candidates {
    size_t k = 0, p = 0, K = 0;
    std::vector<double> cost;    // k x K, source-major
    std::vector<size_t> target;  // k x K
    std::vector<double> bound;   // least cost among the source's other targets
    double maxCost = 0;
};

#if defined(__GNUC__)
using hungarian_search::Lanes;
using hungarian_search::lanes;
using hungarian_search::store;
#endif

// Whether more than a sixteenth of the first `sources` sources find their
// cheapest cost twice. Read without branches (a bad entry only compares
// false: the pass that follows, or the search, reports it); the columns of
// tall costs stop once the answer is known.
template <bool kTall>
bool manyTiedMinima(const double* C, size_t nRows, size_t nCols, size_t sources) {
    const size_t enough = sources / 16 + 1;
    size_t ties = 0;
    if (kTall) {
        for (size_t j = 0; j < sources && ties < enough; ++j) {
            const double* col = C + nRows * j;
            double least = kInf, count = 0;
            for (size_t i = 0; i < nRows; ++i) {
                const double x = col[i];
                count = x < least ? 1 : count + (x == least ? 1 : 0);
                least = x < least ? x : least;
            }
            ties += count > 1;
        }
        return ties >= enough;
    }
    // Per row, its least cost so far and how often it came (as doubles, two
    // rows a step).
    std::vector<double> least(sources, kInf), count(sources, 0);
    for (size_t j = 0; j < nCols; ++j) {
        const double* col = C + nRows * j;
        size_t i = 0;
#if defined(__GNUC__)
        const Lanes one = {1, 1}, zero = {0, 0};
        for (; i + 2 <= sources; i += 2) {
            const Lanes x = lanes(col + i), l = lanes(&least[i]), c = lanes(&count[i]);
            const Lanes newCount = x < l ? one : c + (x == l ? one : zero);
            const Lanes newLeast = x < l ? x : l;
            store(&count[i], newCount);
            store(&least[i], newLeast);
        }
#endif
        for (; i < sources; ++i) {
            const double x = col[i];
            count[i] = x < least[i] ? 1 : count[i] + (x == least[i] ? 1 : 0);
            least[i] = x < least[i] ? x : least[i];
        }
    }
    for (size_t i = 0; i < sources; ++i) ties += count[i] > 1;
    return ties >= enough;
}

// One pass over C in storage order: the first bad entry stops it. Each
// source keeps its K cheapest entries so far and the slot of the dearest,
// whose cost is the bound that a later entry must beat.
template <bool kTall>
Scan collectCandidates(Candidates& g, const double* C, size_t nRows, size_t nCols,
                       const Interrupt& interrupt) {
    const size_t K = g.K;
    std::vector<size_t> worstSlot(g.k, 0);
    double maxCost = 0;
    double* bound = g.bound.data();  // the dearest candidate until the end
    Scan stop = Scan::ok;
    // One entry; false when it stops the pass.
    auto visit = [&](size_t i, size_t j, double x) {
        const size_t s = kTall ? j : i, t = kTall ? i : j;
        if (!(x < bound[s])) {
            if (!(x <= DBL_MAX)) {
                stop = std::isnan(x) ? Scan::nan : Scan::infinite;
                return false;
            }
            if (x > maxCost) maxCost = x;
            return true;
        }
        if (x < 0) {
            stop = std::isinf(x) ? Scan::infinite : Scan::negative;
            return false;
        }
        if (x > maxCost) maxCost = x;
        double* cost = &g.cost[s * K];
        size_t* target = &g.target[s * K];
        const size_t slot = t < K ? t : worstSlot[s];  // the first K targets fill the slots
        cost[slot] = x;
        target[slot] = t;
        if (t + 1 < K) return true;
        size_t worst = 0;
        for (size_t q = 1; q < K; ++q)
            if (cost[q] > cost[worst]) worst = q;
        worstSlot[s] = worst;
        bound[s] = cost[worst];
        return true;
    };
    WorkPoll poll(interrupt, kPollEntries);
    for (size_t j = 0; j < nCols; ++j) {
        if (poll.requested(nRows)) return Scan::interrupted;
        const double* col = C + nRows * j;
        size_t i = 0;
#if defined(__GNUC__)
        // Eight entries a step; a step holding an entry below its bound or a
        // bad one (rare once the bounds settle) goes entry by entry.
        Lanes top = {maxCost, maxCost};
        const Lanes finite = {DBL_MAX, DBL_MAX};
        for (; i + 8 <= nRows; i += 8) {
            Lanes x[4], b[4];
            for (size_t q = 0; q < 4; ++q) {
                x[q] = lanes(col + i + 2 * q);
                b[q] = kTall ? Lanes{bound[j], bound[j]} : lanes(bound + i + 2 * q);
            }
            const auto rare = (x[0] < b[0]) | (x[1] < b[1]) | (x[2] < b[2]) | (x[3] < b[3]) |
                              ~(x[0] <= finite) | ~(x[1] <= finite) | ~(x[2] <= finite) |
                              ~(x[3] <= finite);
            const Lanes top01 = x[0] > x[1] ? x[0] : x[1], top23 = x[2] > x[3] ? x[2] : x[3];
            const Lanes top03 = top01 > top23 ? top01 : top23;
            top = top03 > top ? top03 : top;
            if ((rare[0] | rare[1]) == 0) continue;
            for (size_t q = i; q < i + 8; ++q)
                if (!visit(q, j, col[q])) return stop;
        }
        maxCost = std::max(maxCost, std::max(top[0], top[1]));
#endif
        for (; i < nRows; ++i)
            if (!visit(i, j, col[i])) return stop;
    }
    // Every other target costs at least the dearest candidate (ties included).
    for (size_t s = 0; s < g.k; ++s) bound[s] = g.p > K ? bound[s] : kInf;
    g.maxCost = maxCost;
    return Scan::ok;
}

// Every source assigned (targetOf, sourceOf: kNone for a free target), with
// duals u (sources) and v (targets).
struct Matching {
    size_t k = 0, p = 0;
    std::vector<double> u, v;
    std::vector<size_t> targetOf, sourceOf;

    Matching(size_t sources, size_t targets)
        : k(sources), p(targets), u(k, 0.0), v(p, 0.0), targetOf(k, kNone), sourceOf(p, kNone) {}
};

struct Solver : Matching {
    const Candidates& g;
    std::vector<double> dist;
    std::vector<size_t> pred;
    std::vector<char> settled;
    std::vector<size_t> touched, settledTargets, treeSources;
    // Targets reached and not settled, a binary heap on dist; heapSlot[t] is
    // t's place in it, kNone when it is not there.
    std::vector<size_t> heap, heapSlot;

    explicit Solver(const Candidates& graph)
        : Matching(graph.k, graph.p), g(graph), dist(p, kInf), pred(p, kNone), settled(p, 0),
          heapSlot(p, kNone) {}

    void place(size_t slot, size_t t) {
        heap[slot] = t;
        heapSlot[t] = slot;
    }
    // Target t entered the heap or its distance fell: move it up.
    void rise(size_t t) {
        size_t slot = heapSlot[t];
        if (slot == kNone) {
            slot = heap.size();
            heap.push_back(t);
        }
        while (slot > 0) {
            const size_t parent = (slot - 1) / 2;
            if (!(dist[t] < dist[heap[parent]])) break;
            place(slot, heap[parent]);
            slot = parent;
        }
        place(slot, t);
    }
    // Takes the nearest target out of the heap.
    size_t popNearest() {
        const size_t nearest = heap[0], last = heap.back();
        heap.pop_back();
        heapSlot[nearest] = kNone;
        if (heap.empty()) return nearest;
        size_t slot = 0;
        for (;;) {
            size_t child = 2 * slot + 1;
            if (child >= heap.size()) break;
            if (child + 1 < heap.size() && dist[heap[child + 1]] < dist[heap[child]]) ++child;
            if (!(dist[heap[child]] < dist[last])) break;
            place(slot, heap[child]);
            slot = child;
        }
        place(slot, last);
        return nearest;
    }
};

// Each source starts at its cheapest candidate (u = that cost, v = 0) and
// takes it when no earlier source has.
void greedyStart(Solver& s) {
    const size_t K = s.g.K;
    for (size_t src = 0; src < s.g.k; ++src) {
        const double* cost = &s.g.cost[src * K];
        size_t best = 0;
        for (size_t q = 1; q < K; ++q)
            if (cost[q] < cost[best]) best = q;
        s.u[src] = cost[best];
        const size_t t = s.g.target[src * K + best];
        if (s.sourceOf[t] == kNone) {
            s.sourceOf[t] = src;
            s.targetOf[src] = t;
        }
    }
}

// Dijkstra from the unassigned source src over the candidates (reduced costs
// clamped at 0, so that the distances settle in order and the duals move one
// way), then the dual update and the augmentation. False when no unassigned
// target is reachable.
bool augment(Solver& s, size_t src) {
    const size_t K = s.g.K;
    size_t source = src, sink = kNone;
    double base = 0;
    for (;;) {
        s.treeSources.push_back(source);
        const double us = s.u[source];
        for (size_t q = source * K, end = q + K; q < end; ++q) {
            const size_t t = s.g.target[q];
            if (s.settled[t]) continue;
            const double d = base + std::max(0.0, (s.g.cost[q] - us) - s.v[t]);
            if (d < s.dist[t]) {
                if (s.dist[t] == kInf) s.touched.push_back(t);
                s.dist[t] = d;
                s.pred[t] = source;
                s.rise(t);
            }
        }
        if (s.heap.empty()) break;
        const size_t t = s.popNearest();
        s.settled[t] = 1;
        s.settledTargets.push_back(t);
        base = s.dist[t];
        if (s.sourceOf[t] == kNone) {
            sink = t;
            break;
        }
        source = s.sourceOf[t];
    }
    if (sink != kNone) {
        s.u[src] += base;
        for (size_t i = 1; i < s.treeSources.size(); ++i) {
            const size_t ts = s.treeSources[i];
            s.u[ts] += base - s.dist[s.targetOf[ts]];
        }
        for (const size_t t : s.settledTargets) s.v[t] -= base - s.dist[t];
        for (size_t t = sink;;) {
            const size_t from = s.pred[t], next = s.targetOf[from];
            s.sourceOf[t] = from;
            s.targetOf[from] = t;
            if (from == src) break;
            t = next;
        }
    }
    for (const size_t t : s.touched) {
        s.dist[t] = kInf;
        s.settled[t] = 0;
        s.heapSlot[t] = kNone;
    }
    s.touched.clear();
    s.settledTargets.clear();
    s.treeSources.clear();
    s.heap.clear();
    return sink != kNone;
}

// Non-X edges that may lie on a component too close to trust.
struct Edge {
    size_t source, target;
    double reduced;
};

struct Margins {
    double sigma, threshold;
};

enum class Near { ok, belowMargin, tooMany, interrupted };

// Reads the entries of the open sources again (those whose bound does not
// clear the threshold): limit[source] is the threshold for them, -Inf for the
// rest. An entry below -sigma means the duals do not hold beyond the
// candidates.
template <bool kTall>
Near collectOpenEdges(const Matching& s, const double* C, size_t nRows, size_t nCols,
                      const std::vector<double>& limit, const Margins& m, size_t maxEdges,
                      std::vector<Edge>& edges, const Interrupt& interrupt) {
    Near result = Near::ok;
    auto visit = [&](size_t i, size_t j, double r) {
        const size_t src = kTall ? j : i, t = kTall ? i : j;
        if (!(r < limit[src]) || s.targetOf[src] == t) return true;
        if (r < -m.sigma) {
            result = Near::belowMargin;
            return false;
        }
        if (edges.size() == maxEdges) {
            result = Near::tooMany;
            return false;
        }
        edges.push_back({src, t, r});
        return true;
    };
    const double* u = s.u.data();
    const double* v = s.v.data();
    WorkPoll poll(interrupt, kPollEntries);
    if (!kTall) {
        // A few open rows are read on their own, across the columns, rather
        // than the whole of C.
        std::vector<size_t> open;
        for (size_t i = 0; i < nRows; ++i)
            if (limit[i] != -kInf) open.push_back(i);
        if (8 * open.size() < nRows) {
            for (const size_t i : open) {
                if (poll.requested(nCols)) return Near::interrupted;
                for (size_t j = 0; j < nCols; ++j)
                    if (!visit(i, j, (C[i + nRows * j] - u[i]) - v[j])) return result;
            }
            return result;
        }
    }
    // One limit for the column's entries: always for tall costs (the limit
    // is the column's), and for wide ones when every row has the same.
    const bool oneLimit =
        kTall || std::find_if(limit.begin(), limit.end(), [&](double x) { return x != limit[0]; }) == limit.end();
    for (size_t j = 0; j < nCols; ++j) {
        if (poll.requested(nRows)) return Near::interrupted;
        if (kTall && limit[j] == -kInf) continue;
        const double* col = C + nRows * j;
        size_t i = 0;
#if defined(__GNUC__)
        // Eight entries a step, each reduced exactly as the scalar rows are.
        const Lanes uj = {u[kTall ? j : 0], u[kTall ? j : 0]};
        const Lanes vj = {v[kTall ? 0 : j], v[kTall ? 0 : j]};
        const Lanes lj = {limit[kTall ? j : 0], limit[kTall ? j : 0]};
        for (; i + 8 <= nRows; i += 8) {
            // The least of the eight tells whether one is below the limit
            // (two scalar tests are cheaper than a test of a comparison
            // mask); where the limits differ between rows, an entry is below
            // its own exactly when r - limit, rounded, is negative.
            Lanes r[4], below[4];
            for (size_t q = 0; q < 4; ++q) {
                const size_t at = i + 2 * q;
                r[q] = (lanes(col + at) - (kTall ? uj : lanes(u + at))) - (kTall ? lanes(v + at) : vj);
                below[q] = oneLimit ? r[q] : r[q] - lanes(limit.data() + at);
            }
            const Lanes b01 = below[0] < below[1] ? below[0] : below[1];
            const Lanes b23 = below[2] < below[3] ? below[2] : below[3];
            const Lanes least = b01 < b23 ? b01 : b23;
            const double bar = oneLimit ? lj[0] : 0.0;
            if (!(least[0] < bar) && !(least[1] < bar)) continue;
            for (size_t q = 0; q < 8; ++q)
                if (!visit(i + q, j, r[q / 2][q % 2])) return result;
        }
#endif
        for (; i < nRows; ++i) {
            const size_t src = kTall ? j : i, t = kTall ? i : j;
            if (!visit(i, j, (col[i] - u[src]) - v[t])) return result;
        }
    }
    return result;
}

// The graph of sources: an edge a -> b (a can take b's target) weighs
// rr - 2 sigma; an edge to an unassigned target is an exit of its source.
// True when it has no cycle of negative weight and no path of negative weight
// from a source that may drop its target (starting at -v of that target) to
// an exit. Acyclic graphs (the usual case: the near edges are the shortest
// path trees' own) are settled in one topological pass; otherwise a cycle of
// negative edges alone refuses at once, and Bellman-Ford decides within a
// budget of relaxations.
bool noCloseAlternative(const Matching& s, const std::vector<Edge>& edges, const Margins& m) {
    const size_t k = s.k;
    std::vector<size_t> first(k + 1, 0);
    std::vector<double> exitWeight(k, kInf);
    for (const Edge& e : edges)
        if (s.sourceOf[e.target] != kNone) ++first[e.source + 1];
    for (size_t i = 0; i < k; ++i) first[i + 1] += first[i];
    std::vector<size_t> to(first[k]), fill(first.begin(), first.end() - 1);
    std::vector<double> weight(first[k]);
    for (const Edge& e : edges) {
        const double w = e.reduced - 2 * m.sigma;
        const size_t b = s.sourceOf[e.target];
        if (b == kNone) {
            exitWeight[e.source] = std::min(exitWeight[e.source], w);
        } else {
            to[fill[e.source]] = b;
            weight[fill[e.source]++] = w;
        }
    }
    std::vector<double> dist(k);
    for (size_t a = 0; a < k; ++a) {
        const double drop = -s.v[s.targetOf[a]];
        dist[a] = drop < m.threshold ? drop : kInf;
    }
    auto noNegativePath = [&]() {
        for (size_t a = 0; a < k; ++a)
            if (dist[a] + exitWeight[a] < 0) return false;
        return true;
    };

    // Kahn's order over the edges of at most the given weight; true when it
    // takes every source (no cycle among those edges).
    std::vector<size_t> order, inDegree(k);
    auto acyclic = [&](double maxWeight) {
        std::fill(inDegree.begin(), inDegree.end(), 0);
        for (size_t e = 0; e < first[k]; ++e)
            if (weight[e] <= maxWeight) ++inDegree[to[e]];
        order.clear();
        for (size_t a = 0; a < k; ++a)
            if (inDegree[a] == 0) order.push_back(a);
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t e = first[order[i]]; e < first[order[i] + 1]; ++e)
                if (weight[e] <= maxWeight && --inDegree[to[e]] == 0) order.push_back(to[e]);
        return order.size() == k;
    };
    if (acyclic(kInf)) {
        for (const size_t a : order)
            for (size_t e = first[a]; e < first[a + 1]; ++e)
                dist[to[e]] = std::min(dist[to[e]], dist[a] + weight[e]);
        return noNegativePath();
    }
    if (!acyclic(0.0)) return false;  // a cycle of edges that all weigh <= 0

    // Bellman-Ford with a queue, every source starting at 0 (to find any
    // negative cycle) or at its drop (for the paths).
    std::vector<size_t> hops(k), queue;
    std::vector<char> queued(k);
    size_t budget = 64 * (k + first[k]);
    auto relax = [&]() {
        queue.clear();
        std::fill(hops.begin(), hops.end(), 0);
        for (size_t a = 0; a < k; ++a) {
            queued[a] = dist[a] < kInf && first[a + 1] > first[a];
            if (queued[a]) queue.push_back(a);
        }
        for (size_t head = 0; head < queue.size(); ++head) {
            const size_t a = queue[head];
            queued[a] = 0;
            for (size_t e = first[a]; e < first[a + 1]; ++e) {
                const size_t b = to[e];
                const double d = dist[a] + weight[e];
                if (!(d < dist[b])) continue;
                if (budget-- == 0) return false;
                dist[b] = d;
                hops[b] = hops[a] + 1;
                if (hops[b] >= k) return false;
                if (!queued[b]) {
                    queued[b] = 1;
                    queue.push_back(b);
                }
            }
        }
        return true;
    };
    std::vector<double> drops = dist;
    std::fill(dist.begin(), dist.end(), 0.0);
    if (!relax()) return false;
    dist = drops;
    return relax() && noNegativePath();
}

enum class Step { found, undecided, moreCandidates, interrupted };

// How far the steps' rounding can move a cost (drift in the head comment),
// for k sources and costs spread over at most spread.
double stepsDrift(double k, double spread) { return 6 * (1 + k * (k + 1)) * kUnit * spread; }

// The test of the head comment on the matching x of C, whose entries lie
// from minCost to maxCost. With candidates g, a source whose bound clears
// the threshold is tested on its candidates alone; without, every entry of C
// is read. Found: x is the unique optimum by the margin; moreCandidates: an
// entry outside the candidates undercuts the duals.
template <bool kTall>
Step testMargin(const Matching& x, const Candidates* g, const double* C, size_t nRows,
                double maxCost, double minCost, const Interrupt& interrupt) {
    // The solve keeps v <= 0, and v = 0 on the targets left over; the test
    // below rests on both, so they are checked rather than assumed.
    for (size_t t = 0; t < x.p; ++t)
        if (!(x.v[t] <= 0) || (x.sourceOf[t] == kNone && x.v[t] != 0)) return Step::undecided;
    auto entry = [&](size_t src, size_t t) { return kTall ? C[t + nRows * src] : C[src + nRows * t]; };
    double maxU = 0, maxV = 0, rhoX = 0;
    for (const double u : x.u) maxU = std::max(maxU, std::fabs(u));
    for (const double v : x.v) maxV = std::max(maxV, std::fabs(v));
    for (size_t src = 0; src < x.k; ++src) {
        const size_t t = x.targetOf[src];
        rhoX = std::max(rhoX, std::fabs((entry(src, t) - x.u[src]) - x.v[t]));
    }
    const double sources = double(x.k);
    const double eps = 3 * kUnit * (maxCost + maxU + maxV);
    const double drift = stepsDrift(sources, maxCost - minCost);
    Margins m;
    m.sigma = 2 * eps + rhoX + 2 * drift;
    m.threshold = 3 * sources * m.sigma;

    const size_t maxEdges = 4 * (x.k + x.p);
    std::vector<Edge> edges;
    std::vector<double> limit(x.k, -kInf);
    bool anyOpen = false;
    for (size_t src = 0; src < x.k; ++src) {
        if (!g || !(g->bound[src] - x.u[src] >= m.threshold + 2 * eps)) {
            limit[src] = m.threshold;
            anyOpen = true;
            continue;
        }
        for (size_t q = src * g->K, end = q + g->K; q < end; ++q) {
            const size_t t = g->target[q];
            if (t == x.targetOf[src]) continue;
            const double r = (g->cost[q] - x.u[src]) - x.v[t];
            if (r < -m.sigma) return Step::undecided;
            if (r < m.threshold) {
                if (edges.size() == maxEdges) return Step::undecided;
                edges.push_back({src, t, r});
            }
        }
    }
    if (anyOpen) {
        const size_t nCols = kTall ? x.k : x.p;
        switch (collectOpenEdges<kTall>(x, C, nRows, nCols, limit, m, maxEdges, edges, interrupt)) {
            case Near::ok: break;
            case Near::belowMargin: return Step::moreCandidates;
            case Near::tooMany: return Step::undecided;
            case Near::interrupted: return Step::interrupted;
        }
    }
    return noCloseAlternative(x, edges, m) ? Step::found : Step::undecided;
}

// Writes the matching as each row's 1-based column.
template <bool kTall>
void writeAssignment(double* assignment, const Matching& x) {
    for (size_t src = 0; src < x.k; ++src) {
        const size_t t = x.targetOf[src];
        if (kTall)
            assignment[t] = double(src + 1);
        else
            assignment[src] = double(t + 1);
    }
}

// Whether the candidates look tied to their last bits, so that no
// certificate could settle them: of the first sources that share their two
// cheapest targets with the next source, most could swap those two targets
// for less than the test's threshold. A guess that only picks the way a
// search goes next, never a result.
bool mostlyTied(const Candidates& g, double minCost) {
    const double sources = double(g.k);
    const double threshold = 3 * sources * 2 * stepsDrift(sources, g.maxCost - minCost);
    auto costOf = [&](size_t src, size_t t) {
        for (size_t q = src * g.K, end = q + g.K; q < end; ++q)
            if (g.target[q] == t) return g.cost[q];
        return kInf;
    };
    size_t pairs = 0, tied = 0;
    for (size_t src = 0; g.K >= 2 && src + 1 < g.k && src < kTieSample; ++src) {
        size_t first = src * g.K, second = first + 1;
        if (g.cost[second] < g.cost[first]) std::swap(first, second);
        for (size_t q = src * g.K + 2, end = src * g.K + g.K; q < end; ++q) {
            if (g.cost[q] < g.cost[first]) {
                second = first;
                first = q;
            } else if (g.cost[q] < g.cost[second]) {
                second = q;
            }
        }
        const double a = costOf(src + 1, g.target[first]), b = costOf(src + 1, g.target[second]);
        if (!(a < kInf && b < kInf)) continue;
        ++pairs;
        tied += std::fabs((g.cost[first] + b) - (g.cost[second] + a)) < threshold;
    }
    return 2 * tied > pairs && pairs > 0;
}

// Solves on the candidates and tests the result; writes the assignment when
// found. tied: after a solve that ran out of candidates, whether they look
// tied (mostlyTied).
template <bool kTall>
Step attempt(double* assignment, const Candidates& g, const double* C, size_t nRows, bool& tied,
             const Interrupt& interrupt) {
    Solver s(g);
    greedyStart(s);
    // Every source's cheapest entry is among its candidates.
    const double minCost = *std::min_element(g.cost.begin(), g.cost.end());
    for (size_t src = 0; src < g.k; ++src) {
        if (s.targetOf[src] != kNone) continue;
        if (interrupt.requested()) return Step::interrupted;
        if (!augment(s, src)) {
            tied = mostlyTied(g, minCost);
            return Step::moreCandidates;
        }
    }
    const Step step = testMargin<kTall>(s, &g, C, nRows, g.maxCost, minCost, interrupt);
    if (step == Step::found) writeAssignment<kTall>(assignment, s);
    return step;
}

template <bool kTall>
UniqueOutcome solve(double* assignment, const double* C, size_t nRows, size_t nCols,
                    const Interrupt& interrupt) {
    const size_t k = kTall ? nCols : nRows, p = kTall ? nRows : nCols;
    // Wide shapes need few candidates (their duals stay near each source's
    // cheapest costs), square ones more; a solve that runs out of them tries
    // once more with four times as many.
    size_t K = std::min(p, p >= 2 * k ? kFewCandidates : kCandidates);
    // Ties at the cheapest cost of many sources (small integer costs, mostly)
    // leave little hope of a unique optimum: those go to the search at once.
    // The first sources tell.
    if (manyTiedMinima<kTall>(C, nRows, nCols, std::min(k, kTieSample))) return UniqueOutcome::unsolved;
    for (;;) {
        Candidates g;
        g.k = k;
        g.p = p;
        g.K = K;
        g.cost.resize(k * K);
        g.target.resize(k * K);
        g.bound.assign(k, kInf);
        switch (collectCandidates<kTall>(g, C, nRows, nCols, interrupt)) {
            case Scan::ok: break;
            case Scan::infinite: return UniqueOutcome::unsolved;
            case Scan::negative: return UniqueOutcome::negativeEntry;
            case Scan::nan: return UniqueOutcome::nanEntry;
            case Scan::interrupted: return UniqueOutcome::interrupted;
        }
        if (!(g.maxCost >= kSmallestLargestCost && g.maxCost <= kLargestLargestCost))
            return UniqueOutcome::unsolved;
        bool tied = false;
        switch (attempt<kTall>(assignment, g, C, nRows, tied, interrupt)) {
            case Step::found: return UniqueOutcome::found;
            case Step::undecided: return UniqueOutcome::undecided;
            case Step::moreCandidates: break;
            case Step::interrupted: return UniqueOutcome::interrupted;
        }
        if (K == p || K > kCandidates) return tied ? UniqueOutcome::undecided : UniqueOutcome::unsolved;
        K = std::min(p, 4 * K);
    }
}

// The matching of assignment with the given duals, when it assigns every source.
template <bool kTall>
bool matchingOf(Matching& x, const double* assignment, size_t nRows, const double* u,
                const double* v) {
    for (size_t r = 0; r < nRows; ++r) {
        if (!(assignment[r] >= 1)) continue;
        const size_t c = size_t(assignment[r]) - 1, src = kTall ? c : r, t = kTall ? r : c;
        x.targetOf[src] = t;
        x.sourceOf[t] = src;
    }
    for (size_t src = 0; src < x.k; ++src)
        if (x.targetOf[src] == kNone) return false;
    std::copy(u, u + x.k, x.u.begin());
    std::copy(v, v + x.p, x.v.begin());
    return true;
}

template <bool kTall>
UniqueOutcome proved(const double* assignment, const double* C, size_t nRows, size_t nCols,
                     const double* u, const double* v, double maxCost, double minCost,
                     const Interrupt& interrupt) {
    if (!(maxCost >= kSmallestLargestCost && maxCost <= kLargestLargestCost)) return UniqueOutcome::unsolved;
    Matching x(kTall ? nCols : nRows, kTall ? nRows : nCols);
    if (!matchingOf<kTall>(x, assignment, nRows, u, v)) return UniqueOutcome::unsolved;
    switch (testMargin<kTall>(x, nullptr, C, nRows, maxCost, minCost, interrupt)) {
        case Step::found: return UniqueOutcome::found;
        case Step::interrupted: return UniqueOutcome::interrupted;
        default: return UniqueOutcome::undecided;
    }
}

}  // namespace

UniqueOutcome provedUnique(const double* assignment, const double* C, size_t nRows, size_t nCols,
                           const double* u, const double* v, double maxCost, double minCost,
                           const Interrupt& interrupt) {
    return nRows > nCols ? proved<true>(assignment, C, nRows, nCols, u, v, maxCost, minCost, interrupt)
                         : proved<false>(assignment, C, nRows, nCols, u, v, maxCost, minCost, interrupt);
}

UniqueOutcome uniqueOptimum(double* assignment, const double* C, size_t nRows, size_t nCols,
                            const Interrupt& interrupt) {
    return nRows > nCols ? solve<true>(assignment, C, nRows, nCols, interrupt)
                         : solve<false>(assignment, C, nRows, nCols, interrupt);
}
