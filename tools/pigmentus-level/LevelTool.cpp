#include "LevelTool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "InkFit.h"
#include "PictureFile.h"
#include "engine/image/Image.h"
#include "engine/io/AtomicFile.h"
#include "game/level/GameScore.h"
#include "game/picture/AnswerAnalysis.h"
#include "game/picture/StageList.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int BadInput = 2;

struct Options {
    std::string command;
    std::vector<std::string> files;
    bool json = false;
    std::string outDir;
    std::string assetsDir;
};

const char* Usage() {
    return "usage: pigmentus-level analyse PICTURE.png [--json] [--out DIR] | score PICTURE.png CANVAS.png "
           "[--json] | check [--json] [--assets DIR]";
}

// One line on stderr, whatever the library said.
void Problem(std::ostream& err, const std::string& subject, std::string what) {
    std::replace(what.begin(), what.end(), '\n', ' ');
    err << "pigmentus-level: " << subject << ": " << what << "\n";
}

std::optional<Options> Parse(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--out" || a == "--assets") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                Problem(err, a, "needs a folder, and an empty name is none");
                return std::nullopt;
            }
            (a == "--out" ? o.outDir : o.assetsDir) = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            Problem(err, a, std::string("unknown option; ") + Usage());
            return std::nullopt;
        } else if (o.command.empty()) {
            o.command = a;
        } else {
            o.files.push_back(a);
        }
    }
    const std::size_t want = o.command == "analyse" ? 1 : o.command == "score" ? 2 : o.command == "check" ? 0 : 99;
    if (want == 99 || o.files.size() != want || (!o.outDir.empty() && o.command != "analyse") ||
        (!o.assetsDir.empty() && o.command != "check")) {
        Problem(err, o.command.empty() ? "arguments" : o.command, Usage());
        return std::nullopt;
    }
    return o;
}

std::string Number(double v) { return Json(v).dump(); }

// Picture names come from file names and order.txt, which need not be UTF-8: such bytes become
// U+FFFD instead of ending the run.
std::string JsonText(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json ColorJson(const AnswerColor& c, bool withDifference) {
    const engine::Color32 c8 = engine::ToColor32(c.color);
    Json j = {{"r8", c8.r}, {"g8", c8.g}, {"b8", c8.b}, {"hash", c.hash}, {"points", c.points}};
    if (withDifference) j["difference"] = static_cast<double>(c.difference);
    return j;
}

void PrintColorTable(std::ostream& out, const AnswerAnalysis& a, bool withDifference) {
    out << "  #   r8  g8  b8       hash  points" << (withDifference ? "  difference" : "") << "\n";
    int n = 0;
    for (const AnswerColor& c : a.Colors()) {
        const engine::Color32 c8 = engine::ToColor32(c.color);
        char line[96];
        std::snprintf(line, sizeof line, "%3d %4d %3d %3d %10d %7d", ++n, c8.r, c8.g, c8.b, c.hash, c.points);
        out << line;
        if (withDifference) out << "  " << Number(c.difference);
        out << "\n";
    }
}

int Analyse(const Options& o, std::ostream& out, std::ostream& err) {
    std::string problem;
    auto picture = PictureFile::Load(o.files[0], &problem);
    if (!picture) return Problem(err, o.files[0], problem), BadInput;
    AnswerAnalysis a;
    a.SetAnswer(*picture);
    if (!o.outDir.empty()) {
        std::error_code ec;
        fs::create_directories(o.outDir, ec);
        for (auto [name, image] : {std::pair{"line.png", &a.Line()}, std::pair{"mask.png", &a.Mask()}}) {
            const std::string path = (fs::path(o.outDir) / name).string();
            if (!PictureFile::Save(path, *image, &problem)) return Problem(err, path, problem), BadInput;
        }
    }
    if (o.json) {
        Json colors = Json::array();
        for (const AnswerColor& c : a.Colors()) colors.push_back(ColorJson(c, false));
        out << JsonText(Json{{"colors", colors}}) << "\n";
    } else {
        out << o.files[0] << ": " << a.Colors().size() << " answer colours on " << a.Points().size()
            << " grid points\n";
        PrintColorTable(out, a, false);
    }
    return 0;
}

int Score(const Options& o, std::ostream& out, std::ostream& err) {
    std::string problem;
    auto picture = PictureFile::Load(o.files[0], &problem);
    if (!picture) return Problem(err, o.files[0], problem), BadInput;
    auto canvas = PictureFile::Load(o.files[1], &problem);
    if (!canvas) return Problem(err, o.files[1], problem), BadInput;
    AnswerAnalysis a;
    a.SetAnswer(*picture);
    a.CalcMatchRate(*canvas);
    const int stars = GameScore::StarCount(a.TotalColorDifference());
    if (o.json) {
        Json colors = Json::array();
        for (const AnswerColor& c : a.Colors()) colors.push_back(ColorJson(c, true));
        out << JsonText(Json{{"painted_rate", static_cast<double>(a.PaintedRate())},
                             {"total_color_difference", static_cast<double>(a.TotalColorDifference())},
                             {"stars", stars},
                             {"colors", colors}})
            << "\n";
    } else {
        out << "painted_rate " << Number(a.PaintedRate()) << "\n"
            << "total_color_difference " << Number(a.TotalColorDifference()) << "\n"
            << "stars " << stars << "\n";
        PrintColorTable(out, a, true);
    }
    return 0;
}

struct PictureCheck {
    std::string name;
    int colors = 0;
    float worstInkDifference = 0.0f;
    std::string problem;  // empty: passed
};

PictureCheck CheckPicture(const std::string& name, const fs::path& file) {
    PictureCheck c;
    c.name = name;
    auto picture = PictureFile::Load(file.string(), &c.problem);
    if (!picture) return c;
    AnswerAnalysis a;
    a.SetAnswer(*picture);
    c.colors = static_cast<int>(a.Colors().size());
    if (a.Colors().empty()) c.problem = "has no answer colours";
    for (const AnswerColor& ac : a.Colors()) {
        const float d = InkFit::Nearest(ac.color).difference;
        c.worstInkDifference = std::max(c.worstInkDifference, d);
        if (d >= AnswerAnalysis::MatchThreshold && c.problem.empty()) {
            const engine::Color32 c8 = engine::ToColor32(ac.color);
            c.problem = "colour " + std::to_string(c8.r) + "," + std::to_string(c8.g) + "," + std::to_string(c8.b) +
                        " cannot be mixed from the inks (difference " + Number(d) + ")";
        }
    }
    return c;
}

int Check(const Options& o, std::ostream& out, std::ostream& err, const std::string& defaultAssetsDir) {
    const fs::path stages = fs::path(o.assetsDir.empty() ? defaultAssetsDir : o.assetsDir) / "stages";
    std::error_code ec;
    if (!fs::is_directory(stages, ec)) return Problem(err, stages.string(), "is not a folder"), BadInput;

    // The play order first, read as the game reads it, then any picture the order forgot.
    const std::string orderPath = (stages / "order.txt").string();
    const auto order = engine::ReadFile(orderPath);
    if (!order) return Problem(err, orderPath, "cannot be read"), BadInput;
    std::vector<std::string> orderProblems;
    const auto inOrder = StageList::ParseOrder(*order, [&](int line, std::string_view bad) {
        orderProblems.push_back("line " + std::to_string(line) + ": " + JsonText(std::string(bad)) +
                                " is not a picture name of the stages folder; skipped");
    });
    std::vector<std::string> names;
    for (const std::string& name : inOrder)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    for (const std::string& problem : orderProblems) Problem(err, orderPath, problem);
    const std::size_t listed = names.size();
    std::set<std::string> unlisted;
    fs::directory_iterator it(stages, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png") {
            const std::string stem = it->path().stem().string();
            if (std::find(names.begin(), names.end(), stem) == names.end()) unlisted.insert(stem);
        }
    if (ec) return Problem(err, stages.string(), "cannot be listed: " + ec.message()), BadInput;
    names.insert(names.end(), unlisted.begin(), unlisted.end());

    std::vector<PictureCheck> checks;
    for (std::size_t i = 0; i < names.size(); ++i) {
        PictureCheck c = CheckPicture(names[i], stages / (names[i] + ".png"));
        if (i >= listed && c.problem.empty()) c.problem = "is not in order.txt";
        checks.push_back(c);
    }
    const auto failed = std::count_if(checks.begin(), checks.end(), [](const auto& c) { return !c.problem.empty(); });
    const bool ok = failed == 0 && orderProblems.empty() && !checks.empty();

    if (o.json) {
        Json pictures = Json::array();
        for (const PictureCheck& c : checks)
            pictures.push_back({{"name", c.name},
                                {"ok", c.problem.empty()},
                                {"colors", c.colors},
                                {"worst_ink_difference", static_cast<double>(c.worstInkDifference)},
                                {"problem", c.problem}});
        out << JsonText(Json{{"ok", ok}, {"pictures", pictures}, {"order_problems", orderProblems}}) << "\n";
    } else {
        out << "picture              colours  worst ink difference  result\n";
        for (const PictureCheck& c : checks) {
            char line[128];
            std::snprintf(line, sizeof line, "%-20s %7d  %20.6f  ", c.name.c_str(), c.colors,
                          static_cast<double>(c.worstInkDifference));
            out << line << (c.problem.empty() ? "ok" : "FAILED: " + c.problem) << "\n";
        }
        out << checks.size() << " pictures, " << (checks.size() - failed) << " ok, " << failed << " failed\n";
    }
    return ok ? 0 : 1;
}

}  // namespace

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& defaultAssetsDir) {
    auto options = Parse(args, err);
    if (!options) return BadInput;
    if (options->command == "analyse") return Analyse(*options, out, err);
    if (options->command == "score") return Score(*options, out, err);
    return Check(*options, out, err, defaultAssetsDir);
}
