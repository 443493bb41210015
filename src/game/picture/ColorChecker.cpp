/*
 * Connects the engine-free analysis to textures: an answer texture goes in, its outline and mask
 * come back as new textures, and canvas snapshots are scored against the stored answer. SetAnswer
 * comes before CalcMatchRate, since scores are measured against the answer points it collects. The
 * debug grid reads that same analysis and the last scored snapshot, and changes neither.
 */
#include "game/picture/ColorChecker.h"

#include <cstdio>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "game/util/ColorExtention.h"

void ColorChecker::SetAnswer(const engine::Texture2D& answerTexture) {
    analysis.SetAnswer(answerTexture.image());
    lineTexture = std::make_shared<engine::Texture2D>(analysis.Line(), "Line");
    maskTexture = std::make_shared<engine::Texture2D>(analysis.Mask(), "Mask");
    lineTexture->Apply();
    maskTexture->Apply();
}

void ColorChecker::CalcMatchRate(std::shared_ptr<const engine::Texture2D> snapshot) {
    if (!snapshot) return;
    // Scoring throws on a wrong size, so it runs before the move: a rejected snapshot leaves the
    // earlier one in place.
    analysis.CalcMatchRate(snapshot->image());
    current = std::move(snapshot);
}

std::shared_ptr<engine::Texture2D> ColorChecker::GetTexture2D(const std::vector<engine::Color>& colors) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->SetPixels(colors);
    texture->Apply();
    return texture;
}

void ColorChecker::DebugCommand() {
    for (int key = 1; key <= 3; ++key) {
        const engine::KeyCode code = key == 1   ? engine::KeyCode::Alpha1
                                     : key == 2 ? engine::KeyCode::Alpha2
                                                : engine::KeyCode::Alpha3;
        if (engine::Input::GetKeyDown(code)) engine::Log::Warning(GridPicture(key));
    }
}

std::string ColorChecker::GridPicture(int key) const {
    std::string out;
    for (int y = 0; y < height; y += AnswerAnalysis::dy) {
        // The break goes in front of each row except the first, so the text has no trailing
        // newline.
        if (!out.empty()) out += '\n';
        for (int x = 0; x < width; x += AnswerAnalysis::dx) {
            const std::optional<engine::Color> answer = analysis.AnswerColorAt(::KV(x, y));
            std::optional<engine::Color> shown;
            if (key == 3) {
                shown = answer;
            } else if (current && (key == 2 || answer)) {
                // The canvas is stored turned by half a turn: grid point (16, 0) reads canvas
                // pixel (495, 511).
                const ::KV r = GetReverseKV(x, y);
                shown = current->GetPixel(r.Key, r.Value);
            }
            if (!shown || ColorExtention::IsApproximatelyClear(*shown)) {
                out += "□";
            } else if (ColorExtention::IsApproximatelyWhite(*shown)) {
                out += "■";
            } else {
                const engine::Color32 c = engine::ToColor32(*shown);
                // Six hex digits and the terminating null.
                char hex[7];
                std::snprintf(hex, sizeof hex, "%02X%02X%02X", c.r, c.g, c.b);
                out += std::string("<color=#") + hex + ">■</color>";
            }
        }
    }
    return out;
}
