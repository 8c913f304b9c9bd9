#include "platform/core/log.h"

#include <cstdio>

namespace platform {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

namespace {
void StderrSink(LogLevel level, std::string_view line) {
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(line.size()), line.data());
}
LogSink& Sink() {
    static LogSink sink = StderrSink;
    return sink;
}
}  // namespace

namespace Log {
LogSink SetSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    Sink() = sink ? std::move(sink) : LogSink(StderrSink);
    return previous;
}

void Write(LogLevel level, std::string_view message) {
    // One line per message, whatever the text holds.
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    Sink()(level, line);
}
}  // namespace Log

LogCapture::LogCapture() {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view line) {
        m_entries.push_back({level, std::string(line)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

bool LogCapture::Contains(LogLevel level, std::string_view line) const {
    for (const auto& e : m_entries)
        if (e.level == level && e.line == line) return true;
    return false;
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
    for (const auto& e : m_entries)
        if (e.level == level && e.line.find(part) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : m_entries)
        if (e.level == level) ++n;
    return n;
}

}  // namespace platform
