#pragma once
// The engine log: information, warning and error, one line per message, to a sink that
// tests replace. Messages are formatted with "{0}" placeholders (see format.h).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/format.h"

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view line)>;

// The message as one safe line: line breaks become blanks, and other control characters
// (terminal escapes among them) are written as "\x1b" or "\u009b", so that text echoed from
// files or remote values cannot drive the terminal. Every log line goes through it.
std::string EscapeForLog(std::string_view message);

namespace Log {
// Replaces the sink and returns the previous one. The default sink writes to stderr.
LogSink SetSink(LogSink sink);
void Write(LogLevel level, std::string_view message);

template <typename... Args>
void Info(std::string_view pattern, const Args&... args) { Write(LogLevel::Info, Format(pattern, args...)); }
template <typename... Args>
void Warning(std::string_view pattern, const Args&... args) { Write(LogLevel::Warning, Format(pattern, args...)); }
template <typename... Args>
void Error(std::string_view pattern, const Args&... args) { Write(LogLevel::Error, Format(pattern, args...)); }
}  // namespace Log

// Collects every line written while it lives; the previous sink is restored afterwards.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string line;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Contains(LogLevel level, std::string_view line) const;
    bool ContainsSubstring(LogLevel level, std::string_view part) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    LogSink m_previous;
};

}  // namespace platform
