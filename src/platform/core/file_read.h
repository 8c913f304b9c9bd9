#pragma once
// The one way the program reads a whole file. A file that is missing, is a folder, cannot be
// read or is larger than the cap for its kind gives one logged error and no result; nothing
// is thrown. The cap is checked while reading, so a device that never ends (/dev/zero) is
// refused after `maxBytes` bytes instead of filling the memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Size caps for the kinds of file the program reads.
namespace FileCap {
inline constexpr size_t kConfig = 4u << 20;       // remote values, catalogue, texts
inline constexpr size_t kSaveImport = 64u << 20;  // a "state import" file
inline constexpr size_t kFont = 32u << 20;
inline constexpr size_t kAsset = 128u << 20;  // images, sounds, meshes
}  // namespace FileCap

// Why a read failed, as a short phrase for a log line ("it is a folder").
struct FileReadError {
    std::string reason;
};

// Reads `path` whole. On failure returns nothing and, when `error` is given, the reason;
// nothing is logged.
std::optional<std::string> TryReadFile(const std::filesystem::path& path, size_t maxBytes,
                                       FileReadError* error = nullptr);

// Reads `path` whole; on failure logs "<what> <path> cannot be read: <reason>" as an error
// and returns nothing.
std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes,
                                    std::string_view what);

}  // namespace platform
