// The files built for shipping with the program: the draws file from the table of real
// draws and the sample rows file from the entry window's example listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/commatext.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "core/textfile.h"

namespace kavorin {
namespace {

// The shipped files are read from the build tree's data folder, while their source table comes
// from the source tree.
const std::string builtData = std::string(KAVORIN_BINARY_DIR) + "/data/";

std::string readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Day count since 30 December 1899 of a "YYYY-MM-DD" text.
double dayCount(const std::string& iso) {
    using namespace std::chrono;
    // The fields are taken at fixed positions, so the text must be exactly YYYY-MM-DD.
    const year_month_day date{year{std::stoi(iso.substr(0, 4))}, month(std::stoul(iso.substr(5, 2))),
                              day(std::stoul(iso.substr(8, 2)))};
    // Subtracting sys_days gives whole days, so 2024-01-02 gives 45293, the day number the draw
    // records hold.
    return (sys_days{date} - sys_days{year{1899} / December / 30}).count();
}

struct TableRow {
    double datum;
    std::vector<int> numbers;  // 5 main, 2 Euro
};

// The first line must be the header. Each later line gives a day count from its date and the
// remaining fields as numbers, kept in file order.
std::vector<TableRow> readTable() {
    std::ifstream in(std::string(KAVORIN_SOURCE_DIR) + "/data/draws.csv");
    std::vector<TableRow> rows;
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "date,n1,n2,n3,n4,n5,e1,e2");
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, ',');
        TableRow row{dayCount(field), {}};
        while (std::getline(fields, field, ',')) row.numbers.push_back(std::stoi(field));
        rows.push_back(row);
    }
    return rows;
}

TEST(SuppliedDraws, fileHoldsEveryDrawOfTheTable) {
    const std::string path = builtData + "GewZahlen.ejz";
    // 3472 bytes is 217 records of 16 bytes, so the file holds exactly the 217 draws with no
    // trailing part.
    ASSERT_EQ(std::filesystem::file_size(path), 3472u);
    const auto draws = readRecordFile<TGewZahlen>(path);
    const auto table = readTable();
    ASSERT_EQ(draws.size(), 217u);
    // The file must match the table draw for draw, in the same order.
    ASSERT_EQ(table.size(), draws.size());
    EXPECT_EQ(draws.front().datum, 45293);  // 02.01.2024
    EXPECT_EQ(draws.back().datum, 46049);   // 27.01.2026
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        const TGewZahlen& d = draws[i];
        EXPECT_EQ(d.datum, table[i].datum);
        EXPECT_EQ(std::vector<int>({d.GZ[0], d.GZ[1], d.GZ[2], d.GZ[3], d.GZ[4], d.SZ[0], d.SZ[1]}),
                  table[i].numbers);
        // The filler byte of every shipped draw is zero.
        EXPECT_EQ(d.filler, 0);
    }
}

// The quotas file pairs its n-th record with the n-th draw, so no Tuesday or Friday may
// be missing: day 0 was a Saturday, so Tuesdays are 3 and Fridays 6 modulo 7.
TEST(SuppliedDraws, everyTuesdayAndFridayInOrder) {
    const auto draws = readRecordFile<TGewZahlen>(builtData + "GewZahlen.ejz");
    ASSERT_FALSE(draws.empty());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // The cast and the comparison below check that each datum is a whole day number.
        const long day = static_cast<long>(draws[i].datum);
        EXPECT_EQ(draws[i].datum, day) << i;
        EXPECT_TRUE(day % 7 == 3 || day % 7 == 6) << i;
        if (i > 0) {
            // Friday to Tuesday is 4 days and Tuesday to Friday is 3. For example, 45293 mod 7 is
            // 3, a Tuesday, so the draw before it must be 45289 (mod 7 = 6) and the next one
            // 45296.
            EXPECT_EQ(draws[i].datum - draws[i - 1].datum, day % 7 == 3 ? 4 : 3) << i;
        }
    }
}

// "a,b" -> {"a","b"} as text, for comparing rows compactly.
std::string joined(const std::vector<std::string>& fields, std::size_t from) {
    // Joins the fields from index from onward with commas, so the tail of a row can be compared as
    // one text.
    std::string out;
    for (std::size_t i = from; i < fields.size(); ++i) out += (i > from ? "," : "") + fields[i];
    return out;
}

class SuppliedSample : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets both the raw bytes, for the line-ending checks, and the lines as
        // readTextLines splits them.
        bytes_ = readRaw(builtData + "26.03.2024.kvrow");
        ASSERT_FALSE(bytes_.empty());
        lines_ = readTextLines(builtData + "26.03.2024.kvrow");
    }
    std::string bytes_;
    std::vector<std::string> lines_;
};

TEST_F(SuppliedSample, crLfAfterEveryLineWithoutMark) {
    // There are 48 line feeds and 48 carriage returns, one of each per line, and no empty line.
    EXPECT_EQ(std::count(bytes_.begin(), bytes_.end(), '\n'), 48);
    EXPECT_EQ(std::count(bytes_.begin(), bytes_.end(), '\r'), 48);
    EXPECT_EQ(bytes_.find("\r\n\r\n"), std::string::npos);
    EXPECT_EQ(bytes_.substr(bytes_.size() - 2), "\r\n");
    // A first byte of 0xEF would start a UTF-8 byte order mark, and the file must not begin with
    // one.
    EXPECT_NE(static_cast<unsigned char>(bytes_[0]), 0xEF);
    ASSERT_EQ(lines_.size(), 48u);
    // The first three lines are the count 48 and two dates, and the rows begin at line index 3.
    const std::vector<std::string> head{"48", "26.03.2024", "19.04.2024",
                                        "\"System 7/2\",1,2,4,7,18,30,11,12", ",2,2,4,7,18,38,11,12"};
    EXPECT_EQ(std::vector<std::string>(lines_.begin(), lines_.begin() + 5), head);
    // Index 24 starts the single rows, right after the 21 system rows at indices 3 to 23.
    EXPECT_EQ(lines_[24], "normal,1,05,06,13,37,43,5,12");
    EXPECT_EQ(lines_[25], ",2,01,10,27,40,47,8,10");
}

// Rows 1 to 21: every choice of 5 of 2, 4, 7, 18, 30, 38, 49 in lexicographic order,
// each with 11 and 12, numbered 1 to 21, labelled in the first row only.
TEST_F(SuppliedSample, systemBetExpandedInOrder) {
    ASSERT_EQ(lines_.size(), 48u);
    // Choosing 5 of these 7 numbers gives 21 combinations, one per row.
    const std::vector<int> pool{2, 4, 7, 18, 30, 38, 49};
    std::vector<std::vector<int>> mains;
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        const auto f = commaTextRead(lines_[3 + i]);
        ASSERT_EQ(f.size(), 9u);
        EXPECT_EQ(f[0], i == 0 ? "System 7/2" : "");
        EXPECT_EQ(f[1], std::to_string(i + 1));
        std::vector<int> five;
        for (int k = 2; k < 7; ++k) five.push_back(std::stoi(f[k]));
        EXPECT_TRUE(std::is_sorted(five.begin(), five.end()));
        EXPECT_TRUE(std::includes(pool.begin(), pool.end(), five.begin(), five.end()));
        // Vectors compare lexicographically, so each row must be strictly greater than the one
        // before, which also rules out repeats.
        if (!mains.empty()) {
            EXPECT_LT(mains.back(), five);
        }
        mains.push_back(five);
        EXPECT_EQ(joined(f, 7), "11,12");
    }
    // Spot checks on the fourth combination and the last one.
    EXPECT_EQ(mains[3], (std::vector<int>{2, 4, 7, 30, 38}));
    EXPECT_EQ(mains[20], (std::vector<int>{7, 18, 30, 38, 49}));
}

// Rows 22 to 45: the 24 single rows of the listing as one "normal" group.
TEST_F(SuppliedSample, singleRowsAsListed) {
    // Single-digit main numbers are written with two digits, while the Euro numbers are not.
    const char* const listed[24] = {
        "05,06,13,37,43,5,12",  "01,10,27,40,47,8,10", "17,25,28,32,41,10,12", "01,02,17,33,37,1,3",
        "07,28,30,34,38,1,11",  "05,07,36,41,45,5,6",  "04,05,09,29,50,6,7",   "03,13,15,35,47,2,5",
        "08,15,28,40,46,3,8",   "30,32,39,46,48,4,6",  "14,17,36,41,42,4,7",   "01,12,20,25,44,1,9",
        "05,15,21,31,34,10,11", "21,28,30,35,50,1,6",  "07,27,31,40,46,2,10",  "14,24,34,36,45,9,10",
        "03,28,30,33,39,8,9",   "11,14,16,25,26,1,6",  "03,10,19,21,27,5,9",   "27,29,34,37,43,3,12",
        "08,09,30,31,40,7,10",  "13,27,31,36,46,5,10", "02,08,15,20,38,9,12",  "18,34,37,39,48,6,9",
    };
    ASSERT_EQ(lines_.size(), 48u);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const auto f = commaTextRead(lines_[24 + i]);
        ASSERT_EQ(f.size(), 9u);
        EXPECT_EQ(f[0], i == 0 ? "normal" : "");
        EXPECT_EQ(f[1], std::to_string(i + 1));
        EXPECT_EQ(joined(f, 2), listed[i]);
    }
}

}  // namespace
}  // namespace kavorin
