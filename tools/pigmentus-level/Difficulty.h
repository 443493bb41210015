#pragma once
#include "InkRecipe.h"
#include "engine/math/Color.h"

class AnswerAnalysis;

/// How hard a level picture is to paint, from what the colour checker makes of it: how many
/// colours, how many must be mixed, how small the smallest patch to paint is and how long the
/// hardest colour's recipe is, folded into one score that orders levels.
struct Difficulty {
    int colors = 0;          ///< answer colours
    int mixedColors = 0;     ///< answer colours no starting ink matches as it is
    int smallestRegion = 0;  ///< grid points of the smallest scored patch of one colour; 0 without colours
    int hardestColor = -1;   ///< index into AnswerAnalysis::Colors(); -1 without colours
    engine::Color hardestColorValue;
    InkRecipe hardestRecipe;  ///< the shortest recipe of the hardest colour
    double score = 0.0;       ///< Score() of the fields above

    /// Measures an analysed picture. A patch is a 4-connected area of pixels of exactly one colour
    /// (outlines and other colours bound it) that holds at least one answer point; its size is the
    /// number of answer points in it. The hardest colour needs the most recipe parts (no recipe at
    /// all is hardest), then its recipe lands furthest from it, then it comes first.
    static Difficulty Measure(const AnswerAnalysis& analysis);

    /// colours + 1.5 · mixed colours + (hardest recipe's parts − 1) + 3 / smallest patch, rounded
    /// to hundredths (a recipe not found counts as MaxParts + 1 parts). Each extra colour is one
    /// more to mix; a mixed one costs more than a starting ink; a long recipe is a hard mix; a
    /// patch of a few points needs a small brush and a steady hand, but most pictures have an eye
    /// or a highlight of one point, so it weighs no more than two colours.
    static double Score(int colors, int mixedColors, int hardestParts, int smallestRegion);
};
