// Hit counting of the evaluation: for every pair of ticket row and draw, the members of
// the intersection of the main-number sets and of the Euro-number sets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/lotto.h"
#include "core/numberset.h"

namespace {

using kavorin::NumberSet;

constexpr std::size_t kRows = 100000;
constexpr std::size_t kDraws = 1000;

// k distinct numbers from 1..top, as a set.
NumberSet randomSet(std::mt19937& rng, int k, int top) {
    std::vector<int> pool(static_cast<std::size_t>(top));
    for (int i = 0; i < top; ++i) pool[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    NumberSet s;
    for (int i = 0; i < k; ++i) s.add(pool[static_cast<std::size_t>(i)]);
    return s;
}

struct Data {
    std::vector<NumberSet> TM1, TM2;    // ticket rows
    std::vector<NumberSet> GZM1, GZM2;  // draws
    Data() {
        std::mt19937 rng(20240607);
        for (std::size_t j = 0; j < kRows; ++j) {
            TM1.push_back(randomSet(rng, 5, 50));
            TM2.push_back(randomSet(rng, 2, 12));
        }
        for (std::size_t i = 0; i < kDraws; ++i) {
            GZM1.push_back(randomSet(rng, 5, 50));
            GZM2.push_back(randomSet(rng, 2, 12));
        }
    }
};

const Data& data() {
    static const Data d;
    return d;
}

void setPairCounter(benchmark::State& state) {
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRows * kDraws,
                                                 benchmark::Counter::kIsRate);
}

// Pair by pair with the inline intersection count, in the evaluation's order (every
// draw, and in it every row). Its speed depends on the flags the caller is built with.
void BM_HitCounting_PairByPair(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < kDraws; ++i) {
            const NumberSet g1 = d.GZM1[i], g2 = d.GZM2[i];
            for (std::size_t j = 0; j < kRows; ++j) {
                const int mainHits = kavorin::countIntersection(d.TM1[j], g1);
                const int euroHits = kavorin::countIntersection(d.TM2[j], g2);
                sum += static_cast<std::uint64_t>(mainHits * 4 + euroHits);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    setPairCounter(state);
}
BENCHMARK(BM_HitCounting_PairByPair)->Unit(benchmark::kMillisecond);

// Runs the batch kernel over every draw for blocks of rows that stay in the cache, and
// hands each block's hits to consume(draw, firstRow, hits, count).
template <typename Consume>
void forEachHitBlock(const Data& d, std::vector<kavorin::Hits>& hits, Consume&& consume) {
    const std::size_t block = hits.size();
    for (std::size_t from = 0; from < kRows; from += block) {
        const std::size_t n = std::min(block, kRows - from);
        for (std::size_t i = 0; i < kDraws; ++i) {
            kavorin::countHits(&d.TM1[from], &d.TM2[from], n, d.GZM1[i], d.GZM2[i], hits.data());
            consume(i, from, hits.data(), n);
        }
    }
}

// The core's batch kernel: the hit counting alone (the goal is >= 5e8 pairs/s).
void BM_HitCounting_Batch(benchmark::State& state) {
    const Data& d = data();
    std::vector<kavorin::Hits> hits(2048);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        forEachHitBlock(d, hits, [&](std::size_t, std::size_t, const kavorin::Hits* h, std::size_t n) {
            std::uint64_t blockSum = 0;  // a local, so the loop stays in registers
            for (std::size_t j = 0; j < n; ++j) blockSum += h[j].main * 4u + h[j].euro;
            sum += blockSum;
        });
        benchmark::DoNotOptimize(sum);
    }
    setPairCounter(state);
}
BENCHMARK(BM_HitCounting_Batch)->Unit(benchmark::kMillisecond);

// The batch kernel followed by the prize-class lookup of every pair, counting the wins.
void BM_HitsAndPrizeClass_Batch(benchmark::State& state) {
    const Data& d = data();
    std::vector<kavorin::Hits> hits(2048);
    for (auto _ : state) {
        std::uint64_t wins = 0, classSum = 0;
        forEachHitBlock(d, hits, [&](std::size_t, std::size_t, const kavorin::Hits* h, std::size_t n) {
            std::uint64_t blockWins = 0, blockClasses = 0;
            for (std::size_t j = 0; j < n; ++j) {
                const int cls = kavorin::prizeClass(h[j].main, h[j].euro);
                blockWins += cls != 0;
                blockClasses += static_cast<std::uint64_t>(cls);
            }
            wins += blockWins;
            classSum += blockClasses;
        });
        benchmark::DoNotOptimize(wins);
        benchmark::DoNotOptimize(classSum);
    }
    setPairCounter(state);
}
BENCHMARK(BM_HitsAndPrizeClass_Batch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
