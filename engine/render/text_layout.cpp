/*
 * Breaks label text into measured lines and works out where each one goes. wrapText splits at
 * newlines and fills lines word by word, asking the measure callback for the width of each
 * candidate; linePosition then turns a line's width and index into its corner.
 */
#include "engine/render/text_layout.h"

namespace engine {

std::vector<TextLine> wrapText(std::string_view text, float maxWidth, const MeasureText& measure) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    // The <= lets an empty text, or one that ends in a newline, still give a last empty line.
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string current;
        std::size_t pos = 0;
        bool any = false;
        while (pos <= para.size()) {
            std::size_t sp = para.find(' ', pos);
            if (sp == std::string_view::npos) sp = para.size();
            const std::string_view word = para.substr(pos, sp - pos);
            pos = sp + 1;
            if (word.empty() && sp < para.size()) continue;  // runs of spaces collapse
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            // A line exactly maxWidth wide still fits: at one unit per character and a width of 5,
            // "aa bb cc" gives "aa bb" and "cc".
            if (!current.empty() && measure(candidate) > maxWidth) {
                lines.push_back({current, measure(current)});
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
            any = true;
        }
        if (any || para.empty()) lines.push_back({current, current.empty() ? 0.f : measure(current)});
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

glm::vec2 linePosition(const Rect& r, TextAlign align, float lineWidth, float lineHeight, int index,
                       int count) {
    const float blockTop = r.center().y + lineHeight * static_cast<float>(count) * 0.5f;
    const float y = blockTop - lineHeight * static_cast<float>(index + 1);
    float x = r.min.x;
    if (align == TextAlign::Center) x = r.center().x - lineWidth * 0.5f;
    if (align == TextAlign::Right) x = r.max.x - lineWidth;
    return {x, y};
}

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once, through its lead
// byte.
int codePointCount(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace engine
