// The workbook written into a temporary file and read by a short Python script, one line per
// row, tabs between cells, a line "=NAME" before each sheet.
#include "tests/cli/workbook_cells.h"

#include "tests/support/file_fixtures.h"

#include <cstdio>
#include <cstdlib>

namespace bandomat::testing {

// Yields nullopt at three points: openpyxl cannot be imported, the pipe cannot be opened, or the
// script ends with an error. Otherwise the script's output is split back into sheets, rows and
// cells.
std::optional<std::map<std::string, SheetCells>> workbookCells(const std::string& bytes) {
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) {
        return std::nullopt;
    }
    const TempFolder folder;
    const std::string path = folder.file("mappe.xlsx");
    writeBytes(path, bytes);
    // The shell gets the script in single quotes, so the Python code inside uses double quotes
    // only. The path follows as an argument and arrives as sys.argv[1].
    const std::string command =
        "/usr/bin/python3 -c 'import sys, openpyxl\n"
        "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
        "for sheet in book.worksheets:\n"
        "    print(\"=\" + sheet.title)\n"
        "    for row in sheet.iter_rows(values_only=True):\n"
        "        print(\"\\t\".join(\"\" if v is None else str(v) for v in row))' '" +
        path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string out;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    // pclose waits for the script and returns its exit status. A script that fails halfway has
    // already printed rows, and these are dropped here instead of passing for a whole workbook.
    if (pclose(pipe) != 0) {
        return std::nullopt;
    }
    std::map<std::string, SheetCells> sheets;
    SheetCells* sheet = nullptr;
    std::size_t begin = 0;
    while (begin < out.size()) {
        std::size_t end = out.find('\n', begin);
        if (end == std::string::npos) {
            end = out.size();
        }
        const std::string line = out.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line[0] == '=') {
            // The map entry is made even if no row follows, so an empty sheet still appears. The
            // pointer stays valid while further sheets are added, because std::map does not move
            // its elements.
            sheet = &sheets[line.substr(1)];
            continue;
        }
        if (sheet == nullptr) {
            continue;
        }
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
            cells.push_back(line.substr(from, tab - from));
        }
        // What follows the last tab is a cell too: "a\t\tb" gives "a", "" and "b", and an empty
        // line gives one empty cell.
        cells.push_back(line.substr(from));
        sheet->push_back(std::move(cells));
    }
    return sheets;
}

} // namespace bandomat::testing
