// Textures generated in code (no image files): value noise, wood grain, floor tiles
// and bricks, as 8-bit RGBA pixels, rows bottom first (as GL uploads them). The
// patterns are grey-scale modulations around 1, so the material colour tints them.
// Deterministic: the same pattern and size give the same pixels on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/material.h"

namespace engine {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
};

// size is clamped to 4..1024 and rounded down to a power of two.
TextureImage generateTexture(TexturePattern pattern, int size = 128);

// The image and each half-size level below it down to 1x1, every texel the mean of the
// 2x2 above it (wrapping nothing: the sizes are powers of two). Made here rather than by
// the driver, whose mipmap pass on a software rasterizer compiles blit shaders at start-up.
// A square power-of-two image is expected; another is returned alone.
std::vector<TextureImage> mipChain(TextureImage base);

// The largest side a model's image keeps: a bigger one is halved until it fits.
inline constexpr int kMaxImageSide = 1024;
// The image halved until neither side is past maxSide (at least 1): each texel the mean of
// the up to 2x2 above it (an odd last row or column is averaged with itself).
TextureImage shrinkToFit(TextureImage image, int maxSide = kMaxImageSide);

}  // namespace engine
