/*
 * Hands each message to one process-wide sink, or prints it to standard error while none is set.
 * Sink and minimum level are function-local statics, built on first use, so logging also works
 * during static initialisation. Capture swaps itself in through setSink and puts the previous sink
 * back when it ends, so nested captures must end in reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {
Sink& currentSink() {
    static Sink sink;
    return sink;
}
Level& minimumLevel() {
    static Level level = Level::Info;
    return level;
}
const char* levelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

Sink setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void setMinimumLevel(Level level) {
    minimumLevel() = level;
}

void write(Level level, std::string_view message) {
    // The sink is tested before the level, so it also receives lines below the minimum.
    if (currentSink()) {
        currentSink()(level, message);
        return;
    }
    if (level < minimumLevel()) return;
    // A string_view need not end in a zero, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

Capture::Capture() {
    previous_ = setSink([this](Level level, std::string_view message) {
        text_ += levelName(level);
        text_ += ": ";
        text_ += message;
        text_ += '\n';
        ++lines_;
    });
}

Capture::~Capture() {
    setSink(std::move(previous_));
}

}  // namespace engine::log
