// The display settings of the running game: the quality level (an index into the
// engine's list of named levels), the target frame rate and vertical sync. Game code
// sets them; the renderer and the frame pacer read them each frame and apply them.
// One set per Runtime, held in its services. No SDL here.
#pragma once

#include <array>
#include <string_view>

namespace engine {

class Runtime;

class DisplaySettings {
  public:
    // The engine's quality levels, lowest first.
    static constexpr std::array<std::string_view, 4> kQualityNames{"Low", "Medium", "High", "Ultra"};
    static constexpr int qualityLevelCount() { return static_cast<int>(kQualityNames.size()); }

    // The settings of the current runtime (created with defaults on first use).
    static DisplaySettings& get();
    static DisplaySettings& of(Runtime& runtime);

    int qualityLevel() const { return quality_; }
    // An index outside the list is clamped into it with a log line.
    void setQualityLevel(int level);
    std::string_view qualityName() const { return kQualityNames[static_cast<std::size_t>(quality_)]; }

    // Frames per second the loop aims at; 0 or less means as fast as the display allows.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Vertical blanks to wait per frame; 0 is vertical sync off. Negative is clamped to 0.
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

  private:
    int quality_ = 2;
    int targetFrameRate_ = 60;
    int vSyncCount_ = 1;
};

}  // namespace engine
