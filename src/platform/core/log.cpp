/*
 * Turns messages into single printable lines and passes them to one process-wide sink, stderr
 * unless replaced. Log::Write escapes first and calls the sink second, so a replacement sink
 * receives the finished line and not the raw text. LogCapture installs itself as that sink and
 * puts the former one back when destroyed, so nested captures must end in reverse order of
 * creation.
 */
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
    // A string_view need not end in a zero byte, so its length is passed as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(line.size()), line.data());
}
// Built on first use, so a message logged during another file's static initialisation still finds
// a sink.
LogSink& Sink() {
    static LogSink sink = StderrSink;
    return sink;
}
}  // namespace

std::string EscapeForLog(std::string_view message) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        if (byte == '\n' || byte == '\r') {
            line.push_back(' ');  // one line per message, whatever the text holds
        } else if (byte < 0x20 || byte == 0x7f) {
            line += "\\x";
            line.push_back(kHex[byte >> 4]);
            line.push_back(kHex[byte & 0xf]);
        } else if (byte == 0xc2 && i + 1 < message.size() &&
                   static_cast<unsigned char>(message[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(message[i + 1]) <= 0x9f) {
            // The C1 controls (U+0080 to U+009F), among them the one-character escape introducer.
            const auto code = static_cast<unsigned char>(message[++i]);
            line += "\\u00";
            line.push_back(kHex[code >> 4]);
            line.push_back(kHex[code & 0xf]);
        } else {
            line.push_back(static_cast<char>(byte));
        }
    }
    return line;
}

namespace Log {
LogSink SetSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    // Calling an empty std::function throws, so an empty sink selects stderr instead.
    Sink() = sink ? std::move(sink) : LogSink(StderrSink);
    return previous;
}

void Write(LogLevel level, std::string_view message) {
    Sink()(level, EscapeForLog(message));
}
}  // namespace Log

LogCapture::LogCapture() {
    // The sink keeps this object's address, which is valid only until the destructor swaps it out.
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
