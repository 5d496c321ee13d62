// Builds the files supplied with the program into an output folder:
//   kavorin_mkdata <draws table (CSV)> <output folder>
// writes "GewZahlen.ejz" and the sample rows file. Exits non-zero on any fault, so
// the build stops instead of shipping a wrong draws file.
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/errors.h"
#include "core/recordfile.h"
#include "core/textfile.h"
#include "tools/mkdata/drawstable.h"
#include "tools/mkdata/samplerows.h"

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kavorin_mkdata <draws.csv> <output folder>\n";
        return 2;
    }
    const std::string table = argv[1];
    const std::string outDir = std::string(argv[2]) + "/";
    try {
        const auto draws = kavorin::mkdata::parseDrawsTable(readWhole(table));
        kavorin::writeRecordFile(outDir + "GewZahlen.ejz", draws);
        kavorin::writeTextLines(outDir + kavorin::mkdata::sampleRowsFileName,
                                kavorin::mkdata::sampleRowsLines());
    } catch (const kavorin::mkdata::TableError& e) {
        std::cerr << table << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kavorin_mkdata: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
