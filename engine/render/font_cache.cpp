/*
 * Rasterises strings into GL textures, measures them and wraps them, keeping the results in maps.
 * Lookups first go through font(), which opens each size and weight on demand; line() then uploads
 * a texture, while wrapped() feeds measure() to wrapText. Both stamp their entries with frame_,
 * the clock that endFrame() advances before it frees stale ones. Returned pointers and references
 * therefore hold until endFrame() evicts their entry.
 */
#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {
namespace {
// An entry stamped at frame 10 survives while frame_ is at most 250 and is freed when endFrame()
// makes it 251.
constexpr std::int64_t kEvictAfterFrames = 240;
}

FontCache::FontCache(std::string regularPath, std::string boldPath)
    : paths_{std::move(regularPath), std::move(boldPath)} {
    std::error_code ec;
    if (!std::filesystem::exists(paths_[0], ec)) {
        log::error("render: font ", paths_[0],
                   " is missing (install fonts-dejavu-core); text labels are not drawn");
        return;
    }
    if (!std::filesystem::exists(paths_[1], ec)) paths_[1] = paths_[0];
    // Counted by SDL_ttf: each cache starts it and stops it once, so a second renderer
    // going away does not close the font library under the first.
    if (TTF_Init() != 0) {
        log::error("render: SDL_ttf does not start (", TTF_GetError(), "); text labels are not drawn");
        return;
    }
    ttfInitialised_ = true;
    available_ = true;
}

FontCache::~FontCache() {
    // These deletes need the GL context still current, and the fonts must be closed before
    // TTF_Quit() shuts their library.
    for (auto& [key, t] : lines_) glDeleteTextures(1, &t.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfInitialised_) TTF_Quit();
}

TTF_Font* FontCache::font(int pixelSize, bool bold) {
    if (!available_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 400);
    // A failed open stays in the map as nullptr, so it is logged once per size and weight and not
    // tried again.
    auto [it, fresh] = fonts_.try_emplace({pixelSize, bold}, nullptr);
    if (fresh) {
        it->second = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), pixelSize);
        if (!it->second) log::error("render: cannot open font ", paths_[bold ? 1 : 0], ": ", TTF_GetError());
    }
    return it->second;
}

const TextTexture* FontCache::line(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    auto key = std::make_tuple(std::string(utf8), pixelSize, bold);
    if (auto it = lines_.find(key); it != lines_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // The key's own string is passed because SDL_ttf needs a terminating zero, which a string_view
    // does not promise.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(f, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    // On a little-endian machine this packed format lies in memory as R, G, B, A bytes, the order
    // the GL_RGBA upload reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    t.lastUsed = frame_;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded: pitch is in bytes and GL counts pixels, so a pitch of 64 gives
    // 16. It goes back to 0 after the upload because the setting is context-wide and other uploads
    // expect tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // With only level 0 uploaded, GL's default mipmapped minifying filter would leave the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    ++rasterisations_;
    return &lines_.emplace(std::move(key), t).first->second;
}

float FontCache::measure(std::string_view utf8, int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f || utf8.empty()) return 0.f;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
    return static_cast<float>(w);
}

int FontCache::lineSkip(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

const std::vector<TextLine>& FontCache::wrapped(std::string_view utf8, float maxWidth, int pixelSize,
                                                bool bold) {
    // Static, so the reference returned for empty text or no font outlives the call.
    static const std::vector<TextLine> kNone;
    if (utf8.empty() || !font(pixelSize, bold)) return kNone;
    auto [it, fresh] =
        layoutsByKey_.try_emplace(std::make_tuple(std::string(utf8), pixelSize, bold, maxWidth));
    it->second.lastUsed = frame_;
    if (fresh) {
        it->second.lines =
            wrapText(utf8, maxWidth, [&](std::string_view s) { return measure(s, pixelSize, bold); });
        ++layouts_;
    }
    return it->second.lines;
}

void FontCache::endFrame() {
    ++frame_;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            // TextTexture does not free its GL name, so the delete must come before the erase.
            glDeleteTextures(1, &it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(layoutsByKey_,
                  [&](const auto& entry) { return frame_ - entry.second.lastUsed > kEvictAfterFrames; });
}

}  // namespace engine
