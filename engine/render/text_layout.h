// Layout of a text label, pure and testable without a font: greedy word wrapping of
// UTF-8 text into lines no wider than a width, and the placement of each line in a
// rect by alignment, with the block centred vertically. Units are whatever the
// measure function returns (the renderer uses window pixels, y up).
//
// A word wider than the width keeps a line of its own (it is never split inside a
// code point); explicit '\n' always breaks.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct TextLine {
    std::string text;
    float width = 0.f;
};

using MeasureText = std::function<float(std::string_view)>;

std::vector<TextLine> wrapText(std::string_view text, float maxWidth, const MeasureText& measure);

// The bottom-left corner of line `index` of `count` lines of lineHeight in rect.
glm::vec2 linePosition(const Rect& rect, TextAlign align, float lineWidth, float lineHeight, int index,
                       int count);

// Number of code points in UTF-8 text (malformed bytes count one each).
int codePointCount(std::string_view utf8);

}  // namespace engine
