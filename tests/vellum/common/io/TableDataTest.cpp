/*
 * Covers reading tab-separated text into a table, loading packed resources by name, and editing a
 * JSON file in place. The table tests work on strings alone. The resource tests write real files
 * under a fresh data directory, which must be set as the assets path before anything is loaded.
 * Failed loads are checked for their log output as well, because the loaders differ in whether
 * they report a missing file.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "vellum/common/io/IOFile.h"
#include "vellum/common/io/IOResources.h"
#include "vellum/common/io/TableData.h"
#include "vellum/storages/FreshDataDir.h"

namespace {

using Vellum::TableData;
using Rows = std::vector<std::vector<std::string>>;

// Copies the table into plain vectors, so one comparison covers the number of rows, their lengths
// and the cells.
Rows AllRows(const TableData& table) {
    Rows rows;
    for (std::size_t i = 0; i < table.RowCount(); ++i) rows.push_back(table[i]);
    return rows;
}

TEST(TableDataTest, CreateFromTsv) {
    // A line break ends a row and doesn't open a new one, so "a" with or without a final break is
    // one row. CR LF counts as a single break, and an empty line is a row with one empty cell.
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
        // Taken from the first row: the ragged case expects 1 although its second row has three
        // cells. Without any row it is 0.
        std::size_t columns;
    } cases[] = {
        {"three lines", "a\tb\n\nc", {{"a", "b"}, {""}, {"c"}}, 2},
        {"final line break adds no row", "a\tb\n\nc\n", {{"a", "b"}, {""}, {"c"}}, 2},
        {"empty text", "", {}, 0},
        {"one line break", "\n", {{""}}, 1},
        {"CRLF and CR", "a\r\nb\rc", {{"a"}, {"b"}, {"c"}}, 1},
        {"empty cells kept", "\ta\t\t", {{"", "a", "", ""}}, 4},
        {"ragged rows", "a\nb\tc\td", {{"a"}, {"b", "c", "d"}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableData table = TableData::CreateFromTsv(c.text);
        EXPECT_EQ(AllRows(table), c.rows);
        EXPECT_EQ(table.ColumnCount(), c.columns);
        EXPECT_EQ(table.LineCount(), c.rows.size());
    }
}

TEST(TableDataTest, CellsAndText) {
    TableData table = TableData::CreateFromTsv("a\tb\n\nc");
    EXPECT_EQ(table(0, 1), "b");
    // Row 1 is the empty line with a single cell, so column 1 is out of range there even though
    // the table counts two columns.
    EXPECT_THROW(table(1, 1), std::out_of_range);
    EXPECT_THROW(table[3], std::out_of_range);
    // Cells are joined by commas and each row ends with a break, the last one too, so the text is
    // not the input again.
    EXPECT_EQ(table.ToString(), "a,b\n\nc\n");
}

class IOResourcesTest : public testing::Test {
protected:
    pigtest::FreshDataDir data;
    // Built from `data`, so it has to be declared after it.
    std::filesystem::path assets = data.Root() / "assets";
    void SetUp() override { engine::Application::SetAssetsPath(assets.string()); }
};

TEST_F(IOResourcesTest, LoadTsvOfAPackedText) {
    pigtest::FreshDataDir::Write(assets / "text" / "Table.txt", "a\tb\n\nc\n");
    auto table = Vellum::IOUtility::Resources::LoadTsv("text/Table");
    ASSERT_TRUE(table);
    EXPECT_EQ(AllRows(*table), (Rows{{"a", "b"}, {""}, {"c"}}));
    EXPECT_EQ(table->ColumnCount(), 2u);

    // Started only after the successful load, so the line it finds belongs to the missing table.
    engine::LogCapture log;
    EXPECT_FALSE(Vellum::IOUtility::Resources::LoadTsv("text/Missing"));
    EXPECT_TRUE(log.Contains("IOUtility: TSV file (text/Missing) が見つかりません。"));
}

TEST_F(IOResourcesTest, LoadBytesIgnoresTheExtension) {
    // The length is passed because the text holds a zero byte: five letters, the zero and "x" make
    // 7, while a plain literal would stop after 5.
    pigtest::FreshDataDir::Write(assets / "dir" / "file.txt", std::string("bytes\0x", 7));
    auto withExtension = Vellum::IOUtility::Resources::LoadBytes("dir/file.txt");
    auto without = Vellum::IOUtility::Resources::LoadBytes("dir/file");
    ASSERT_TRUE(withExtension);
    EXPECT_EQ(withExtension->size(), 7u);
    EXPECT_EQ(withExtension, without);
    // Even a wrong extension finds the .txt file, since it is cut off before the search.
    EXPECT_EQ(Vellum::IOUtility::Resources::LoadBytes("dir/file.bytes"), without);

    engine::LogCapture log;
    EXPECT_FALSE(Vellum::IOUtility::Resources::LoadBytes("dir/none.txt"));
    // A missing binary resource gives an empty result without a log line, unlike LoadTsv.
    EXPECT_EQ(log.Lines().size(), 0u);
}

// A binary resource ships as "name.bytes" and is asked for by the name alone or with its extension.
TEST_F(IOResourcesTest, LoadBytesOfABinaryResource) {
    // Eight bytes with a leading zero and a CR LF, which a reader working in text terms would cut
    // short or change.
    const std::string blob("\x00\x01\xff\r\nend", 8);
    pigtest::FreshDataDir::Write(assets / "data" / "blob.bytes", blob);
    for (const char* path : {"data/blob", "data/blob.bytes"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        auto bytes = Vellum::IOUtility::Resources::LoadBytes(path);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), blob);
        EXPECT_EQ(log.Lines().size(), 0u);
    }
}

TEST_F(IOResourcesTest, UpdateJsonAtRewritesTheObject) {
    const auto path = data.Root() / "config.json";
    pigtest::FreshDataDir::Write(path, R"({"a": 1, "b": "x"})");
    EXPECT_TRUE(Vellum::IOUtility::File::UpdateJsonAt(path.string(), [](nlohmann::ordered_json& doc) {
        doc["a"] = 2;
        doc.erase("b");
        doc["c"] = true;
    }));
    // Parsed documents are compared, so spacing and line breaks in the written file don't matter.
    EXPECT_EQ(nlohmann::ordered_json::parse(pigtest::FreshDataDir::Read(path)),
              nlohmann::ordered_json::parse(R"({"a": 2, "c": true})"));

    engine::LogCapture log;
    bool called = false;
    auto mark = [&](nlohmann::ordered_json&) { called = true; };
    // Valid JSON, but an array and not an object. It is refused like the missing file: the
    // callback isn't called and the file keeps its text.
    pigtest::FreshDataDir::Write(path, "[1, 2]");
    EXPECT_FALSE(Vellum::IOUtility::File::UpdateJsonAt(path.string(), mark));
    EXPECT_FALSE(Vellum::IOUtility::File::UpdateJsonAt((data.Root() / "none.json").string(), mark));
    EXPECT_FALSE(called);
    EXPECT_EQ(pigtest::FreshDataDir::Read(path), "[1, 2]");
}

}  // namespace
