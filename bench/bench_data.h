#pragma once
// Data shared by the benchmarks: random ticket rows and draws, and rows files written
// as the entry window writes them.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/numberset.h"
#include "core/shareddata.h"
#include "evaluation/quotenpflege.h"
#include "evaluation/ziehungen.h"

namespace kavorin::bench {

// k distinct numbers from 1..top, ascending.
inline std::vector<int> randomNumbers(std::mt19937& rng, int k, int top) {
    std::vector<int> pool(static_cast<std::size_t>(top));
    for (int i = 0; i < top; ++i) pool[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(static_cast<std::size_t>(k));
    std::sort(pool.begin(), pool.end());
    return pool;
}

inline NumberSet setOf(const std::vector<int>& v) {
    NumberSet s;
    for (int n : v) s.add(n);
    return s;
}

// `draws` random draws every Tuesday and Friday from 2 January 2024 (with their number
// sets), quotas for the first `quotaRecords` of them, and `rows` random ticket rows.
inline SharedData randomData(std::size_t draws, std::size_t quotaRecords, std::size_t rows, unsigned seed) {
    SharedData s;
    std::mt19937 rng(seed);
    double datum = quotenStartDate();
    for (std::size_t i = 0; i < draws; ++i) {
        TGewZahlen r{};
        r.datum = datum;
        const auto gz = randomNumbers(rng, 5, 50);
        const auto sz = randomNumbers(rng, 2, 12);
        for (int k = 0; k < 5; ++k) r.GZ[k] = static_cast<std::uint8_t>(gz[static_cast<std::size_t>(k)]);
        for (int k = 0; k < 2; ++k) r.SZ[k] = static_cast<std::uint8_t>(sz[static_cast<std::size_t>(k)]);
        s.EJZ.push_back(r);
        if (i < quotaRecords) s.EJQ.push_back(standardQuoten(datum));
        datum += NeuVer(datum);
    }
    GZMengenBilden(s);
    s.TM1.reserve(rows);
    s.TM2.reserve(rows);
    for (std::size_t j = 0; j < rows; ++j) {
        s.TM1.push_back(setOf(randomNumbers(rng, 5, 50)));
        s.TM2.push_back(setOf(randomNumbers(rng, 2, 12)));
    }
    return s;
}

// Writes a rows file of `rows` random rows in groups of 10 (a system-bet label on the
// first row of each group), as the entry window writes it.
inline void writeRowsFile(const std::string& path, std::size_t rows, unsigned seed) {
    std::mt19937 rng(seed);
    std::ofstream out(path, std::ios::binary);
    out << "48\r\n26.03.2024\r\n19.04.2024\r\n";
    for (std::size_t j = 0; j < rows; ++j) {
        out << (j % 10 == 0 ? "\"System 7/2\"" : "") << ',' << (j % 10 + 1);
        for (int n : randomNumbers(rng, 5, 50)) out << ',' << (n < 10 ? "0" : "") << n;
        for (int n : randomNumbers(rng, 2, 12)) out << ',' << n;
        out << "\r\n";
    }
}

}  // namespace kavorin::bench
