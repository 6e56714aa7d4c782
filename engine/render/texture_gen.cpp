/*
 * Computes grey pictures from pattern formulas and makes smaller copies of pictures by averaging.
 * generateTexture hands the centre of each texel, as coordinates between 0 and 1, to sample, whose
 * patterns are built from layered noise over an integer hash; nothing random or stored takes part,
 * so equal arguments give equal pixels. halved is the single reduction step behind the other two
 * functions: mipChain repeats it and keeps each level, while shrinkToFit keeps only the last
 * result.
 */
#include "engine/render/texture_gen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The casts to unsigned make the products wrap, which is defined behaviour, also for negative
// cells. The low 16 bits of the mix over 65535 give a value from 0 to 1, both included.
float hash2(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Tileable value noise with a period of `period` cells.
float valueNoise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // Weights that are flat at both ends of a cell, so the noise shows no crease where cells meet:
    // fx of 0.25 becomes about 0.156, and 0.5 stays 0.5.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The second modulo brings negative cells back into range: with a period of 4, cell -1 reads
    // cell 3 and cell 4 reads cell 0, which is what joins opposite edges.
    auto at = [&](int i, int j) {
        return hash2(((i % period) + period) % period, ((j % period) + period) % period);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Four layers, each twice as fine and half as strong as the one before. cells is both the scale
// and the period, so every layer repeats exactly when u or v grows by 1.
float fbm(float u, float v, int baseCells) {
    float sum = 0.f, amp = 0.5f;
    int cells = baseCells;
    for (int o = 0; o < 4; ++o) {
        sum += amp * valueNoise(u * cells, v * cells, cells);
        amp *= 0.5f;
        cells *= 2;
    }
    // The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so the result stays within 0 to 1.
    return sum / 0.9375f;
}

float sample(TexturePattern pattern, float u, float v) {
    switch (pattern) {
        case TexturePattern::Noise:
            return 0.75f + 0.5f * fbm(u, v, 4);
        case TexturePattern::Wood: {
            // Rings along U with a noisy warp: planks read as grain, not stripes.
            const float warp = fbm(u, v, 2) * 3.f;
            const float rings = 0.5f + 0.5f * std::sin((v * 24.f + warp) * 3.14159f);
            // Four planks across U: each second one is 8% darker, and the first 3% of a plank is
            // its dark seam.
            const float plank = (static_cast<int>(u * 4.f) % 2) ? 0.92f : 1.f;
            const float seam = std::fmod(u * 4.f, 1.f) < 0.03f ? 0.55f : 1.f;
            return (0.7f + 0.35f * rings) * plank * seam;
        }
        case TexturePattern::Tiles: {
            const float tu = std::fmod(u * 4.f, 1.f), tv = std::fmod(v * 4.f, 1.f);
            const bool grout = tu < 0.05f || tv < 0.05f;
            // Checkerboard by the parity of the tile's column plus row: u 0.3 and v 0.1 give 1 +
            // 0, an odd tile.
            const bool odd = (static_cast<int>(u * 4.f) + static_cast<int>(v * 4.f)) % 2 != 0;
            return grout ? 0.45f : (odd ? 0.8f : 1.05f) * (0.9f + 0.2f * fbm(u, v, 8));
        }
        case TexturePattern::Bricks: {
            const float row = v * 8.f;
            // Every second row moves by half a brick. The row count of 8 is even, so the last row
            // still alternates with the first when the texture repeats.
            const float shift = (static_cast<int>(row) % 2) ? 0.5f : 0.f;
            const float bu = std::fmod(u * 4.f + shift, 1.f), bv = std::fmod(row, 1.f);
            const bool mortar = bu < 0.05f || bv < 0.08f;
            return mortar ? 0.5f : 0.85f + 0.3f * fbm(u, v, 8);
        }
        case TexturePattern::None:
            break;
    }
    return 1.f;
}

// Half the size (at least 1), each texel the mean of the 2x2 above it; an odd last row
// or column is averaged with itself.
TextureImage halved(const TextureImage& above) {
    const int w = std::max(above.width / 2, 1), h = std::max(above.height / 2, 1);
    TextureImage next{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    // The clamp lets a side of 1 be halved again: in a picture one texel wide, column 1 reads
    // column 0.
    auto texel = [&](int x, int y, int c) {
        x = std::min(x, above.width - 1);
        y = std::min(y, above.height - 1);
        return static_cast<unsigned>(above.rgba[(static_cast<std::size_t>(y) * above.width + x) * 4 + c]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = texel(2 * x, 2 * y, c) + texel(2 * x + 1, 2 * y, c) + texel(2 * x, 2 * y + 1, c) +
                                     texel(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to the nearest value instead of down: a sum of 7 gives 2, not 1.
                next.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return next;
}

}  // namespace

TextureImage generateTexture(TexturePattern pattern, int size) {
    size = std::clamp(size, 4, 1024);
    int pow2 = 4;
    while (pow2 * 2 <= size) pow2 *= 2;
    TextureImage img{pow2, pow2, std::vector<std::uint8_t>(static_cast<std::size_t>(pow2) * pow2 * 4)};
    for (int y = 0; y < pow2; ++y) {
        for (int x = 0; x < pow2; ++x) {
            // Texel centres never reach 0 or 1, so the cell indices in sample stay below their
            // counts: u * 4 is under 4.
            const float u = (x + 0.5f) / pow2, v = (y + 0.5f) / pow2;
            // Stored as half the modulation so values up to 2 fit; the shader doubles it.
            const float g = std::clamp(sample(pattern, u, v) * 0.5f, 0.f, 1.f);
            // An unmodulated 1 is halved to 0.5 and stored as 128.
            const auto b = static_cast<std::uint8_t>(std::lround(g * 255.f));
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * pow2 + x) * 4];
            p[0] = p[1] = p[2] = b;
            p[3] = 255;
        }
    }
    return img;
}

std::vector<TextureImage> mipChain(TextureImage base) {
    std::vector<TextureImage> levels;
    // Decided before base is moved from. The byte count is part of the test because halved indexes
    // rgba by width and height alone.
    const bool halvable = base.width == base.height && base.width > 0 && (base.width & (base.width - 1)) == 0 &&
                          base.rgba.size() == static_cast<std::size_t>(base.width) * base.height * 4;
    levels.push_back(std::move(base));
    if (!halvable) return levels;
    while (levels.back().width > 1) levels.push_back(halved(levels.back()));
    return levels;
}

TextureImage shrinkToFit(TextureImage image, int maxSide) {
    // halved never goes below 1, so a limit of 0 would keep the loop running for ever. Both sides
    // shrink together: 3000 by 500 becomes 1500 by 250, then 750 by 125.
    maxSide = std::max(maxSide, 1);
    while (image.width > maxSide || image.height > maxSide) image = halved(image);
    return image;
}

}  // namespace engine
