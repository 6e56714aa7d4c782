/*
 * Takes the median luminance of the region's pixels as its background and returns the fraction
 * lying far from it, brighter or darker.
 */
#include "window_game.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app_test {

float inkShare(const render_test::Picture& p, const engine::Rect& r) {
    std::vector<float> values;
    // Clamping to the picture lets a region hang over an edge; one wholly outside collects no
    // values and gives 0.
    const int x0 = std::max(0, static_cast<int>(r.min.x)), x1 = std::min(p.width, static_cast<int>(r.max.x));
    const int y0 = std::max(0, static_cast<int>(r.min.y)), y1 = std::min(p.height, static_cast<int>(r.max.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) values.push_back(p.luminance(x, y));
    if (values.empty()) return 0.f;
    std::vector<float> sorted = values;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const float median = sorted[sorted.size() / 2];
    const auto ink =
        std::count_if(values.begin(), values.end(), [&](float v) { return std::fabs(v - median) > 40.f; });
    return static_cast<float>(ink) / static_cast<float>(values.size());
}

}  // namespace app_test
