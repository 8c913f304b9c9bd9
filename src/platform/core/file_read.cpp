/*
 * Reads a whole file into a string under a size cap and turns each failure into a short reason.
 * TryReadFile rules out folders, opens the file in binary mode and copies it block by block.
 * ReadFile wraps it and logs the reason it hands back, so callers that want no log line use
 * TryReadFile directly.
 */
#include "platform/core/file_read.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/log.h"

namespace platform {

namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return Format("{0} MiB", bytes >> 20);
    return Format("{0} bytes", bytes);
}
}  // namespace

std::optional<std::string> TryReadFile(const std::filesystem::path& path, size_t maxBytes,
                                       FileReadError* error) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (error) error->reason = std::move(reason);
        return std::nullopt;
    };
    std::error_code code;
    auto status = std::filesystem::status(path, code);
    if (code) return fail(code.message());
    if (std::filesystem::is_directory(status)) return fail("it is a folder");

    // Closes the file on every return below; the deleter is not run for a null pointer, so fclose
    // never sees one.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail(std::strerror(errno));

    std::string bytes;
    // The size known up front only refuses early and saves reallocations; the loop below enforces
    // the cap again.
    if (std::filesystem::is_regular_file(status)) {
        auto size = std::filesystem::file_size(path, code);
        if (!code && size > maxBytes) return fail(Format("it is larger than {0}", SizeText(maxBytes)));
        if (!code) bytes.reserve(static_cast<size_t>(size));
    }
    char buffer[64 * 1024];
    while (true) {
        size_t got = std::fread(buffer, 1, sizeof(buffer), file.get());
        // The stored size never passes maxBytes, so the subtraction cannot wrap. With a cap of
        // 100000, a first block of 65536 leaves 34464, and a second full block is refused.
        if (got > maxBytes - bytes.size()) return fail(Format("it is larger than {0}", SizeText(maxBytes)));
        bytes.append(buffer, got);
        if (got < sizeof(buffer)) break;
    }
    // A short block ends the loop both at end of file and on an error; only ferror tells them
    // apart.
    if (std::ferror(file.get())) return fail(std::strerror(errno));
    return bytes;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes,
                                    std::string_view what) {
    FileReadError error;
    auto bytes = TryReadFile(path, maxBytes, &error);
    if (!bytes) Log::Error("{0} {1} cannot be read: {2}", what, path.string(), error.reason);
    return bytes;
}

}  // namespace platform
