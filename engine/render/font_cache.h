// Text rendered through SDL2_ttf with DejaVu Sans (Latin and Cyrillic, UTF-8), cached
// as one GL texture per (string, pixel size, weight): a label that does not change is
// rasterised once, not every frame. Its wrapping into lines is kept the same way, per
// (string, pixel size, weight, width): text is measured (shaped) again only when one of
// them changes, as a change of language changes the string. Entries unused for a few
// seconds of frames are freed by endFrame(), so a countdown does not grow the cache
// without bound.
//
// Needs a current GL context. A missing font file logs one line and makes every
// lookup return nullptr (labels are then not drawn; nothing crashes).
#pragma once

#include "gl_api.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/text_layout.h"

struct _TTF_Font;

namespace engine {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;  // pixels
    int height = 0;
    std::int64_t lastUsed = 0;
};

class FontCache {
  public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit FontCache(std::string regularPath = kRegular, std::string boldPath = kBold);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool available() const { return available_; }
    // White text with coverage in alpha, rows top first. nullptr for empty text or no font.
    const TextTexture* line(std::string_view utf8, int pixelSize, bool bold);
    // Width in pixels of the text as line() would draw it.
    float measure(std::string_view utf8, int pixelSize, bool bold);
    int lineSkip(int pixelSize, bool bold);
    // The text wrapped into lines no wider than maxWidth pixels (wrapText with measure());
    // kept until endFrame() frees it unused. Empty for empty text or no font.
    const std::vector<TextLine>& wrapped(std::string_view utf8, float maxWidth, int pixelSize, bool bold);
    void endFrame();
    std::size_t cachedLines() const { return lines_.size(); }
    std::int64_t rasterisations() const { return rasterisations_; }
    std::int64_t layouts() const { return layouts_; }  // wrappings worked out (not found kept)

  private:
    _TTF_Font* font(int pixelSize, bool bold);
    std::string paths_[2];
    bool available_ = false;
    bool ttfInitialised_ = false;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
    struct Layout {
        std::vector<TextLine> lines;
        std::int64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, bool>, TextTexture> lines_;
    std::map<std::tuple<std::string, int, bool, float>, Layout> layoutsByKey_;
    std::int64_t frame_ = 0;
    std::int64_t rasterisations_ = 0;
    std::int64_t layouts_ = 0;
};

}  // namespace engine
