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

}  // namespace engine
