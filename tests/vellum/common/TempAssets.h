#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"

namespace vellum_test {

/// A fresh assets folder for one test; settings assets are written into its Settings/ folder.
/// Restores the previous assets folder afterwards.
class TempAssets {
public:
    TempAssets() : previous_(engine::Application::assetsPath()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellum-assets-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) root_ = made;
        std::filesystem::create_directories(root_ / "Settings");
        engine::Application::SetAssetsPath(root_.string());
    }
    ~TempAssets() {
        engine::Application::SetAssetsPath(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void WriteSettings(const std::string& typeName, const std::string& content) {
        std::ofstream(root_ / "Settings" / (typeName + ".json")) << content;
    }

private:
    std::string previous_;
    std::filesystem::path root_;
};

}  // namespace vellum_test
