// The entry window's writers: rows file, text export, leading zeros.
#include "entry/rowswriter.h"

#include "core/commatext.h"
#include "core/textfile.h"

namespace kavorin {

namespace {

// The cells of columns first..first+count-1 of one row.
std::vector<std::string> rowCells(const CellGrid& grid, int row, int first, int count) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(count));
    // Columns run from first to first+count-1; with first 0 and count 9, that is columns 0 to 8.
    for (int c = first; c < first + count; ++c) cells.push_back(grid.cell(c, row));
    return cells;
}

}  // namespace

std::vector<std::string> rowsFileLines(const CellGrid& g1, const std::string& eAnteile,
                                       const std::string& eVon, const std::string& ebis) {
    std::vector<std::string> lines{eAnteile, eVon, ebis};
    // At most rowCount-1 data lines follow the 3 headers, so a grid of 10 rows reserves 12.
    lines.reserve(static_cast<std::size_t>(g1.rowCount()) + 2);
    // Row 0 is the grid's header and is never written.
    for (int r = 1; r < g1.rowCount(); ++r) {
        if (!g1.cell(2, r).empty()) lines.push_back(commaTextWrite(rowCells(g1, r, 0, 9)));
    }
    return lines;
}

void writeRowsFile(const std::string& path, const CellGrid& g1, const std::string& eAnteile,
                   const std::string& eVon, const std::string& ebis) {
    writeTextLines(path, rowsFileLines(g1, eAnteile, eVon, ebis));
}

void copyToStaging(const CellGrid& g1, CellGrid& g2) {
    // The row count is set before the copy so that every row written into g2 exists.
    g2.setRowCount(g1.rowCount());
    for (int c = 0; c < StagingCols; ++c) {
        // Column c+2 of g1 goes to column c of g2: Z1 in g1's column 2 lands in column 0, and
        // column 8 lands in column 6.
        for (int r = 0; r < g2.rowCount(); ++r) g2.setCell(c, r, g1.cell(c + 2, r));
    }
}

std::vector<std::string> textExportLines(const CellGrid& g2) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(g2.rowCount()));
    // Unlike rowsFileLines, this writes every data row, empty ones included.
    for (int r = 1; r < g2.rowCount(); ++r) lines.push_back(commaTextWrite(rowCells(g2, r, 0, StagingCols)));
    return lines;
}

void writeTextExport(const std::string& path, const CellGrid& g1, CellGrid& g2) {
    copyToStaging(g1, g2);
    writeTextLines(path, textExportLines(g2));
}

void removeLeadingZeros(CellGrid& g1) {
    for (int c = 2; c <= 6; ++c) {
        for (char d = '1'; d <= '9'; ++d) {
            // Only a zero before 1 to 9 is dropped: "07" becomes "7", while "00" and "10" stay,
            // since d is never 0.
            const std::string zs{'0', d};
            for (int r = 0; r < g1.rowCount(); ++r) {
                const std::string& text = g1.cell(c, r);
                if (text.find(zs) == std::string::npos) continue;
                // The new text is built separately, because text refers to the very cell that
                // setCell replaces.
                std::string changed;
                for (std::size_t at = 0; at < text.size();) {
                    if (text.compare(at, 2, zs) == 0) {
                        changed += d;
                        at += 2;
                    } else {
                        changed += text[at++];
                    }
                }
                g1.setCell(c, r, std::move(changed));
            }
        }
    }
}

}  // namespace kavorin
