// TableData.CreateFromTsv takes any text: rows and cells account for every byte but the line
// breaks and tabs, and printing never fails.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vellum/common/io/TableData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Vellum::TableData table = Vellum::TableData::CreateFromTsv(text);
    std::size_t cellBytes = 0;
    std::size_t tabs = 0;
    for (std::size_t i = 0; i < table.RowCount(); ++i) {
        const auto row = table[i];
        if (row.empty()) __builtin_trap();  // every row has at least one (maybe empty) cell
        tabs += row.size() - 1;
        for (const auto& cell : row) cellBytes += cell.size();
    }
    std::size_t separators = 0;
    for (char c : text)
        if (c == '\t' || c == '\n' || c == '\r') ++separators;
    if (cellBytes + separators != size || tabs > separators) __builtin_trap();
    (void)table.ToString();
    if (table.RowCount() == 0 && !text.empty()) __builtin_trap();
    return 0;
}
