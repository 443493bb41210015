#pragma once
#include <memory>

#include "engine/image/Sprite.h"

/// A small copy of a level picture for the selector's icons: the picture's rect shrunk by whole
/// factors to at most `maxSize` pixels a side, each pixel the average of the ones it covers
/// (weighted by their opacity, so the edges of the picture's own outline stay clean). Drawing a
/// 512-pixel picture at some 80 pixels costs nine times what this copy does, and the software
/// renderer has been seen to drop such strongly shrunk pictures at some window sizes.
std::shared_ptr<engine::Sprite> MakeThumbnail(const engine::Sprite& picture, int maxSize = 128);

/// A locked level's picture: its shape and its own outline drawn in white of two strengths, the
/// outline opaque and the fills faint, so tinted dark it reads as that picture's silhouette with
/// its inner lines (two round pictures still look different). Same size rule as MakeThumbnail.
std::shared_ptr<engine::Sprite> MakeSilhouette(const engine::Sprite& picture, int maxSize = 128);
