/*
 * Applies a quality level: brings the index into range, marks its label, stores it and hands it to
 * the display settings. start feeds the stored level through the same path, so an out-of-range one
 * is corrected in the store too.
 */
#include "localization/quality_sett.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/display_settings.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"

namespace localization {

void QualitySett::start() {
    qualityIndex = meta::saved::quality(engine::Store::get());
    QualityChange(qualityIndex);
}

void QualitySett::QualityChange(int index) {
    int levels = engine::DisplaySettings::qualityLevelCount();
    // Labels can narrow the range: with 5 levels and 3 labels, index 4 becomes 2.
    if (!textsQuality.empty()) levels = std::min(levels, static_cast<int>(textsQuality.size()));
    if (index < 0 || index >= levels) {
        const int clamped = std::clamp(index, 0, levels - 1);
        engine::log::warn("quality level ", index, " is not one of the ", levels, " levels; using ", clamped);
        index = clamped;
    }
    // All labels go white first, so that only the chosen one ends up red.
    for (auto& label : textsQuality)
        if (label) label->color = {1.f, 1.f, 1.f, 1.f};
    if (index < static_cast<int>(textsQuality.size()) && textsQuality[static_cast<std::size_t>(index)])
        textsQuality[static_cast<std::size_t>(index)]->color = {1.f, 0.f, 0.f, 1.f};
    meta::saved::setQuality(engine::Store::get(), index);
    engine::DisplaySettings::get().setQualityLevel(index);
    qualityIndex = index;
}

}  // namespace localization
