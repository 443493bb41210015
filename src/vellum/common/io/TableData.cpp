/*
 * Reads tab-separated text in one pass, cutting it into lines and each line into cells, and can
 * print the table with commas. Quotes and escapes have no meaning, so a cell cannot contain a tab
 * or a line break.
 */
#include "vellum/common/io/TableData.h"

namespace Vellum {

namespace {
// Gives at least one cell: an empty line yields one empty cell, and "a\t\tb" yields "a", "" and
// "b".
TableData::Row SplitCells(std::string_view line) {
    TableData::Row cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}
}  // namespace

TableData TableData::CreateFromTsv(std::string_view text) {
    std::vector<Row> rows;
    std::size_t pos = 0;
    // For "a\n" pos reaches the size after the first row, so no empty row follows; empty text
    // gives no rows.
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            rows.push_back(SplitCells(text.substr(pos)));
            break;
        }
        rows.push_back(SplitCells(text.substr(pos, end - pos)));
        pos = end + 1;
        // Skips the second half of "\r\n", which would otherwise add an empty row after each line.
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return TableData(std::move(rows));
}

std::string TableData::ToString() const {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            out += row[i];
        }
        out += '\n';
    }
    return out;
}

}  // namespace Vellum
