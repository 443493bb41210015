// The checker's two hot paths on a shipped level picture, beside the fastest plain read of the
// same pixel bytes (a sum of 64-bit words), so the cost of the analysis reads as a multiple of
// touching the memory once. Goals: SetAnswer median <= 2 ms and <= 10 x the plain read,
// CalcMatchRate median <= 20 us. 15 repetitions unless --benchmark_repetitions says otherwise.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/image/Image.h"
#include "engine/image/Png.h"
#include "game/picture/AnswerAnalysis.h"

namespace {

// The hardest shipped picture (six colours, small regions); a striped stand-in when the assets
// have not been built.
const engine::Image& Picture() {
    static const engine::Image picture = [] {
        if (auto loaded = engine::Png::Load(PIG_BINARY_DIR "/assets/stages/st_castle.png")) return *loaded;
        std::fprintf(stderr, "st_castle.png not built; using a generated picture\n");
        engine::Image img(512, 512);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                img.SetPixel32(x, y,
                               (x / 40) % 7 == 0 ? engine::Color32{26, 26, 26, 255}
                                                 : engine::Color32{std::uint8_t(x / 80 * 40), 128, 200, 255});
        return img;
    }();
    return picture;
}

// A half-painted canvas: the picture turned, blank in every other column band.
const engine::Image& Canvas() {
    static const engine::Image canvas = [] {
        engine::Image c(512, 512, {255, 255, 255, 255});
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                if ((x / 64) % 2) c.SetPixel32(511 - x, 511 - y, Picture().GetPixel32(x, y));
        return c;
    }();
    return canvas;
}

void BM_SetAnswer(benchmark::State& state) {
    AnswerAnalysis analysis;
    for (auto _ : state) {
        analysis.SetAnswer(Picture());
        benchmark::DoNotOptimize(analysis.Colors().data());
    }
}

// A level builds a fresh checker, so its first SetAnswer also allocates the three images that a
// reused analysis keeps; shown beside the goal, not part of it.
void BM_SetAnswerFresh(benchmark::State& state) {
    for (auto _ : state) {
        AnswerAnalysis analysis;
        analysis.SetAnswer(Picture());
        benchmark::DoNotOptimize(analysis.Colors().data());
    }
}

void BM_CalcMatchRate(benchmark::State& state) {
    AnswerAnalysis analysis;
    analysis.SetAnswer(Picture());
    for (auto _ : state) {
        analysis.CalcMatchRate(Canvas());
        benchmark::DoNotOptimize(analysis.TotalColorDifference());
    }
}

// Reads every byte of the picture once, as SetAnswer must at least do, a 64-bit word at a time
// (a byte at a time would be a slower baseline than the memory allows).
void BM_PlainRead(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Picture().bytes();
    const std::size_t words = bytes.size() / sizeof(std::uint64_t);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t w;
            std::memcpy(&w, bytes.data() + i * sizeof w, sizeof w);
            sum += w;
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_SetAnswer)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetAnswerFresh)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);
BENCHMARK(BM_CalcMatchRate)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

// Keeps the medians so the run can end with the ratio to the plain read.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // in the benchmark's unit (microseconds)
};

}  // namespace

int main(int argc, char** argv) {
    // Medians need repetitions: 15 unless the command line asks for another number.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    bool given = false;
    for (int i = 1; i < argc; ++i) given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!given) args.push_back(repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& m = reporter.medians;
    if (m.count("BM_SetAnswer") && m.count("BM_PlainRead") && m.count("BM_CalcMatchRate")) {
        const double set = m.at("BM_SetAnswer"), read = m.at("BM_PlainRead"), calc = m.at("BM_CalcMatchRate");
        std::printf(
            "\nmedians: SetAnswer %.1f us (goal <= 2000), CalcMatchRate %.2f us (goal <= 20), "
            "plain read %.1f us\nSetAnswer / plain read = %.2f (goal <= 10)\n",
            set, calc, read, set / read);
        if (m.count("BM_SetAnswerFresh"))
            std::printf("SetAnswer on a fresh analysis %.1f us = %.2f x plain read\n", m.at("BM_SetAnswerFresh"),
                        m.at("BM_SetAnswerFresh") / read);
    }
    benchmark::Shutdown();
    return 0;
}
