// The engine's log: one line per message, with a level, to standard error by default.
// Tests and tools can install a sink to capture lines. Messages are built from any
// streamable values: log::warn("skin index ", i, " is out of range").
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink (an empty function restores the default); returns the previous one.
Sink setSink(Sink sink);
// Lines below this level are dropped (default Info; the headless game lowers noise with Warning).
void setMinimumLevel(Level level);
void write(Level level, std::string_view message);

template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args>
void info(const Args&... args) {
    write(Level::Info, concat(args...));
}
template <class... Args>
void warn(const Args&... args) {
    write(Level::Warning, concat(args...));
}
template <class... Args>
void error(const Args&... args) {
    write(Level::Error, concat(args...));
}

// Captures every line written while it lives; restores the previous sink afterwards.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::string& text() const { return text_; }
    bool contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    int lineCount() const { return lines_; }

  private:
    Sink previous_;
    std::string text_;
    int lines_ = 0;
};

}  // namespace engine::log
