/*
 * Measures one picture or a whole stage folder and reports the result as text or JSON. Each
 * command goes through MeasureFile(), which yields either a difficulty or the reason there is
 * none; the folder commands first collect all pictures through MeasureFolder(), so one failed
 * picture does not hide the rest. Reports go to the output stream. Folder and order problems go to
 * the error stream, and the return value tells the caller how it went.
 */
#include "DifficultyCommand.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "LevelOrder.h"
#include "PictureFile.h"
#include "StageFolder.h"
#include "ToolOutput.h"
#include "game/picture/AnswerAnalysis.h"
#include "game/picture/StageMaker.h"

namespace {

using tooltext::Json;
using tooltext::JsonText;
using tooltext::Problem;

// Returned when the folder cannot be read or the single picture cannot be measured. The folder
// commands return 1 when the folder was read but something in it is wrong, and 0 otherwise.
constexpr int BadInput = 2;
// Indexed like InkRecipe::parts, so the order here must follow the order of the inks there; a swap
// would put amounts under the wrong ink without any error.
constexpr const char* InkKeys[5] = {"red", "blue", "yellow", "green", "white"};

struct Measured {
    std::string name;
    std::optional<Difficulty> difficulty;
    std::string problem;  // why there is no difficulty
};

// The name is what reports show and the path is what gets opened; One() passes the path for both.
// A picture without answer colours is refused here, so each difficulty returned covers at least
// one colour.
Measured MeasureFile(const std::string& name, const std::string& path) {
    Measured m{name, std::nullopt, ""};
    auto picture = PictureFile::Load(path, &m.problem);
    if (!picture) return m;
    AnswerAnalysis a;
    a.SetAnswer(*picture);
    if (a.Colors().empty()) {
        m.problem = "has no answer colours";
        return m;
    }
    m.difficulty = Difficulty::Measure(a);
    return m;
}

std::string Rgb(engine::Color c) {
    const engine::Color32 c8 = engine::ToColor32(c);
    return std::to_string(c8.r) + "," + std::to_string(c8.g) + "," + std::to_string(c8.b);
}

std::string RecipeCell(const InkRecipe& r) {
    if (!r.found) return r.Text();
    return r.Text() + " (" + std::to_string(r.Steps()) + (r.Steps() == 1 ? " step)" : " steps)");
}

// Every picture of the folder measured, or nullopt after saying why the folder cannot be read.
std::optional<std::pair<StageFolder, std::vector<Measured>>> MeasureFolder(const std::string& assetsDir,
                                                                           std::ostream& err) {
    std::string subject, problem;
    auto folder = StageFolder::Read(assetsDir, &subject, &problem);
    if (!folder) {
        Problem(err, subject, problem);
        return std::nullopt;
    }
    // Order problems are reported but do not stop the measuring; the callers turn them into a
    // failed result.
    for (const std::string& p : folder->orderProblems) Problem(err, folder->OrderPath(), p);
    std::vector<Measured> all;
    // Keeps the order of folder->names, since callers use one index for both this list and the
    // folder's level numbers.
    for (const std::string& name : folder->names) all.push_back(MeasureFile(name, folder->PathOf(name)));
    return std::pair{std::move(*folder), std::move(all)};
}

}  // namespace

// The hardest colour is null when there is none. The recipe names only the inks it uses, and the
// difference appears only for a recipe that was found, so readers must expect either key to be
// absent or null.
Json DifficultyCommand::ToJson(const Difficulty& d) {
    Json hardest = nullptr;
    if (d.hardestColor >= 0) {
        const engine::Color32 c8 = engine::ToColor32(d.hardestColorValue);
        hardest = {{"r8", c8.r}, {"g8", c8.g}, {"b8", c8.b}};
    }
    const InkRecipe& r = d.hardestRecipe;
    Json parts = Json::object();
    for (std::size_t i = 0; i < r.parts.size(); ++i)
        if (r.parts[i] > 0) parts[InkKeys[i]] = r.parts[i];
    Json recipe = {{"found", r.found},   {"parts", r.Parts()}, {"inks", r.Inks()},
                   {"steps", r.Steps()}, {"recipe", parts},    {"text", r.Text()}};
    if (r.found) recipe["difference"] = static_cast<double>(r.difference);
    return {{"colors", d.colors},       {"mixed_colors", d.mixedColors}, {"smallest_region_points", d.smallestRegion},
            {"hardest_color", hardest}, {"hardest_recipe", recipe},      {"score", d.score}};
}

int DifficultyCommand::One(const std::string& path, bool json, std::ostream& out, std::ostream& err) {
    const Measured m = MeasureFile(path, path);
    // The comma operator prints the problem first and then makes BadInput the returned value.
    if (!m.difficulty) return Problem(err, path, m.problem), BadInput;
    const Difficulty& d = *m.difficulty;
    if (json) {
        out << JsonText(ToJson(d)) << "\n";
        return 0;
    }
    out << path << ": score " << tooltext::Number(d.score) << "\n"
        << "  " << d.colors << " answer colours, " << d.mixedColors << " of them mixed; smallest patch "
        << d.smallestRegion << " grid points\n"
        << "  hardest colour " << Rgb(d.hardestColorValue) << ": " << RecipeCell(d.hardestRecipe) << "\n";
    return 0;
}

int DifficultyCommand::All(const std::string& assetsDir, bool json, std::ostream& out, std::ostream& err) {
    auto measured = MeasureFolder(assetsDir, err);
    if (!measured) return BadInput;
    // These names refer into measured, which must stay alive and unmoved while they are used.
    const auto& [folder, all] = *measured;
    bool ok = folder.orderProblems.empty() && !all.empty();
    // One unmeasured picture is enough to fail the folder, and so is one that order.txt does not
    // list: listed pictures come first, so an index from folder.listed upwards means unlisted.
    for (std::size_t i = 0; i < all.size(); ++i) ok = ok && all[i].difficulty && i < folder.listed;

    if (json) {
        Json pictures = Json::array();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Measured& m = all[i];
            // Only one problem is given for each picture, and a failed measurement goes before a
            // missing entry in order.txt.
            const std::string problem = !m.difficulty ? m.problem : i >= folder.listed ? "is not in order.txt" : "";
            pictures.push_back({{"level", i < folder.listed ? Json(folder.firstLevel[i]) : Json(nullptr)},
                                {"name", m.name},
                                {"problem", problem},
                                {"difficulty", m.difficulty ? ToJson(*m.difficulty) : Json(nullptr)}});
        }
        out << JsonText(Json{{"ok", ok}, {"pictures", pictures}, {"order_problems", folder.orderProblems}}) << "\n";
        return ok ? 0 : 1;
    }
    out << "level  picture              colours  mixed  smallest  score  hardest colour recipe\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Measured& m = all[i];
        // Holds just the fixed columns, with snprintf keeping within the size; problem and recipe
        // texts have no set length and go straight to the stream.
        char line[160];
        const std::string level = i < folder.listed ? std::to_string(folder.firstLevel[i]) : "-";
        if (!m.difficulty) {
            std::snprintf(line, sizeof line, "%5s  %-20s  ", level.c_str(), m.name.c_str());
            out << line << "FAILED: " << m.problem << "\n";
            continue;
        }
        const Difficulty& d = *m.difficulty;
        std::snprintf(line, sizeof line, "%5s  %-20s %7d %6d %9d %6.2f  ", level.c_str(), m.name.c_str(), d.colors,
                      d.mixedColors, d.smallestRegion, d.score);
        out << line << RecipeCell(d.hardestRecipe) << (i < folder.listed ? "" : "  (not in order.txt)") << "\n";
    }
    return ok ? 0 : 1;
}

// Needs a score for every picture, because one left out would have no place in the order. Unlike
// All(), it accepts pictures missing from order.txt.
int DifficultyCommand::SuggestOrder(const std::string& assetsDir, bool json, std::ostream& out, std::ostream& err) {
    auto measured = MeasureFolder(assetsDir, err);
    if (!measured) return BadInput;
    const auto& [folder, all] = *measured;
    std::vector<LevelOrder::Picture> pictures;
    bool ok = folder.orderProblems.empty() && !all.empty();
    for (const Measured& m : all) {
        if (m.difficulty)
            pictures.push_back({m.name, m.difficulty->score});
        else
            Problem(err, folder.PathOf(m.name), m.problem + "; no order suggested"), ok = false;
    }
    // Checked after the loop so that every failed picture is reported in one run. Nothing has been
    // written to the output stream by then, so a failed run leaves no partial order there.
    if (!ok) return 1;
    const auto levels = LevelOrder::Suggest(pictures, StageMaker::MixTutorialPictureName);
    if (json) {
        Json order = Json::array();
        for (std::size_t i = 0; i < levels.size(); ++i)
            order.push_back({{"level", i + 1},
                             {"name", levels[i].name},
                             {"score", levels[i].score},
                             {"breather", levels[i].breather}});
        out << JsonText(Json{{"order", order}}) << "\n";
        return 0;
    }
    for (const LevelOrder::Level& l : levels) out << l.name << "\n";
    return 0;
}
