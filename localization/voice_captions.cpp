/*
 * Turns caption JSON into time-ordered lines and, each frame, picks the line for the voice's play
 * position. update() looks up the track by clip name and asks it for the line; show() then touches
 * the label and box only where something changed. shown_ points into tracks, so that vector must
 * stay in place while a line is up.
 */
#include "localization/voice_captions.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/store.h"
#include "meta/asset_path.h"
#include "meta/saved_keys.h"

namespace localization {

const CaptionLine* CaptionTrack::at(float seconds) const {
    // Also guards lines.back() below. With lines at 1 to 2 and 3 to 5 seconds, 0.5 gives nullptr,
    // 2.5 still gives the first line and 5.5 gives nullptr.
    if (lines.empty()) return nullptr;
    const CaptionLine* current = nullptr;
    for (const CaptionLine& line : lines) {
        if (line.start > seconds) break;
        current = &line;
    }
    if (current == &lines.back() && seconds > current->end) return nullptr;
    return current;
}

std::optional<CaptionTrack> CaptionTrack::fromJson(std::string_view text, std::string_view source) {
    using nlohmann::json;
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("lines") || !doc["lines"].is_array()) {
        engine::log::warn("captions ", source, " are not a JSON object with a \"lines\" list; not shown");
        return std::nullopt;
    }
    CaptionTrack track;
    float last = 0.f;
    for (const json& l : doc["lines"]) {
        const bool shaped = l.is_object() && l.contains("start") && l["start"].is_number() &&
                            l.contains("end") && l["end"].is_number() && l.contains("text") &&
                            l["text"].is_string();
        if (!shaped) {
            engine::log::warn("captions ", source, ": line ", track.lines.size() + 1,
                              " needs a start, an end and a text; the captions are not shown");
            return std::nullopt;
        }
        CaptionLine line{l["start"].get<float>(), l["end"].get<float>(), l["text"].get<std::string>()};
        // A line may start exactly where the previous one ended; since last begins at 0, a
        // negative start is refused too.
        if (!std::isfinite(line.start) || !std::isfinite(line.end) || line.start < last || line.end < line.start) {
            engine::log::warn("captions ", source, ": line ", track.lines.size() + 1,
                              " is out of time order; the captions are not shown");
            return std::nullopt;
        }
        last = line.end;
        track.lines.push_back(std::move(line));
    }
    return track;
}

CaptionTrack CaptionTrack::loadFile(const std::string& file) {
    std::string text;
    if (!meta::readAssetFile(file, text)) return {};
    auto track = fromJson(text, file);
    return track ? std::move(*track) : CaptionTrack{};
}

void VoiceCaptions::start() {
    on_ = meta::saved::captionsOn(engine::Store::get());
    // Taken from the box itself, so one authored visible is hidden by the first update without a
    // line.
    boxShown_ = box && box->activeSelf();
}

void VoiceCaptions::setCaptionsOn(bool on) {
    on_ = on;
}

void VoiceCaptions::show(const CaptionLine* line) {
    const bool visible = line != nullptr;
    if (line != shown_ && label) label->text = line ? line->text : std::string();
    shown_ = line;
    if (visible != boxShown_) {
        if (box) box->setActive(visible);
        boxShown_ = visible;
    }
}

void VoiceCaptions::update() {
    const CaptionLine* line = nullptr;
    // If two entries name the same clip, the later one decides, even when it yields nullptr.
    if (on_ && voice && voice->isPlaying())
        for (const ClipTrack& t : tracks)
            if (t.clip == voice->clip) line = t.track.at(voice->time());
    show(line);
}

}  // namespace localization
