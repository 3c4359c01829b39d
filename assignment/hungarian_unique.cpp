// Shortest augmenting paths on a sparse candidate graph, and a certificate
// that the assignment found is the one the Hungarian search returns.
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
// read again. None of these choices can change a result, only whether the
// search has to find it.
//
// Why X is then the search's result. Another complete assignment X' differs
// from X by disjoint alternating cycles and paths; on each such component,
// with j edges of X' and j of X (on a path X drops a target t0 and X' takes
// a target of v = 0), exactly
//     cost(X') - cost(X) = sum r(X' edges) - sum r(X edges) - v[t0].
// The computed rr = fl(fl(c - u) - v) are within eps = 3 unit M of r
// (M = largest cost + max |u| + max |v|), and within rhoX of 0 on X; so the
// component makes X' dearer by at least sum (rr - 2 eps - rhoX) - v[t0].
// The search, on the same finite costs, reduces them with one rounding per
// entry, reads each entry for a decision through three roundings of values
// below twice the largest cost, and rounds each offset at most twice in each
// of at most k phases: its result is an exact optimum of costs within drift
// of C per entry, drift = (50 + 20 k) unit maxCost (twice what those
// roundings need). On a component where its result differed from X it would
// thus be at most 2 j drift dearer than X. So if every component has
//     sum over its X' edges of (rr - sigma) - v[t0] > 0,
//     sigma = 2 eps + rhoX + 2 drift,
// X is the unique optimum and the search returns it. The test weighs each
// non-X edge rr - 2 sigma (the second sigma covers the rounding of the sums,
// far below it while k^2 unit << 1) and looks for a cycle of negative weight,
// or a path from a dropped target whose weight plus -v[t0] is negative.
// Every edge weighs at least -3 sigma (an rr below -sigma refuses the
// shortcut), so such a component holds no edge of rr >= 3 k sigma and no
// drop of that size: only edges below that threshold are gathered. Ties of
// integer costs make such cycles and paths exactly, and go to the search.
#include "hungarian_unique.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using std::size_t;

constexpr size_t kNone = std::numeric_limits<size_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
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
typedef double Lanes __attribute__((vector_size(16)));

Lanes lanes(const double* x) {
    Lanes v;
    std::memcpy(&v, x, sizeof v);
    return v;
}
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
            std::memcpy(&count[i], &newCount, sizeof newCount);
            std::memcpy(&least[i], &newLeast, sizeof newLeast);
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

struct Solver {
    const Candidates& g;
    std::vector<double> u, v;
    std::vector<size_t> targetOf, sourceOf;
    std::vector<double> dist;
    std::vector<size_t> pred;
    std::vector<char> settled;
    std::vector<size_t> touched, settledTargets, treeSources;
    // Targets reached and not settled, a binary heap on dist; heapSlot[t] is
    // t's place in it, kNone when it is not there.
    std::vector<size_t> heap, heapSlot;

    explicit Solver(const Candidates& graph)
        : g(graph), u(g.k, 0.0), v(g.p, 0.0), targetOf(g.k, kNone), sourceOf(g.p, kNone),
          dist(g.p, kInf), pred(g.p, kNone), settled(g.p, 0), heapSlot(g.p, kNone) {}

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
Near collectOpenEdges(const Solver& s, const double* C, size_t nRows, size_t nCols,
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
    for (size_t j = 0; j < nCols; ++j) {
        if (poll.requested(nRows)) return Near::interrupted;
        if (kTall && limit[j] == -kInf) continue;
        const double* col = C + nRows * j;
        size_t i = 0;
#if defined(__GNUC__)
        // Four entries a step, each reduced exactly as the scalar rows are.
        const Lanes uj = {u[kTall ? j : 0], u[kTall ? j : 0]};
        const Lanes vj = {v[kTall ? 0 : j], v[kTall ? 0 : j]};
        const Lanes lj = {limit[kTall ? j : 0], limit[kTall ? j : 0]};
        for (; i + 4 <= nRows; i += 4) {
            const Lanes r0 = (lanes(col + i) - (kTall ? uj : lanes(u + i))) - (kTall ? lanes(v + i) : vj);
            const Lanes r1 =
                (lanes(col + i + 2) - (kTall ? uj : lanes(u + i + 2))) - (kTall ? lanes(v + i + 2) : vj);
            const auto near0 = r0 < (kTall ? lj : lanes(limit.data() + i));
            const auto near1 = r1 < (kTall ? lj : lanes(limit.data() + i + 2));
            if ((near0[0] | near0[1] | near1[0] | near1[1]) == 0) continue;
            const double r[4] = {r0[0], r0[1], r1[0], r1[1]};
            for (size_t q = 0; q < 4; ++q)
                if (!visit(i + q, j, r[q])) return result;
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
bool noCloseAlternative(const Solver& s, const std::vector<Edge>& edges, const Margins& m) {
    const size_t k = s.g.k;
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

// Solves on the candidates and tests the result; writes the assignment when found.
template <bool kTall>
Step attempt(double* assignment, const Candidates& g, const double* C, size_t nRows,
             const Interrupt& interrupt) {
    Solver s(g);
    greedyStart(s);
    for (size_t src = 0; src < g.k; ++src) {
        if (s.targetOf[src] != kNone) continue;
        if (interrupt.requested()) return Step::interrupted;
        if (!augment(s, src)) return Step::moreCandidates;
    }

    // The solve keeps v <= 0, and v = 0 on the targets left over; the test
    // below rests on both, so they are checked rather than assumed.
    for (size_t t = 0; t < g.p; ++t)
        if (!(s.v[t] <= 0) || (s.sourceOf[t] == kNone && s.v[t] != 0)) return Step::undecided;
    auto entry = [&](size_t src, size_t t) { return kTall ? C[t + nRows * src] : C[src + nRows * t]; };
    double maxU = 0, maxV = 0, rhoX = 0;
    for (const double x : s.u) maxU = std::max(maxU, std::fabs(x));
    for (const double x : s.v) maxV = std::max(maxV, std::fabs(x));
    for (size_t src = 0; src < g.k; ++src) {
        const size_t t = s.targetOf[src];
        rhoX = std::max(rhoX, std::fabs((entry(src, t) - s.u[src]) - s.v[t]));
    }
    const double sources = double(g.k);
    const double eps = 3 * kUnit * (g.maxCost + maxU + maxV);
    const double drift = (50 + 20 * sources) * kUnit * g.maxCost;
    Margins m;
    m.sigma = 2 * eps + rhoX + 2 * drift;
    m.threshold = 3 * sources * m.sigma;

    const size_t maxEdges = 4 * (g.k + g.p);
    std::vector<Edge> edges;
    std::vector<double> limit(g.k, -kInf);
    bool anyOpen = false;
    for (size_t src = 0; src < g.k; ++src) {
        if (!(g.bound[src] - s.u[src] >= m.threshold + 2 * eps)) {
            limit[src] = m.threshold;
            anyOpen = true;
            continue;
        }
        for (size_t q = src * g.K, end = q + g.K; q < end; ++q) {
            const size_t t = g.target[q];
            if (t == s.targetOf[src]) continue;
            const double r = (g.cost[q] - s.u[src]) - s.v[t];
            if (r < -m.sigma) return Step::undecided;
            if (r < m.threshold) {
                if (edges.size() == maxEdges) return Step::undecided;
                edges.push_back({src, t, r});
            }
        }
    }
    if (anyOpen) {
        const size_t nCols = kTall ? g.k : g.p;
        switch (collectOpenEdges<kTall>(s, C, nRows, nCols, limit, m, maxEdges, edges, interrupt)) {
            case Near::ok: break;
            case Near::belowMargin: return Step::moreCandidates;
            case Near::tooMany: return Step::undecided;
            case Near::interrupted: return Step::interrupted;
        }
    }
    if (!noCloseAlternative(s, edges, m)) return Step::undecided;

    for (size_t src = 0; src < g.k; ++src) {
        const size_t t = s.targetOf[src];
        if (kTall)
            assignment[t] = double(src + 1);
        else
            assignment[src] = double(t + 1);
    }
    return Step::found;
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
    if (manyTiedMinima<kTall>(C, nRows, nCols, std::min(k, kTieSample))) return UniqueOutcome::undecided;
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
            case Scan::infinite: return UniqueOutcome::undecided;
            case Scan::negative: return UniqueOutcome::negativeEntry;
            case Scan::nan: return UniqueOutcome::nanEntry;
            case Scan::interrupted: return UniqueOutcome::interrupted;
        }
        if (!(g.maxCost >= kSmallestLargestCost && g.maxCost <= kLargestLargestCost))
            return UniqueOutcome::undecided;
        switch (attempt<kTall>(assignment, g, C, nRows, interrupt)) {
            case Step::found: return UniqueOutcome::found;
            case Step::undecided: return UniqueOutcome::undecided;
            case Step::moreCandidates: break;
            case Step::interrupted: return UniqueOutcome::interrupted;
        }
        if (K == p || K > kCandidates) return UniqueOutcome::undecided;
        K = std::min(p, 4 * K);
    }
}

}  // namespace

UniqueOutcome uniqueOptimum(double* assignment, const double* C, size_t nRows, size_t nCols,
                            const Interrupt& interrupt) {
    return nRows > nCols ? solve<true>(assignment, C, nRows, nCols, interrupt)
                         : solve<false>(assignment, C, nRows, nCols, interrupt);
}
