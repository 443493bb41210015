#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Vellum {

/// An immutable table of text cells read from tab-separated text; rows may differ in length.
class TableData {
public:
    using Row = std::vector<std::string>;

    /// One row per line (an empty line included, a line break at the very end adding none);
    /// cells split at every tab. Line breaks: "\n", "\r\n" or "\r".
    static TableData CreateFromTsv(std::string_view text);

    TableData() = default;
    explicit TableData(std::vector<Row> rows) : rows(std::move(rows)) {}

    std::size_t RowCount() const { return rows.size(); }
    std::size_t LineCount() const { return rows.size(); }
    /// Cells of the first row; 0 without rows.
    std::size_t ColumnCount() const { return rows.empty() ? 0 : rows.front().size(); }
    std::size_t IndexCount() const { return ColumnCount(); }

    /// A copy of one row; throws std::out_of_range past the end.
    Row operator[](std::size_t line) const { return rows.at(line); }
    /// One cell; throws std::out_of_range past the end of the table or the row.
    const std::string& operator()(std::size_t line, std::size_t index) const { return rows.at(line).at(index); }

    /// Each row's cells joined with "," and followed by "\n".
    std::string ToString() const;

private:
    std::vector<Row> rows;
};

}  // namespace Vellum
