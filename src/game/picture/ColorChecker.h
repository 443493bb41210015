#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Color.h"
#include "game/picture/AnswerAnalysis.h"
#include "game/util/KV.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"

/// The scene's judge of the painting: analyses the level's answer picture into outline, mask and
/// answer colours, and scores canvas snapshots (painted rate, worst colour difference).
class ColorChecker : public Vellum::AutoCreateSingletonBehaviour<ColorChecker> {
public:
    static constexpr int width = AnswerAnalysis::width;
    static constexpr int height = AnswerAnalysis::height;
    static constexpr float MatchThreshold = AnswerAnalysis::MatchThreshold;
    static constexpr float NearlyThreshold = AnswerAnalysis::NearlyThreshold;
    static constexpr float MAX = AnswerAnalysis::MAX;
    static constexpr engine::Color whiteColor{1, 1, 1, 1};
    static constexpr engine::Color clearColor{0, 0, 0, 0};

    /// Analyses the level's 512 × 512 answer picture (std::invalid_argument otherwise) and makes
    /// LineTexture and MaskTexture.
    void SetAnswer(const engine::Texture2D& answerTexture);
    /// Scores a 512 × 512 canvas snapshot; the snapshot is kept as currentTexture.
    void CalcMatchRate(std::shared_ptr<const engine::Texture2D> current);

    const std::shared_ptr<engine::Texture2D>& LineTexture() const { return lineTexture; }
    const std::shared_ptr<engine::Texture2D>& MaskTexture() const { return maskTexture; }
    float PaintedRate() const { return analysis.PaintedRate(); }
    float TotalColorDifference() const { return analysis.TotalColorDifference(); }
    float GetMinDifferent(engine::Color color) const { return analysis.GetMinDifferent(color); }
    bool IsMatchColor(engine::Color current) const { return analysis.IsMatchColor(current); }
    bool IsNearlyColor(engine::Color current) const { return analysis.IsNearlyColor(current); }
    engine::Color GetAdjustedColor(engine::Color color) const { return analysis.GetAdjustedColor(color); }
    /// The analysis behind the checker: answer colours, points and the last scores.
    const AnswerAnalysis& Analysis() const { return analysis; }
    const std::shared_ptr<const engine::Texture2D>& currentTexture() const { return current; }

    static ::KV KV(int x, int y) { return ::KV(x, y); }
    static int GetIndex(int x, int y) { return AnswerAnalysis::GetIndex(x, y); }
    static int GetIndex(::KV kv) { return AnswerAnalysis::GetIndex(kv); }
    static ::KV GetReverseKV(int x, int y) { return AnswerAnalysis::GetReverseKV(x, y); }
    static int GetReverseIndex(::KV kv) { return AnswerAnalysis::GetReverseIndex(kv); }
    static bool IsTransparent(engine::Color c) { return AnswerAnalysis::IsTransparent(c); }
    static bool IsBlack(engine::Color c) { return AnswerAnalysis::IsBlack(c); }
    static bool IsWhite(engine::Color c) { return AnswerAnalysis::IsWhite(c); }
    /// A new 512 × 512 RGBA texture of these pixels (262,144 of them), uploaded.
    static std::shared_ptr<engine::Texture2D> GetTexture2D(const std::vector<engine::Color>& colors);

    void Update() override { DebugCommand(); }
    /// Development aid: keys 1, 2, 3 log a text picture of the grid (canvas at answer points, canvas
    /// everywhere, answer colours).
    void DebugCommand();
    /// The text picture DebugCommand logs for key 1, 2 or 3.
    std::string GridPicture(int key) const;

private:
    AnswerAnalysis analysis;
    std::shared_ptr<engine::Texture2D> lineTexture;
    std::shared_ptr<engine::Texture2D> maskTexture;
    std::shared_ptr<const engine::Texture2D> current;
};
