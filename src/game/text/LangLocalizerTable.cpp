/*
 * Holds the game's texts in one map from id to wording, which LangLocalizer::Localize searches
 * before picking the string of the current language. The ids are tied to their callers by spelling
 * alone: the unlock dialog, for instance, asks for "unlock.palette" and "skin.unlock". Renaming an
 * id here without its callers raises no error; the screen then shows the bare id.
 */
#include <map>
#include <string>

#include "game/text/LangLocalizer.h"

// Built on the first call and kept for the life of the process. Iterating it goes in the order of
// the ids and not in the order written below, so "clear.all_painted" comes first and "rank.fan"
// comes before "rank.fans".
const std::map<std::string, LangSet, std::less<>>& LangLocalizer::langMap() {
    // Each entry lists English, Japanese and Chinese by position. Leaving one out does not
    // compile, as LangSet takes exactly three strings, but swapping two does and shows the wrong
    // language. An id can appear once only; a repeated one would silently lose an entry. None of
    // these texts holds a format item, so one that gains "{0}" also needs callers that pass the
    // parameter. std::less<> lets a string_view be looked up without building a string.
    static const std::map<std::string, LangSet, std::less<>> table = {
        {"play.done", {"DONE", "OK", "OK"}},
        {"play.fail", {"Too different...", "残念！", "差太多了..."}},
        {"rate.like", {"Like our game?", "このゲームはどうですか？", "给个五星好评吧"}},
        {"tutorial.zoom", {"How to zoom", "拡大してみよう", "怎样放大"}},
        // The lessons' lines: one per step, each shown until the player has done it once.
        {"lesson.mix", {"Drag a colour onto another to mix them", "色を別の色へドラッグして混ぜよう",
                        "把一种颜色拖到另一种颜色上混合"}},
        {"lesson.paint", {"Hold on the canvas, then paint", "キャンバスを長押ししてから塗ろう",
                          "在画布上按住，然后涂色"}},
        {"lesson.done", {"All painted? Press DONE", "塗れたらOKを押そう", "涂好了就按OK"}},
        {"lesson.zoom", {"Zoom with the mouse wheel or two fingers", "ホイールか2本の指で拡大・縮小",
                         "用鼠标滚轮或双指缩放"}},
        {"skin.palettes", {"PALETTES", "パレット", "调色板"}},
        {"skin.unlock", {"Unlock Palette", "Unlock", "解锁调色板"}},
        {"palette.oval", {"Oval", "シンプル", "经典"}},
        {"palette.franzen", {"Franzen", "オーク", "橡木"}},
        {"palette.oblong", {"Oblong", "ブラウン", "褐色"}},
        {"palette.white", {"White", "ホワイト", "白色"}},
        {"palette.black", {"Black", "ブラック", "黑色"}},
        {"palette.silver", {"Silver", "シルバー", "银色"}},
        {"palette.dish", {"Dish", "食器", "餐盘"}},
        {"palette.leaf", {"Leaf", "リーフ", "叶子"}},
        {"palette.shellfish", {"Shellfish", "貝がら", "贝壳"}},
        {"palette.paws", {"Paws", "肉球", "猫爪子"}},
        {"unlock.palette", {"Unlock the Palette!", "新しいパレット！", "新调色板！"}},
        {"unlock.nothanks", {"No Thanks", "いりません", "不用了"}},
        {"unlock.earned", {"Unlocked!", "新パレット獲得！", "解锁！"}},
        {"rank.fans", {"Fans", "Fans", "粉丝"}},
        // The fans line for exactly one; the languages without a singular repeat their plural.
        {"rank.fan", {"Fan", "Fans", "粉丝"}},
        {"rank.1", {"Apprentice Artist", "見習い絵師", "见习画师"}},
        {"rank.2", {"Street Artist", "路上絵師", "街头画师"}},
        {"rank.3", {"Exhibited Artist", "個展絵師", "展览画师"}},
        {"rank.4", {"Trending Artist", "話題の絵師", "流行画师"}},
        {"rank.5", {"Famous Artist", "有名絵師", "著名画师"}},
        {"rank.6", {"Iconic Artist", "神絵師", "神级画师"}},
        {"rank.7", {"Pigmentus reborn", "ピグメンタスの再来", "皮格门再世"}},
        {"levels.all_painted",
         {"Every picture is painted! Tap any to paint it again.", "全部の絵が完成！好きな絵をもう一度描こう",
          "所有的画都完成了！点任意一幅再画一次"}},
        {"clear.all_painted",
         {"Every picture is painted! Pick any to paint again:", "全部の絵が完成！もう一度描く絵を選ぼう：",
          "所有的画都完成了！选一幅再画一次："}},
        // The progress reset among the meta controls, and the question that guards it.
        {"reset.button", {"Reset progress", "最初から", "重新开始"}},
        {"reset.confirm",
         {"Erase all progress and start again at level 1?", "すべての記録を消して、レベル1からやり直しますか？",
          "清除所有进度，从第1关重新开始吗？"}},
        {"reset.yes", {"Erase", "消す", "清除"}},
        {"reset.no", {"Keep", "やめる", "保留"}},
        {"storage.unsaved", {"Progress can't be saved right now", "今は進行状況を保存できません", "目前无法保存进度"}},
    };
    // Returning a reference is sound because the table is static; Localize reads its text straight
    // from it.
    return table;
}
