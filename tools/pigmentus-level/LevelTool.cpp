/*
 * Turns the command line into Options and runs one command, which loads its pictures, has them
 * measured and prints a table or JSON. Parse rejects combinations that do not fit the command, so
 * the commands index o.files without checking its size. Results go to `out` and problems to `err`,
 * which keeps the JSON on `out` parseable. Analyse and Score work on the files named by the user,
 * while Check walks the stages folder and carries on past a failing picture.
 */
#include "LevelTool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "Difficulty.h"
#include "DifficultyCommand.h"
#include "InkFit.h"
#include "PictureFile.h"
#include "StageFolder.h"
#include "ToolOutput.h"
#include "engine/image/Image.h"
#include "game/level/GameScore.h"
#include "game/picture/AnswerAnalysis.h"

namespace {

namespace fs = std::filesystem;
using tooltext::Json;
using tooltext::JsonText;
using tooltext::Number;
using tooltext::Problem;

constexpr int BadInput = 2;

// An empty outDir or assetsDir means the option was not given; Parse refuses empty values, so the
// two cases cannot be confused.
struct Options {
    std::string command;
    std::vector<std::string> files;
    bool json = false;
    bool suggestOrder = false;
    std::string outDir;
    std::string assetsDir;
};

const char* Usage() {
    return "usage: pigmentus-level analyse PICTURE.png [--json] [--out DIR] | score PICTURE.png CANVAS.png "
           "[--json] | check [--json] [--assets DIR] | difficulty [PICTURE.png] [--json] [--assets DIR] | "
           "difficulty --suggest-order [--json] [--assets DIR]";
}

// Options may stand before or after the command: the first plain word is the command and later
// ones are files. When --out or --assets is repeated, the last value counts.
std::optional<Options> Parse(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--suggest-order") {
            o.suggestOrder = true;
        } else if (a == "--out" || a == "--assets") {
            // The bounds test has to come first, as the value is read from args[i + 1] and then
            // skipped by the ++i below.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                Problem(err, a, "needs a folder, and an empty name is none");
                return std::nullopt;
            }
            (a == "--out" ? o.outDir : o.assetsDir) = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            // Only a double dash leads here; a word with a single dash is taken as the command or
            // a file name.
            Problem(err, a, std::string("unknown option; ") + Usage());
            return std::nullopt;
        } else if (o.command.empty()) {
            o.command = a;
        } else {
            o.files.push_back(a);
        }
    }
    // difficulty measures one picture when given one, else the stages folder.
    const bool oneDifficulty = o.command == "difficulty" && o.files.size() == 1;
    // 99 marks an unknown command. `difficulty a.png b.png` is not the one-picture form, so it
    // wants 0 files, has 2 and is refused below.
    const std::size_t want = o.command == "analyse"      ? 1
                             : o.command == "score"      ? 2
                             : o.command == "check"      ? 0
                             : o.command == "difficulty" ? (oneDifficulty ? 1 : 0)
                                                         : 99;
    const bool folderCommand = o.command == "check" || (o.command == "difficulty" && !oneDifficulty);
    // Options that would have no effect are refused rather than ignored: --out needs analyse,
    // --assets needs a command that reads the stages folder, and --suggest-order needs difficulty
    // without a picture.
    if (want == 99 || o.files.size() != want || (!o.outDir.empty() && o.command != "analyse") ||
        (!o.assetsDir.empty() && !folderCommand) || (o.suggestOrder && (o.command != "difficulty" || oneDifficulty))) {
        Problem(err, o.command.empty() ? "arguments" : o.command, Usage());
        return std::nullopt;
    }
    return o;
}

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
    // The comma expression writes the problem first and then yields BadInput as the return value,
    // since Problem itself returns nothing.
    if (!picture) return Problem(err, o.files[0], problem), BadInput;
    AnswerAnalysis a;
    a.SetAnswer(*picture);
    if (!o.outDir.empty()) {
        std::error_code ec;
        // The error code is not looked at here: when the folder could not be made, the Save below
        // fails and names the path.
        fs::create_directories(o.outDir, ec);
        for (auto [name, image] : {std::pair{"line.png", &a.Line()}, std::pair{"mask.png", &a.Mask()}}) {
            const std::string path = (fs::path(o.outDir) / name).string();
            // Both images are written before the colours are printed, so a failed save leaves
            // `out` empty.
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
    // Needs the answer set just before; the rate, the total and the differences per colour are
    // read only after this call.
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

// The result for one picture. It can hold both a difficulty and a problem, because a picture with
// a colour that cannot be mixed is still measured.
struct PictureCheck {
    std::string name;
    int colors = 0;
    float worstInkDifference = 0.0f;
    std::optional<Difficulty> difficulty;
    std::string problem;  // empty: passed
};

// Returns early, with no difficulty, when the file cannot be loaded or has no answer colours. The
// worst ink difference is then still 0, which says nothing about how well the inks fit.
PictureCheck CheckPicture(const std::string& name, const std::string& file) {
    PictureCheck c;
    c.name = name;
    auto picture = PictureFile::Load(file, &c.problem);
    if (!picture) return c;
    AnswerAnalysis a;
    a.SetAnswer(*picture);
    c.colors = static_cast<int>(a.Colors().size());
    if (a.Colors().empty()) {
        c.problem = "has no answer colours";
        return c;
    }
    c.difficulty = Difficulty::Measure(a);
    // Goes through every colour even after one fails: the problem text names the first colour that
    // misses the threshold, while worstInkDifference is the largest of all. If the second and
    // fourth colours miss, the text names the second.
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

int Check(const std::string& assetsDir, bool json, std::ostream& out, std::ostream& err) {
    std::string subject, problem;
    const auto folder = StageFolder::Read(assetsDir, &subject, &problem);
    if (!folder) return Problem(err, subject, problem), BadInput;
    // Bad order lines do not stop the check, but they make the final result fail through `ok`.
    for (const std::string& p : folder->orderProblems) Problem(err, folder->OrderPath(), p);

    std::vector<PictureCheck> checks;
    for (std::size_t i = 0; i < folder->names.size(); ++i) {
        PictureCheck c = CheckPicture(folder->names[i], folder->PathOf(folder->names[i]));
        // Listed names come first, so with `listed` at 3 the picture at index 3 is the first one
        // order.txt leaves out. A problem found in the picture itself is kept, as there is room
        // for only one text.
        if (i >= folder->listed && c.problem.empty()) c.problem = "is not in order.txt";
        checks.push_back(c);
    }
    const auto failed = std::count_if(checks.begin(), checks.end(), [](const auto& c) { return !c.problem.empty(); });
    // A folder without pictures fails too; otherwise a run that checked nothing would exit with 0.
    const bool ok = failed == 0 && folder->orderProblems.empty() && !checks.empty();

    if (json) {
        // Each entry carries the same keys: a passed picture has an empty problem, and one that
        // was not measured has a null difficulty.
        Json pictures = Json::array();
        for (const PictureCheck& c : checks)
            pictures.push_back({{"name", c.name},
                                {"ok", c.problem.empty()},
                                {"colors", c.colors},
                                {"worst_ink_difference", static_cast<double>(c.worstInkDifference)},
                                {"problem", c.problem},
                                {"difficulty", c.difficulty ? DifficultyCommand::ToJson(*c.difficulty) : Json()}});
        out << JsonText(Json{{"ok", ok}, {"pictures", pictures}, {"order_problems", folder->orderProblems}}) << "\n";
    } else {
        out << "picture              colours  worst ink difference  result\n";
        for (const PictureCheck& c : checks) {
            char line[128];
            std::snprintf(line, sizeof line, "%-20s %7d  %20.6f  ", c.name.c_str(), c.colors,
                          static_cast<double>(c.worstInkDifference));
            out << line << (c.problem.empty() ? "ok" : "FAILED: " + c.problem) << "\n";
        }
        // These counts cover pictures only. With one bad order line and every picture fine, this
        // says 0 failed while the exit status is still 1.
        out << checks.size() << " pictures, " << (checks.size() - failed) << " ok, " << failed << " failed\n";
    }
    return ok ? 0 : 1;
}

}  // namespace

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& defaultAssetsDir) {
    auto options = Parse(args, err);
    if (!options) return BadInput;
    const Options& o = *options;
    // The default folder applies only when --assets was not given.
    const std::string assets = o.assetsDir.empty() ? defaultAssetsDir : o.assetsDir;
    if (o.command == "analyse") return Analyse(o, out, err);
    if (o.command == "score") return Score(o, out, err);
    if (o.command == "check") return Check(assets, o.json, out, err);
    // Parse lets through four commands and three have returned above, so from here on the command
    // is difficulty; a file means the form for one picture.
    if (!o.files.empty()) return DifficultyCommand::One(o.files[0], o.json, out, err);
    if (o.suggestOrder) return DifficultyCommand::SuggestOrder(assets, o.json, out, err);
    return DifficultyCommand::All(assets, o.json, out, err);
}
