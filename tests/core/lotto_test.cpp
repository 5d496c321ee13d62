// Prize classes, hit counting, the draw calendar and the binomial coefficient.
#include "core/lotto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "core/numberset.h"

namespace kavorin {
namespace {

// Prize classes -----------------------------------------------------------------------

TEST(PrizeClasses, tablesHoldTheTwelveClasses) {
    // rows[0] holds the empty label and zero quota of class 0, which is no win; classes 1 to 12
    // run from the highest win down.
    struct Row {
        const char* label;
        HitPair hits;
        double quota;
    } rows[13] = {{"", {0, 0}, 0},          {"5+2", {5, 2}, 62927172.00}, {"5+1", {5, 1}, 601304.09},
                  {"5", {5, 0}, 150714.46}, {"4+2", {4, 2}, 4972.02},     {"4+1", {4, 1}, 310.75},
                  {"3+2", {3, 2}, 155.38},  {"4", {4, 0}, 110.49},        {"2+2", {2, 2}, 25.13},
                  {"3+1", {3, 1}, 20.13},   {"3", {3, 0}, 16.95},         {"1+2", {1, 2}, 12.67},
                  {"2+1", {2, 1}, 10.00}};
    // QuoCalc is compared only from k = 1, since class 0 stands for no pair at all.
    for (int k = 0; k <= 12; ++k) {
        EXPECT_STREQ(QuoBez[k], rows[k].label) << k;
        // The quotas are compared as doubles for exact equality, so the table must hold the very
        // literals given here.
        EXPECT_EQ(StQuo[k], rows[k].quota) << k;
        if (k > 0) {
            EXPECT_EQ(QuoCalc[k], rows[k].hits) << k;
        }
    }
}

TEST(PrizeClasses, prizeClassIsTheClassOfThePair) {
    int wins = 0;
    // Both ranges go one step past each end, so hit counts of -1, 6 or 3 euro numbers must also
    // give class 0.
    for (int m = -1; m <= 6; ++m) {
        for (int e = -1; e <= 3; ++e) {
            int expected = 0;
            for (int k = 1; k <= 12 && expected == 0; ++k)
                if (QuoCalc[k] == HitPair{m, e}) expected = k;
            EXPECT_EQ(prizeClass(m, e), expected) << m << "+" << e;
            wins += expected != 0;
        }
    }
    // Exactly 12 of the 40 pairs win, so each class belongs to one pair only.
    EXPECT_EQ(wins, 12);
    EXPECT_EQ(prizeClass(3, 0), 10);
    EXPECT_EQ(prizeClass(2, 0), 0);
    EXPECT_EQ(prizeClass(0, 2), 0);
}

// Number sets -------------------------------------------------------------------------

NumberSet setOf(std::initializer_list<int> members) {
    NumberSet s;
    for (int n : members) s.add(n);
    return s;
}

TEST(CountMenge, countsTheBitsOfTheBytes) {
    NumberSet empty;
    NumberSet fifty;
    for (int n = 1; n <= 50; ++n) fifty.add(n);
    unsigned char full[32];
    std::memset(full, 0xff, sizeof full);
    // A NumberSet is handed over as its 32 raw bytes, 256 bits in all.
    EXPECT_EQ(CountMenge(&empty, 32), 0u);
    EXPECT_EQ(CountMenge(&fifty, 32), 50u);
    EXPECT_EQ(CountMenge(full, 32), 256u);
    EXPECT_EQ(CountMenge(full, 0), 0u);
    // 13 bytes from an odd address give 13 * 8 = 104 bits, which covers an unaligned start and a
    // tail shorter than 8 bytes.
    EXPECT_EQ(CountMenge(full + 1, 13), 104u);  // unaligned, not a multiple of 8
}

TEST(CountMenge, agreesWithABitByBitCount) {
    std::mt19937 rng(7);
    unsigned char bytes[45];
    for (int round = 0; round < 200; ++round) {
        for (auto& b : bytes) b = static_cast<unsigned char>(rng());
        const std::uint32_t count = rng() % 41;
        // The largest index read is 3 + 40 - 1 = 42, inside the 45 bytes, and the fixed seed makes
        // each run repeat the same rounds.
        const std::uint32_t offset = rng() % 4;
        std::uint32_t expected = 0;
        for (std::uint32_t i = 0; i < count; ++i)
            for (int bit = 0; bit < 8; ++bit) expected += (bytes[offset + i] >> bit) & 1u;
        EXPECT_EQ(CountMenge(bytes + offset, count), expected);
    }
}

TEST(NumberSet, memberNIsBitNMod8OfByteNDiv8) {
    // Member 0 is bit 0 of byte 0, giving 0x01; 9 is bit 1 of byte 1, giving 0x02; 50 is bit 2 of
    // byte 6, giving 0x04; and 255 is bit 7 of byte 31, giving 0x80.
    const NumberSet s = setOf({0, 9, 50, 255});
    unsigned char bytes[32];
    std::memcpy(bytes, &s, 32);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[6], 0x04);
    EXPECT_EQ(bytes[31], 0x80);
}

TEST(Hits, intersectionCountsGiveTheClass) {
    const NumberSet row = setOf({3, 11, 24, 38, 47}), draw = setOf({3, 12, 24, 38, 50});
    const NumberSet rowEuro = setOf({2, 9}), drawEuro = setOf({9, 11});
    // The main numbers share 3, 24 and 38, and the euro numbers share only 9, which makes the pair
    // 3+1, class 9.
    const NumberSet both = row & draw, bothEuro = rowEuro & drawEuro;
    const int mainHits = static_cast<int>(CountMenge(&both, 32));
    const int euroHits = static_cast<int>(CountMenge(&bothEuro, 32));
    EXPECT_EQ(mainHits, 3);
    EXPECT_EQ(euroHits, 1);
    EXPECT_EQ(countIntersection(row, draw), 3);
    EXPECT_EQ(countIntersection(rowEuro, drawEuro), 1);
    EXPECT_EQ(prizeClass(mainHits, euroHits), 9);
    EXPECT_STREQ(QuoBez[prizeClass(mainHits, euroHits)], "3+1");
}

TEST(Hits, batchCountMatchesPairByPairForAnyMembers) {
    std::mt19937 rng(11);
    auto randomSet = [&](int members, int top) {
        NumberSet s;
        // Repeated draws of one number collapse, so a set may hold fewer members than asked.
        for (int i = 0; i < members; ++i) s.add(static_cast<int>(rng() % static_cast<unsigned>(top + 1)));
        return s;
    };
    std::vector<NumberSet> rowsMain, rowsEuro;
    for (int j = 0; j < 300; ++j) {
        // a few rows hold members beyond 63, as a hand-edited rows file may
        rowsMain.push_back(randomSet(5, j % 10 == 0 ? 255 : 50));
        rowsEuro.push_back(randomSet(2, j % 7 == 0 ? 255 : 12));
    }
    // These tops put the draw's members on both sides of the 64-number boundary, and with top 255
    // the draw has up to 200 members.
    for (int top : {50, 63, 64, 255}) {
        const NumberSet drawMain = randomSet(top == 255 ? 200 : 5, top);
        const NumberSet drawEuro = randomSet(2, top == 50 ? 12 : top);
        std::vector<Hits> hits(rowsMain.size());
        countHits(rowsMain.data(), rowsEuro.data(), rowsMain.size(), drawMain, drawEuro, hits.data());
        for (std::size_t j = 0; j < hits.size(); ++j) {
            ASSERT_EQ(hits[j].main, countIntersection(rowsMain[j], drawMain)) << top << " row " << j;
            ASSERT_EQ(hits[j].euro, countIntersection(rowsEuro[j], drawEuro)) << top << " row " << j;
        }
    }
    NumberSet all;
    for (int n = 0; n <= 255; ++n) all.add(n);
    Hits full{};
    countHits(&all, &all, 1, all, all, &full);
    // A count of 256 comes through whole.
    EXPECT_EQ(full.main, 256);
}

// Draw calendar -----------------------------------------------------------------------

constexpr double kTue2Jan2024 = 45293;
// This is 157 days after the Tuesday, that is 22 weeks and 3 days.
constexpr double kFri7Jun2024 = 45450;

// A clock that must not be asked.
class UnusedClock : public Clock {
public:
    // Fails the test if read, so any case using this clock proves that the clock was never asked.
    double now() const override {
        ADD_FAILURE() << "clock read";
        return 0;
    }
};

TEST(NeuVer, daysToTheNextDraw) {
    struct Case {
        double d;
        int days;
    } cases[] = {
        {kTue2Jan2024, 3},
        {kTue2Jan2024 + 0.99, 3},
        {kTue2Jan2024 + 1, 4},  // Wednesday
        {kTue2Jan2024 + 2, 4},
        {kTue2Jan2024 + 3, 4},
        {kTue2Jan2024 + 4, 4},  // Thu, Fri, Sat
        {kTue2Jan2024 + 5, 4},
        {kTue2Jan2024 + 6, 4},
        {0, 4},  // Sun, Mon, day 0
        {-4, 3},
        {kFri7Jun2024 + 4, 3},  // Tuesdays
    };
    for (const Case& c : cases) {
        // As the table shows, NeuVer gives 3 from a Tuesday and 4 from any other day, and the
        // fraction of the day does not matter.
        EXPECT_EQ(NeuVer(c.d), c.days) << c.d;
        // With the check off, neither the clock nor the callback is used, so a null callback is
        // accepted.
        EXPECT_EQ(NeuVer(c.d, false, UnusedClock(), nullptr), c.days) << c.d;
    }
}

TEST(NeuVer, steppingVisitsEveryTuesdayAndFriday) {
    double d = kTue2Jan2024;
    for (int i = 0; i < 100; ++i) {
        const double next = d + NeuVer(d);
        EXPECT_EQ(next - d, i % 2 == 0 ? 3 : 4);
        d = next;
    }
    d = kTue2Jan2024 + 4;  // Saturday, Wednesday, Sunday, Thursday, Monday, Friday
    int steps = 0;
    // An offset of 3 from the Tuesday means a Friday, and stepping by 4 from Saturday goes through
    // Wednesday, Sunday, Thursday and Monday, reaching Friday on the fifth step; the ASSERT_LE
    // stops a loop that would never end.
    while (std::fmod(d - kTue2Jan2024, 7) != 3) {
        d += NeuVer(d);
        ASSERT_LE(++steps, 5);
    }
    EXPECT_EQ(steps, 5);
}

TEST(NeuVer, refusesBeforeTheNextDrawDayHasBegun) {
    struct Case {
        const char* when;
        double now;
        int days;
    } cases[] = {
        {"Tue 11 Jun 00:00", kFri7Jun2024 + 4, 4},
        {"Tue 11 Jun 21:00", kFri7Jun2024 + 4.875, 4},
        {"Mon 10 Jun 23:59", kFri7Jun2024 + 3 + 1439.0 / 1440, 0},
        {"Fri 7 Jun 20:00", kFri7Jun2024 + 20.0 / 24, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> messages;
        // From Friday 7 June the next draw day is Tuesday 11 June; until that day has begun,
        // NeuVer returns 0 and sends the message once, and from 00:00 on that Tuesday it returns 4
        // with no message.
        const int days = NeuVer(kFri7Jun2024, true, FixedClock(c.now),
                                [&](const std::string& m) { messages.push_back(m); });
        EXPECT_EQ(days, c.days) << c.when;
        if (c.days == 0) {
            EXPECT_EQ(
                messages,
                std::vector<std::string>{"Deine hellseherischen Fähigkeiten imponieren mir. Bitte teile mir "
                                         "die künftigen Gewinnzahlen mit."})
                << c.when;
        } else {
            EXPECT_TRUE(messages.empty()) << c.when;
        }
    }
}

TEST(NeuVer, dateWithoutAWholeDayIsARangeError) {
    // NaN, both infinities and 1e300 have no whole day number that the function accepts, so each
    // must throw RangeError.
    for (double d : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) EXPECT_THROW(NeuVer(d), RangeError) << d;
}

// The clock ---------------------------------------------------------------------------

TEST(Clock, todayIsTheDatePart) {
    EXPECT_EQ(FixedClock(45454.999).today(), 45454.0);
    EXPECT_EQ(FixedClock(45454.0).today(), 45454.0);
}

TEST(Clock, systemClockIsLocalTimeAsDayCount) {
    // TZ is saved and restored after the loop so later tests see the old zone, and tzset follows
    // each change so the C library takes up the new value.
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    for (const char* tz : {"UTC0", "CET-1"}) {
        setenv("TZ", tz, 1);
        tzset();
        // "CET-1" is one hour east of UTC with no daylight rule, so the offset is 1/24 day at any
        // date; the 2-second tolerance absorbs the time between the two clock reads.
        const double offsetDays = std::string(tz) == "UTC0" ? 0.0 : 1.0 / 24;
        const double expected = static_cast<double>(std::time(nullptr)) / 86400 + 25569 + offsetDays;
        EXPECT_NEAR(SystemClock().now(), expected, 2.0 / 86400) << tz;
    }
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Binomial coefficient ----------------------------------------------------------------

TEST(NoverK, givesTheCoefficient) {
    struct Case {
        std::int32_t n, k;
        std::int64_t expected;
    } cases[] = {
        {5, 5, 1},
        {0, 0, 1},
        {-3, -3, 1},
        {5, 0, 1},
        {7, 6, 7},
        {7, 5, 21},
        {10, 5, 252},
        {50, 5, 2118760},
        {12, 2, 66},
        {3, 2, 3},
        {40, 20, 137846528820},
        // these fit only when each denominator goes to the last numerator it divides
        {53, 24, 779255311989700},
        {47, 20, 9762479679106},
        {3445, 6, 2311590369676948360LL},
        {16175, 5, 9220865312154653235LL},
    };
    for (const Case& c : cases) EXPECT_EQ(NoverK(c.n, c.k), c.expected) << c.n << " over " << c.k;
}

TEST(NoverK, failsWithRangeOrOverflowError) {
    struct Case {
        std::int32_t n, k;
        bool overflow;
    } cases[] = {
        {4, 5, false},
        {1, 2, false},
        {5, -1, false},
        {-1, 0, false},
        {60, 30, true},
        {52, 26, true},
        {3446, 6, true},
        {16176, 5, true},
        {INT32_MAX, -1, true},
        {INT32_MIN, 1, true},
        {INT32_MAX, INT32_MAX / 2, true},
        {2000000000, 1000000000, true},
    };
    for (const Case& c : cases) {
        if (c.overflow)
            EXPECT_THROW(NoverK(c.n, c.k), OverflowError) << c.n << " over " << c.k;
        else
            EXPECT_THROW(NoverK(c.n, c.k), RangeError) << c.n << " over " << c.k;
    }
}

// __extension__ keeps the compiler quiet about the non-standard 128-bit type under pedantic
// warnings.
__extension__ typedef __int128 Int128;

// n over k exactly, or just above the 64-bit range once it is beyond it.
Int128 exactBinomial(int n, int k) {
    constexpr Int128 kBeyond = static_cast<Int128>(std::numeric_limits<std::int64_t>::max()) + 1;
    Int128 c = 1;
    for (int i = 1; i <= k; ++i) {
        // Each step divides exactly, since the product equals i times C(n-k+i, i); for example, n
        // = 7 and k = 2 give 6 at i = 1 and 6 * 7 / 2 = 21 at i = 2. A product stays below 2^94,
        // far inside 128 bits.
        c = c * (n - k + i) / i;  // C(n-k+i, i), growing with i
        if (c >= kBeyond) return kBeyond;
    }
    return c;
}

// Every n up to 16175, the largest for k = 5 in the earlier table, must give the exact value.
TEST(NoverK, everyNWithK5UpTo16175IsExact) {
    for (std::int32_t n = 5; n <= 16175; ++n) {
        const Int128 exact = exactBinomial(n, 5);
        ASSERT_EQ(NoverK(n, 5), static_cast<std::int64_t>(exact)) << n;
    }
}

TEST(NoverK, neverWrongAndAlwaysOverflowsBeyond64Bits) {
    constexpr Int128 kMax = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t n = 0; n <= 140; ++n) {
        for (std::int32_t k = 0; k <= n; ++k) {
            // Using the smaller of k and n - k gives the same coefficient with fewer and smaller
            // steps.
            const Int128 exact = exactBinomial(n, std::min(k, n - k));
            try {
                const std::int64_t got = NoverK(n, k);
                ASSERT_EQ(got, static_cast<std::int64_t>(exact)) << n << " over " << k;
            } catch (const OverflowError&) {
                // allowed: a product of the cancelled factors left 64 bits
            }
            // A value above the 64-bit range must always throw, even though an OverflowError is
            // also allowed above for values that do fit.
            if (exact > kMax) {
                EXPECT_THROW(NoverK(n, k), OverflowError) << n << " over " << k;
            }
        }
    }
}

}  // namespace
}  // namespace kavorin
