// The rows-file reader: the grid, the labels and the number sets, and the state every
// failure leaves behind.
#include "evaluation/spielreihen.h"

#include "core/errors.h"
#include "eval_fixture.h"
#include "tests/support/heap_counter.h"

namespace kavorin {
namespace {

using test::setOf;

// The three header lines: the shares text, then start and end date, which the reader joins into
// kDauer.
const char* const kHeader = "48\r\n26.03.2024\r\n19.04.2024\r\n";
const char* const kDauer = "Mitspiel vom 26.03.2024 bis 19.04.2024";

// Every test starts from a grid with its header written and from target fields and sets holding
// old values, so a read can be checked against what it replaced or left alone.
class RowsReaderTest : public test::EvalDirTest {
protected:
    void SetUp() override {
        EvalDirTest::SetUp();
        writeRowsGridHeader(grid);
    }
    // Reads the file; returns the error text, empty when it succeeded.
    std::string read(const std::string& content) {
        writeBytes(path("reihen.kvrow"), content);
        return readFile(path("reihen.kvrow"));
    }
    // Runs the reader and returns the text of any KavorinError, so tests compare failures by their
    // message.
    std::string readFile(const std::string& fn) {
        try {
            readRowsFile(fn, target);
        } catch (const KavorinError& e) {
            return e.what();
        }
        return {};
    }
    // The state SetUp gives; a read that fails before the rows must leave it as it was.
    void expectUnchangedState() {
        EXPECT_EQ(target.LAnteile, "alt");
        EXPECT_EQ(target.LDauer, "Mitspiel vom ... bis ...");
        EXPECT_EQ(grid.rowCount(), 5);
        EXPECT_EQ(tm1, std::vector<NumberSet>{setOf({42})});
        EXPECT_EQ(tm2, std::vector<NumberSet>{setOf({7})});
    }

    CellGrid grid{G1Cols, G1StartRows, G1FixedCols, G1FixedRows};
    std::vector<NumberSet> tm1{setOf({42})};
    std::vector<NumberSet> tm2{setOf({7})};
    RowsTarget target{"alt", "Mitspiel vom ... bis ...",
                      grid,  tm1,
                      tm2,   [](const std::string& s) { return 6 * static_cast<int>(s.size()); }};
};

TEST_F(RowsReaderTest, readsRowsNumbersAndLabels) {
    // A quoted label keeps its space; unquoted, the space splits it, so '7/2' becomes a field and
    // the numbers move one column right: the main set takes 1, 2, 4, 7 and 18, the euro set 30 and
    // 11, and the trailing 12 is dropped.
    const std::string rows =
        "\"System 7/2\",1,2,4,7,18,30,11,12\r\n"
        ",2,2,4,7,18,38,11,12\r\n"
        "normal,1,05,06,13,37,43,5,12\r\n"
        ",2,01,10,27,40,47,8,10,99\r\n"       // a tenth field is dropped
        "System 7/2,1,2,4,7,18,30,11,12\r\n"  // unquoted: ten fields, shifted right
        "normal,1,1,2,3,4,300,13,0\r\n";      // 300 goes into no set
    ASSERT_EQ(read(kHeader + rows), "");

    EXPECT_EQ(target.LAnteile, "48");
    EXPECT_EQ(target.LDauer, kDauer);
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.cell(0, 1), "System 7/2");
    // An empty label is stored as a single blank.
    EXPECT_EQ(grid.cell(0, 2), " ");
    // Number cells keep their text as written, leading zero included.
    EXPECT_EQ(grid.cell(2, 3), "05");
    EXPECT_EQ(grid.cell(2, 5), "1");
    // Column 1 gets the row number padded with two spaces, whatever the file had there.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(grid.cell(1, i), "  " + std::to_string(i));
    EXPECT_EQ(grid.cell(0, 0), "Spielart");

    // Fields 3 to 7 of a row form the main set, fields 8 and 9 the euro set.
    const std::vector<NumberSet> main = {setOf({2, 4, 7, 18, 30}),  setOf({2, 4, 7, 18, 38}),
                                         setOf({5, 6, 13, 37, 43}), setOf({1, 10, 27, 40, 47}),
                                         setOf({1, 2, 4, 7, 18}),   setOf({1, 2, 3, 4})};
    const std::vector<NumberSet> euro = {setOf({11, 12}), setOf({11, 12}), setOf({5, 12}),
                                         setOf({8, 10}),  setOf({30, 11}), setOf({13, 0})};
    EXPECT_EQ(tm1, main);
    EXPECT_EQ(tm2, euro);
}

TEST_F(RowsReaderTest, encodingsAndLineBreaksReadAlike) {
    std::string utf16 = "\xFF\xFE";
    // Each character followed by a zero byte after the FF FE mark gives UTF-16 little-endian, here
    // with bare CR line ends.
    for (char c : std::string("48\r26.03.2024\r19.04.2024\rnormal,1,1,2,3,4,5,6,7\r")) {
        utf16 += c;
        utf16 += '\0';
    }
    // The second variant is UTF-8 with its mark and LF breaks, the third has no mark and no break
    // after its last line.
    const std::string variants[] = {
        utf16,
        "\xEF\xBB\xBF"
        "48\n26.03.2024\n19.04.2024\nnormal,1,1,2,3,4,5,6,7\n",
        "48\r\n26.03.2024\r\n19.04.2024\r\nnormal,1,1,2,3,4,5,6,7",
    };
    for (const std::string& v : variants) {
        ASSERT_EQ(read(v), "");
        EXPECT_EQ(target.LAnteile, "48");
        EXPECT_EQ(target.LDauer, kDauer);
        EXPECT_EQ(tm1, std::vector<NumberSet>{setOf({1, 2, 3, 4, 5})});
        EXPECT_EQ(tm2, std::vector<NumberSet>{setOf({6, 7})});
    }
}

TEST_F(RowsReaderTest, headerFailures_leaveTheStateTheTableGives) {
    struct Case {
        const char* content;
        const char* message;
        bool anteilSet;
    };
    const Case cases[] = {
        {"", "Listenindex außerhalb des gültigen Bereichs (0). TStringList ist leer", false},
        {"48\r\n", "Listenindex außerhalb des gültigen Bereichs (1). TStringList-Bereich ist 0..0", true},
        {"48\r\n26.03.2024\r\n",
         "Listenindex außerhalb des gültigen Bereichs (2). TStringList-Bereich ist 0..1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        target.LAnteile = "alt";
        EXPECT_EQ(read(c.content), c.message);
        EXPECT_EQ(target.LAnteile, c.anteilSet ? "48" : "alt");
        target.LAnteile = "alt";
        expectUnchangedState();
    }
}

TEST_F(RowsReaderTest, missingFile_reportsItsFullPathAndChangesNothing) {
    // Named absolutely, and relative to the working folder.
    const std::filesystem::path before = std::filesystem::current_path();
    // The relative name is read while the working folder is the test folder, and the folder is
    // restored at once, before any check runs.
    std::filesystem::current_path(dir_);
    const std::string full = (std::filesystem::current_path() / "fehlt.kvrow").string();
    const std::string relative = readFile("fehlt.kvrow");
    std::filesystem::current_path(before);

    for (const std::string& message : {readFile(full), relative}) {
        EXPECT_EQ(message, "Datei " + full + " kann nicht geöffnet werden. Datei nicht gefunden");
        expectUnchangedState();
    }
}

TEST_F(RowsReaderTest, numberCellNotAnInteger_leavesRowsFilledAndSetsUpToTheCell) {
    struct Case {
        const char* what;
        std::string rows;
        std::string message;
        int rowCount;
        std::vector<NumberSet> main, euro;
    };
    // Each case gives the error text, the row count the grid ends with and the sets as left:
    // numbers before the faulty cell are in, the rest of that row and all later rows stay empty.
    const Case cases[] = {
        {"letters in Z3",
         "normal,1,1,2,3,4,5,6,7\r\n,2,8,9,xx,10,11,1,2\r\n,3,12,13,14,15,16,3,4\r\n",
         "'xx' ist kein gültiger Integerwert",
         4,
         {setOf({1, 2, 3, 4, 5}), setOf({8, 9}), {}},
         {setOf({6, 7}), {}, {}}},
        {"empty Z1 stored as a blank",
         ",1,,06,13,37,43,5,12\r\n",
         "' ' ist kein gültiger Integerwert",
         2,
         {{}},
         {{}}},
        {"last field missing",
         "normal,1,1,2,3,4,5,6\r\n",
         "'' ist kein gültiger Integerwert",
         2,
         {setOf({1, 2, 3, 4, 5})},
         {setOf({6})}},
        {"second line break at the end",
         "normal,1,1,2,3,4,5,6,7\r\n\r\n",
         "'' ist kein gültiger Integerwert",
         3,
         {setOf({1, 2, 3, 4, 5}), {}},
         {setOf({6, 7}), {}}},
        {"trailing character",
         "normal,1,1,2,3,4,5a,6,7\r\n",
         "'5a' ist kein gültiger Integerwert",
         2,
         {setOf({1, 2, 3, 4})},
         {{}}},
        {"hexadecimal beyond the signed range",
         "normal,1,1,2,3,4,$FFFFFFFF,6,7\r\n",
         "'$FFFFFFFF' ist kein gültiger Integerwert",
         2,
         {setOf({1, 2, 3, 4})},
         {{}}},
    };
    // An empty first number cell holds ' ' after storing, and a second line break adds an empty
    // row whose first number is ''; both fail the conversion like 'xx', '5a' and '$FFFFFFFF'.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(kHeader + c.rows), c.message);
        EXPECT_EQ(target.LAnteile, "48");
        EXPECT_EQ(target.LDauer, kDauer);
        EXPECT_EQ(grid.rowCount(), c.rowCount);
        // Row numbers are written into column 1 for every row, failure or not.
        for (int i = 1; i < c.rowCount; ++i) EXPECT_EQ(grid.cell(1, i), "  " + std::to_string(i));
        EXPECT_EQ(tm1, c.main);
        EXPECT_EQ(tm2, c.euro);
    }
    // Every row of the first case was stored, also the one after the faulty row.
    read(kHeader + cases[0].rows);
    EXPECT_EQ(grid.cell(8, 3), "4");
}

TEST_F(RowsReaderTest, threeLineFile_dropsTheFixedRowForGood) {
    // With no row lines the grid keeps only its header row, which is no longer fixed, and both
    // sets are empty.
    ASSERT_EQ(read(kHeader), "");
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_TRUE(tm1.empty());
    EXPECT_TRUE(tm2.empty());

    ASSERT_EQ(read(std::string(kHeader) + "normal,1,1,2,3,4,5,6,7\r\n"), "");
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(tm1.size(), 1u);
}

TEST_F(RowsReaderTest, shorterFileAfterLongerOne_hidesButKeepsTheOldRows) {
    // Two rows, then one: the row count falls to the header plus one row while cell (0, 2) still
    // holds 'b', and the sets are replaced, not merged.
    ASSERT_EQ(read(std::string(kHeader) + "a,1,1,2,3,4,5,6,7\r\nb,2,8,9,10,11,12,1,2\r\n"), "");
    ASSERT_EQ(read(std::string(kHeader) + "c,1,21,22,23,24,25,3,4\r\n"), "");
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 2), "b");  // stored beyond the row count, not shown
    EXPECT_EQ(tm1, std::vector<NumberSet>{setOf({21, 22, 23, 24, 25})});
}

// A row line whose fields run on past the grid's nine columns reads like any other, and
// the fields beyond them are never stored: reading takes memory of the order of the
// file, not some 35 bytes for every comma.
TEST_F(RowsReaderTest, endlessRowLine_readInMemoryOfTheFile) {
    // Bare commas, comma and space, and fields with text and quotes, each repeated on one line
    // past 8 MiB, followed by a normal second row.
    for (const char* filler : {",", ", ", ",x,\"y\""}) {
        SCOPED_TRACE(filler);
        std::string rows = "normal,1,05,06,13,37,43,5,12";
        while (rows.size() < 8 * 1024 * 1024) rows += filler;
        rows += "\r\n,2,1,2,3,4,5,6,7\r\n";
        const std::string bytes = kHeader + rows;
        writeBytes(path("reihen.kvrow"), bytes);

        // Heap use is measured from here, over the read alone, after the file has been written.
        const test::HeapPeak peak;
        ASSERT_EQ(readFile(path("reihen.kvrow")), "");
        const long long taken = peak.taken();
        EXPECT_LT(taken, 4 * static_cast<long long>(bytes.size())) << "bytes taken at the peak: " << taken;

        EXPECT_EQ(grid.rowCount(), 3);
        // The long line keeps its first nine fields, ending with '12', and the second row still
        // reads, its empty label stored as a blank.
        EXPECT_EQ(grid.cell(8, 1), "12");
        EXPECT_EQ(grid.cell(0, 2), " ");
        EXPECT_EQ(tm1, (std::vector<NumberSet>{setOf({5, 6, 13, 37, 43}), setOf({1, 2, 3, 4, 5})}));
        EXPECT_EQ(tm2, (std::vector<NumberSet>{setOf({5, 12}), setOf({6, 7})}));
    }
}

}  // namespace
}  // namespace kavorin
