#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"

namespace vellum_ui_test {

/// A fresh assets folder holding only a framework text table written by the test; the previous
/// assets folder comes back afterwards.
class TextTableFixture {
public:
    explicit TextTableFixture(const std::string& tsv) : previous_(engine::Application::assetsPath()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellum-texts-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) root_ = made;
        std::filesystem::create_directories(root_ / "text");
        std::ofstream(root_ / "text" / "VellumCommon_Localization.tsv") << tsv;
        engine::Application::SetAssetsPath(root_.string());
    }
    ~TextTableFixture() {
        engine::Application::SetAssetsPath(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TextTableFixture(const TextTableFixture&) = delete;
    TextTableFixture& operator=(const TextTableFixture&) = delete;

private:
    std::string previous_;
    std::filesystem::path root_;
};

/// The shipped table's text, read from the source tree.
inline std::string ShippedTextTable() {
    std::ifstream in(std::string(PIG_SOURCE_DIR) + "/assets/text/VellumCommon_Localization.tsv");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vellum_ui_test
