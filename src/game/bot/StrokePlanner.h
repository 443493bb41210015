#pragma once
#include <vector>

#include "game/util/KV.h"

/// Turns the grid points of one answer colour into painting strokes: each stroke walks between
/// neighbouring points of that colour only (one grid step at a time, along rows or columns), so
/// its paint never reaches a grid point of another colour. Points are picture pixels.
class StrokePlanner {
public:
    /// A stroke: the picture pixels its working point passes, in order; straight runs are merged,
    /// so consecutive corners differ in direction.
    using Stroke = std::vector<KV>;

    /// Strokes covering every point once or more; `step` is the grid spacing in pixels.
    static std::vector<Stroke> Plan(const std::vector<KV>& points, int step);
    /// The same stroke starting from another of its points: its walk, rotated to begin at `start`
    /// (a stroke is a closed walk of its tree and back, so any of its corners can begin it).
    static Stroke StartingAt(const Stroke& stroke, std::size_t start);
};
