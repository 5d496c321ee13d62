// The pasted quota table: one line's amount, the 12 class lines, and the save of the
// quotas into EJQ and the quotas file.
#include "entry/quotetable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/errors.h"
#include "core/recordfile.h"
#include "core/textfile.h"
#include "tests/tempdir_fixture.h"

using namespace kavorin;

namespace {

const QuotaCells kExampleCells = {"30107554,28", "986995,20", "203665,70", "3906,30", "330,10", "108,10",
                                  "108,10",      "17,90",     "17,90",     "17,90",   "8,80",   "8,80"};

std::vector<std::string> exampleLines() { return splitLines(quotaExampleText()); }

std::string joined(const std::vector<std::string>& lines, const char* brk = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + brk;
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------
// QuoteRaus

TEST(QuoteRaus, TakesTheAmountAfterTheSecondTab) {
    const struct {
        const char* line;
        const char* amount;
    } cases[] = {
        {"1 (5 Richtige + 2 Eurozahlen)\tunbesetzt\t30.107.554,28 EUR", "30107554,28"},
        {"12 (2 Richtige + 1 Eurozahl)\t449.072\t8,80 EUR", "8,80"},
        // Blanks and control characters around the amount go, inner ones stay.
        {"a\tb\t \r 1. 234,5\t EUR", "1 234,5"},
        // Whatever stands before "EUR" loses its last character, a blank or not.
        {"a\tb\t17,90EUR", "17,9"},
        // A character of several bytes before "EUR" goes whole (a non-breaking space).
        {"a\tb\t17,90\xC2\xA0"
         "EUR",
         "17,90"},
        // Only the first "EUR" counts, and only in capitals.
        {"a\tb\t5 EUR 7 EUR", "5"},
        {"a\tb\t5 eur", ""},
        {"a\tb\t5 Eur 7 EUR", "5 Eur 7"},
        // One TAB or none: the text runs from the start of the line.
        {"1 (5 Richtige + 2 Eurozahlen)\t30.107.554,28 EUR", "1 (5 Richtige + 2 Eurozahlen)\t30107554,28"},
        {"1 (5 Richtige + 2 Eurozahlen) unbesetzt 30.107.554,28 EUR",
         "1 (5 Richtige + 2 Eurozahlen) unbesetzt 30107554,28"},
        // Nothing between the second TAB and the character before "EUR".
        {"a\tb\tEUR", ""},
        {"a\tb\t EUR", ""},
        {"a\tb\t1 EUR", "1"},
        // "EUR" before the second TAB, at the start, or missing.
        {"a EUR\tb\t5", ""},
        {"EUR", ""},
        {"x EUR", "x"},
        {"a\tb\t5,00", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteRaus(c.line), c.amount) << c.line;
}

// ---------------------------------------------------------------------------------
// Reading the pasted table

TEST(ReadQuotaTable, ExampleGivesTheTwelveAmounts) {
    const auto cells = readQuotaTable(quotaExampleText());
    ASSERT_TRUE(cells.has_value());
    EXPECT_EQ(*cells, kExampleCells);
    EXPECT_EQ(exampleLines().size(), 12u);
    for (const std::string& line : exampleLines())
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
}

TEST(ReadQuotaTable, OnlyLinesWithEurOrUnbesetztCount) {
    std::vector<std::string> lines = exampleLines();
    lines.insert(lines.begin(), {"Gewinnquoten", "", "Klasse\tGewinner\tQuote"});
    lines.insert(lines.begin() + 8, {"   ", "euro 12 eur", "Unbesetzt"});
    lines.push_back("Spieleinsatz: 12.345.678,00 Euro");
    for (const char* brk : {"\n", "\r\n", "\r"}) {
        const auto cells = readQuotaTable(joined(lines, brk));
        ASSERT_TRUE(cells.has_value()) << "line break " << int(brk[0]);
        EXPECT_EQ(*cells, kExampleCells);
    }
    // Without the break after the last line as well.
    std::string text = quotaExampleText();
    text.pop_back();
    EXPECT_EQ(readQuotaTable(text), kExampleCells);
}

TEST(ReadQuotaTable, NotTwelveClassLinesFails) {
    std::vector<std::string> eleven = exampleLines();
    eleven.pop_back();
    std::vector<std::string> elevenAndHeadings = eleven;
    elevenAndHeadings.insert(elevenAndHeadings.begin(), {"Gewinnquoten", "", "Klasse"});
    std::vector<std::string> thirteen = exampleLines();
    thirteen.push_back("Spieleinsatz\t\t54.321.000,00 EUR");
    std::vector<std::string> lowerCase = exampleLines();
    lowerCase[4] = "5 (4 Richtige + 1 Eurozahl)\t636\t330,10 eur";
    std::vector<std::string> twelveWithHeading = eleven;
    twelveWithHeading.insert(twelveWithHeading.begin(), "Gewinnquoten");

    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"eleven lines", joined(eleven)},
        {"eleven class lines among headings", joined(elevenAndHeadings)},
        {"thirteen lines with EUR", joined(thirteen)},
        {"one amount in lower case", joined(lowerCase)},
        {"twelve lines, eleven of them class lines", joined(twelveWithHeading)},
        {"twelve empty lines", std::string(12, '\n')},
    };
    for (const auto& c : cases) EXPECT_FALSE(readQuotaTable(c.text).has_value()) << c.name;
}

// The position among the kept lines decides the class, not the number at its start;
// a class without an amount gets an empty cell.
TEST(ReadQuotaTable, PositionDecidesAndUnbesetztWithoutAmountStaysEmpty) {
    std::vector<std::string> lines = exampleLines();
    std::swap(lines[0], lines[11]);
    lines[3] = "4 (4 Richtige + 2 Eurozahlen)\tunbesetzt\t";
    lines[6] = "7 (4 Richtige + 0 Eurozahlen) 1.305 108,10 EUR";
    const auto cells = readQuotaTable(joined(lines));
    ASSERT_TRUE(cells.has_value());
    QuotaCells expected = kExampleCells;
    std::swap(expected[0], expected[11]);
    expected[3] = "";
    expected[6] = "7 (4 Richtige + 0 Eurozahlen) 1305 108,10";
    EXPECT_EQ(*cells, expected);
}

// ---------------------------------------------------------------------------------
// Saving

namespace {

class SaveQuotasTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        data.AnwPfad = dir_;
        data.QuotenFile = path("EJQuoten.ejq");
        for (int i = 0; i < 3; ++i) {
            TQuoten rec;
            rec.datum = encodeDate(2024, 1, 2) + 3.5 * i;
            for (int k = 0; k < 12; ++k) rec.q[k] = 1000.0 * (i + 1) + k;
            data.EJQ.push_back(rec);
        }
        writeRecordFile(data.QuotenFile, data.EJQ);
        before = readBytes(data.QuotenFile);
        ejqBefore = data.EJQ;
    }

    bool ejqUnchanged() const {
        return data.EJQ.size() == ejqBefore.size() &&
               std::memcmp(data.EJQ.data(), ejqBefore.data(), ejqBefore.size() * sizeof(TQuoten)) == 0;
    }

    // The error text a save ends with; empty when it ends without one.
    std::string saveError(int r, const QuotaCells& cells, const FormatSettings& fs) {
        try {
            saveQuotas(data, r, cells, fs);
        } catch (const KavorinError& e) {
            return e.what();
        }
        return {};
    }

    SharedData data;
    std::string before;
    std::vector<TQuoten> ejqBefore;
    const FormatSettings german = FormatSettings::german();
};

}  // namespace

// The read example saved for the latest date: exactly the 12 amounts in the last
// record, and in the file only that record's 96 quota bytes change.
TEST_F(SaveQuotasTest, ExampleSavedIntoTheLatestRecord) {
    saveQuotas(data, 2, kExampleCells, german);
    const double expected[12] = {30107554.28, 986995.20, 203665.70, 3906.30, 330.10, 108.10,
                                 108.10,      17.90,     17.90,     17.90,   8.80,   8.80};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(data.EJQ[2].q[k], expected[k]) << "class " << k + 1;
    EXPECT_EQ(data.EJQ[2].datum, ejqBefore[2].datum);

    const std::string after = readBytes(data.QuotenFile);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 2 * 104 + 8), before.substr(0, 2 * 104 + 8));
    EXPECT_EQ(after.substr(2 * 104 + 8), std::string(reinterpret_cast<const char*>(expected), 96));
    EXPECT_EQ(readRecordFile<TQuoten>(data.QuotenFile).size(), 3u);
}

// Empty cells keep their stored quotas; saving the same cells for another date stores
// them there too.
TEST_F(SaveQuotasTest, EmptyCellsKeepTheStoredQuota) {
    QuotaCells cells = kExampleCells;
    cells[0] = "";
    cells[7] = "";
    saveQuotas(data, 1, cells, german);
    saveQuotas(data, 0, cells, german);
    for (int r : {0, 1}) {
        EXPECT_EQ(data.EJQ[r].q[0], ejqBefore[r].q[0]);
        EXPECT_EQ(data.EJQ[r].q[1], 986995.20);
        EXPECT_EQ(data.EJQ[r].q[7], ejqBefore[r].q[7]);
        EXPECT_EQ(data.EJQ[r].q[11], 8.80);
    }
    EXPECT_EQ(std::memcmp(&data.EJQ[2], &ejqBefore[2], sizeof(TQuoten)), 0);
    const auto onDisk = readRecordFile<TQuoten>(data.QuotenFile);
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(std::memcmp(onDisk.data(), data.EJQ.data(), 3 * sizeof(TQuoten)), 0);
}

// A cell that is not a number in the locale, or whose value lies beyond the number
// range, stops the save at that cell: no quota changes, in memory or in the file, also
// for the classes before it.
TEST_F(SaveQuotasTest, ConversionErrorChangesNothing) {
    const auto withCell = [](std::size_t k, const char* text) {
        QuotaCells cells = kExampleCells;
        cells[k] = text;
        return cells;
    };
    FormatSettings point = german;
    point.decimalSeparator = ".";
    point.thousandSeparator = ",";
    QuotaCells blanks = kExampleCells;
    blanks[4] = "5 (4 Richtige + 1 Eurozahl) 636 330,10";
    QuotaCells thousands = kExampleCells;
    thousands[1] = "986.995,20";

    const struct {
        const char* name;
        QuotaCells cells;
        const FormatSettings& fs;
        std::string error;
    } cases[] = {
        {"point locale stops at class 1", kExampleCells, point,
         "'30107554,28' ist kein gültiger Gleitkommawert"},
        {"blanks instead of TABs in class 5", blanks, german,
         "'5 (4 Richtige + 1 Eurozahl) 636 330,10' ist kein gültiger Gleitkommawert"},
        {"thousands separator in class 2", thousands, german,
         "'986.995,20' ist kein gültiger Gleitkommawert"},
        {"beyond the number range in class 3", withCell(2, "1e400"), german,
         "'1e400' ist kein gültiger Gleitkommawert"},
        {"below the number range in class 12", withCell(11, "-1E400"), german,
         "'-1E400' ist kein gültiger Gleitkommawert"},
        {"just beyond the largest double in class 1", withCell(0, "1,8E308"), german,
         "'1,8E308' ist kein gültiger Gleitkommawert"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saveError(2, c.cells, c.fs), c.error) << c.name;
        EXPECT_TRUE(ejqUnchanged()) << c.name;
        EXPECT_EQ(readBytes(data.QuotenFile), before) << c.name;
    }
}

// All cells empty: the file is rewritten from EJQ, which drops a trailing part shorter
// than a record and changes nothing else; this holds without a chosen date too.
TEST_F(SaveQuotasTest, AllCellsEmptyRewritesTheFileUnchanged) {
    writeBytes(data.QuotenFile, before + std::string(50, '\x7F'));
    for (int r : {2, -1}) {
        EXPECT_EQ(saveError(r, QuotaCells{}, german), "") << r;
        EXPECT_EQ(readBytes(data.QuotenFile), before) << r;
        EXPECT_TRUE(ejqUnchanged()) << r;
    }
}

// Without a record to change (no date chosen) a quota to store is a range error and
// nothing is written; a bad number among the cells is reported first when it comes first.
TEST_F(SaveQuotasTest, NoRecordChosen) {
    data.EJQ.clear();
    ejqBefore.clear();
    QuotaCells firstBad = kExampleCells;
    firstBad[0] = "x";
    EXPECT_EQ(saveError(-1, kExampleCells, german), "Fehler bei Bereichsprüfung");
    EXPECT_EQ(saveError(-1, firstBad, german), "'x' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(saveError(0, kExampleCells, german), "Fehler bei Bereichsprüfung");
    EXPECT_EQ(readBytes(data.QuotenFile), before);
    EXPECT_TRUE(data.EJQ.empty());
}

// A file that cannot be written is reported; the old file stays whole and EJQ keeps the
// quotas the file holds, so the evaluation uses no quotas that were never saved.
TEST_F(SaveQuotasTest, FailedWriteLeavesFileAndEjq) {
    namespace fs = std::filesystem;
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    const bool readOnly = ::access(dir_.c_str(), W_OK) != 0;
    if (!readOnly) {
        // root writes anyway: a path below a regular file cannot be written by anyone.
        fs::permissions(dir_, fs::perms::owner_all);
        writeBytes(path("plain"), "x");
        data.QuotenFile = path("plain/EJQuoten.ejq");
    }
    EXPECT_FALSE(saveError(2, kExampleCells, german).empty());
    EXPECT_TRUE(ejqUnchanged());
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(readBytes(path("EJQuoten.ejq")), before);
    if (readOnly) {
        EXPECT_EQ(saveError(2, kExampleCells, german), "");
        EXPECT_EQ(data.EJQ[2].q[0], 30107554.28);
    }
}
