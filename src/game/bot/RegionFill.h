#pragma once
#include <vector>

#include "game/picture/AnswerAnalysis.h"
#include "game/util/KV.h"

/// Where to stamp so that one answer colour is painted over its whole region, to the outlines and
/// into thin parts the scoring grid misses, while its paint never reaches a pixel of another answer
/// colour: the points of a lattice (picture pixels `spacing` apart, through (0, 0)) that lie on the
/// colour and have no pixel of another answer colour within `reach` pixels. Outline, fringe and
/// transparent pixels may take paint (the outline and the mask lie over the canvas).
class RegionFill {
public:
    static std::vector<KV> Points(const AnswerAnalysis& analysis, int colorIndex, int spacing, float reach);
};
