/*
 * Checks IniFile, which reads and writes values by section and key in one settings file. The
 * fixture gives each test a fresh path in a temporary folder and helpers that put and fetch raw
 * bytes, so tests can compare the exact bytes a writer leaves. Reads alone never create the file,
 * and the first write does. Files are written in Windows-1252 with CRLF line ends, or in UTF-8
 * with a byte order mark once some text does not fit that code page. Names match without regard to
 * case, writers keep all other lines, and a failed write throws a FileError whose message names
 * the full path.
 */
#include "core/inifile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/errors.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public test::TempDirTest {
protected:
    // The base SetUp runs first so that path() resolves inside the folder it has just made; the
    // settings file itself is only named here, never created.
    void SetUp() override {
        TempDirTest::SetUp();
        file_ = path("optionen.ini");
    }
    void put(const std::string& bytes) const { writeBytes(file_, bytes); }
    std::string get() const { return readBytes(file_); }
    // Performs one write and returns the FileError message, or "no error" when the write succeeds,
    // so a test compares one string either way; any other exception still leaves the helper.
    std::string writeFailure(IniFile& ini) const {
        try {
            ini.writeInteger("MitStart", "Track", 3);
        } catch (const FileError& e) {
            return e.what();
        }
        return "no error";
    }

    std::string file_;
};

// Both readBool calls show that the caller's default comes back as given, not a fixed false, and
// the check at the end shows that reading left no file behind.
TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreated) {
    const IniFile ini(file_);
    EXPECT_EQ(ini.readString("MitStart", "Spielreihen", "def"), "def");
    EXPECT_EQ(ini.readInteger("MitStart", "Track", 2), 2);
    EXPECT_TRUE(ini.readBool("MitStart", "sofort", true));
    EXPECT_FALSE(ini.readBool("MitStart", "noExample", false));
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileInCp1252WithCrLf) {
    IniFile ini(file_);
    ini.writeInteger("MitStart", "Track", 3);
    ini.writeString("Abbild", "Pfad", "/home/jörg/shots/");
    // Sections appear in the order of their first write, the umlaut is stored in Windows-1252, and
    // the read below uses lower-case names yet gets the UTF-8 text back.
    EXPECT_EQ(get(), "[MitStart]\r\nTrack=3\r\n[Abbild]\r\nPfad=/home/j\xF6rg/shots/\r\n");
    EXPECT_EQ(ini.readString("abbild", "pfad", ""), "/home/jörg/shots/");
}

// A settings file edited on Linux is UTF-8 without a mark: its paths read as written,
// and a later write keeps them.
TEST_F(IniFileTest, HandEditedUtf8FileReadsAsWritten) {
    put("[MitStart]\nSpielreihen=/home/j\xC3\xB6rg/Tippgemeinschaft Spa\xC3\x9F/TG.kvrow\nTrack=3\n");
    IniFile ini(file_);
    EXPECT_EQ(ini.readString("MitStart", "Spielreihen", ""), "/home/jörg/Tippgemeinschaft Spaß/TG.kvrow");
    // Writing an unrelated key rewrites the whole file, so the LF-only UTF-8 content is converted
    // to Windows-1252 with CRLF, as the expected bytes below show, while reads still give UTF-8.
    ini.writeInteger("MitStart", "Track", 4);
    EXPECT_EQ(ini.readString("MitStart", "Spielreihen", ""), "/home/jörg/Tippgemeinschaft Spaß/TG.kvrow");
    EXPECT_EQ(get(),
              "[MitStart]\r\nSpielreihen=/home/j\xF6rg/Tippgemeinschaft Spa\xDF/TG.kvrow\r\nTrack=4\r\n");
}

// A path that Windows-1252 cannot hold must come back as it was written, not with '?'.
TEST_F(IniFileTest, TextBeyondCp1252IsKeptInUtf8WithByteOrderMark) {
    IniFile ini(file_);
    ini.writeInteger("MitStart", "Track", 3);
    const std::string path = "/home/łukasz/Загрузки/TG.kvrow";
    ini.writeString("MitStart", "Spielreihen", path);
    // The byte order mark covers the whole file, including the key written before, and that key
    // still reads as 3.
    EXPECT_EQ(get(), "\xEF\xBB\xBF[MitStart]\r\nTrack=3\r\nSpielreihen=" + path + "\r\n");
    EXPECT_EQ(ini.readString("MitStart", "Spielreihen", ""), path);
    EXPECT_EQ(ini.readInteger("MitStart", "Track", 2), 3);

    ini.writeString("MitStart", "Spielreihen", "/home/jörg/TG.kvrow");  // fits again
    // Once every value fits again, the mark is dropped and the file goes back to Windows-1252.
    EXPECT_EQ(get(), "[MitStart]\r\nTrack=3\r\nSpielreihen=/home/j\xF6rg/TG.kvrow\r\n");
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCase) {
    put("[mitstart]\r\ntrack = 5 \r\n");
    IniFile ini(file_);
    EXPECT_EQ(ini.readInteger("MitStart", "Track", 2), 5);
    ini.writeInteger("MITSTART", "TRACK", 7);
    // The existing line is replaced under the writer's spelling of the key, while the section
    // header keeps the file's spelling, and the spaces around the old value are gone.
    EXPECT_EQ(get(), "[mitstart]\r\nTRACK=7\r\n");
}

TEST_F(IniFileTest, WritersKeepEverythingElse) {
    put("; Einstellungen\r\n[MitStart]\r\nTrack=2\r\nSpielreihen=/a/b.kvrow\r\n\r\n"
        "[Abbild]\r\nPfad=/x/\r\n");
    IniFile ini(file_);
    ini.writeInteger("MitStart", "Haupt-Left", -20);  // added at the end of its section
    ini.writeString("Abbild", "Pfad", "/y/");         // replaced in place
    ini.writeBool("Neu", "sofort", true);             // a missing section is appended
    ini.writeBool("MitStart", "noExample", false);
    // Keys new to a section go after its last key and before the blank line, booleans are written
    // as 1 and 0, and the missing section is added at the very end.
    EXPECT_EQ(get(),
              "; Einstellungen\r\n[MitStart]\r\nTrack=2\r\nSpielreihen=/a/b.kvrow\r\nHaupt-Left=-20\r\n"
              "noExample=0\r\n\r\n[Abbild]\r\nPfad=/y/\r\n[Neu]\r\nsofort=1\r\n");
    EXPECT_EQ(ini.readInteger("MitStart", "Haupt-Left", 100), -20);
}

TEST_F(IniFileTest, ValuesAsTheProfileFunctionsGiveThem) {
    put("Track=9\r\n[MitStart]\r\nText=  zwei Worte  \r\nQuoted=\"/a b/\"\r\nLeer=\r\nTrack\r\n"
        "[Andere]\r\nSpielreihen=/x\r\n");
    const IniFile ini(file_);
    EXPECT_EQ(ini.readString("MitStart", "Text", "-"), "zwei Worte");
    EXPECT_EQ(ini.readString("MitStart", "Quoted", "-"), "/a b/");
    // An empty value counts as present, so the empty string comes back instead of the default.
    EXPECT_EQ(ini.readString("MitStart", "Leer", "-"), "");
    EXPECT_EQ(ini.readString("MitStart", "Spielreihen", "-"), "-");  // belongs to another section
    EXPECT_EQ(ini.readString("Fehlt", "Text", "-"), "-");
    // Neither "Track=9" above the first header nor the bare "Track" without '=' is taken as a key,
    // so the default 2 is returned.
    EXPECT_EQ(ini.readInteger("MitStart", "Track", 2), 2);  // a line before any section is no key
}

// Hexadecimal texts count only within the signed 32-bit range, as decimal ones.
TEST_F(IniFileTest, IntegerAndBooleanTexts) {
    // Each row gives a value text, what readInteger returns with default 2, and what readBool
    // returns with default true and with default false; when a text does not parse as a number,
    // readBool falls back to its default, as "abc" shows.
    const struct {
        const char* text;
        int integer;  // default 2
        bool boolFromTrue;
        bool boolFromFalse;
    } cases[] = {
        {"5", 5, true, true},           {"-7", -7, true, true},
        {"0x1F", 31, true, true},       {"$1F", 31, true, true},
        {"0", 0, false, false},         {"1", 1, true, true},
        {" 12 ", 12, true, true},       {"abc", 2, true, false},
        {"", 2, true, false},           {"5x", 2, true, false},
        {"1,5", 2, true, false},        {"99999999999", 2, true, false},
        {"-$1", -1, true, true},        {"$FFFFFFFF", 2, true, false},
        {"0x80000000", 2, true, false}, {"$7FFFFFFF", 2147483647, true, true},
    };
    for (const auto& c : cases) {
        put(std::string("[MitStart]\r\nKey=") + c.text + "\r\n");
        // A new IniFile is made for each case, so each one reads the content just put.
        const IniFile ini(file_);
        EXPECT_EQ(ini.readInteger("MitStart", "Key", 2), c.integer) << c.text;
        EXPECT_EQ(ini.readBool("MitStart", "Key", true), c.boolFromTrue) << c.text;
        EXPECT_EQ(ini.readBool("MitStart", "Key", false), c.boolFromFalse) << c.text;
    }
}

TEST_F(IniFileTest, LineBreakInAValueMakesNoLinesOfItsOwn) {
    IniFile ini(file_);
    ini.writeString("MitStart", "Spielreihen", "/a\r\n[Abbild]\nPfad=x");
    // Each CR and each LF becomes a space, so "\r\n" turns into two spaces, and the text after it
    // stays inside the value.
    EXPECT_EQ(ini.readString("MitStart", "Spielreihen", ""), "/a  [Abbild] Pfad=x");
    // The "[Abbild]" inside the value does not start a section of its own.
    EXPECT_EQ(ini.readString("Abbild", "Pfad", "-"), "-");
}

TEST_F(IniFileTest, MissingFolderCannotBeWritten) {
    IniFile ini(path("fehlt/optionen.ini"));
    EXPECT_EQ(writeFailure(ini), "In " + path("fehlt/optionen.ini") + " kann nicht geschrieben werden");
}

TEST_F(IniFileTest, RelativePathIsReportedInFull) {
    IniFile ini("kavorin-fehlt/optionen.ini");
    // The relative name appears in the message resolved against the current working directory.
    EXPECT_EQ(writeFailure(ini), "In " + (fs::current_path() / "kavorin-fehlt/optionen.ini").string() +
                                     " kann nicht geschrieben werden");
}

TEST_F(IniFileTest, WriteProtectedFileCannotBeWritten) {
    put("[MitStart]\r\nTrack=2\r\n");
    ::chmod(file_.c_str(), 0444);
    test::AsOrdinaryUser user(dir_);
    ASSERT_TRUE(user.active());
    IniFile ini(file_);
    EXPECT_EQ(writeFailure(ini), "In " + file_ + " kann nicht geschrieben werden");
    // The failed write leaves the file's bytes exactly as they were.
    EXPECT_EQ(get(), "[MitStart]\r\nTrack=2\r\n");
}

}  // namespace
}  // namespace kavorin
