/*
 * Checks reading a file under a byte cap: TryReadFile for the bytes it returns, ReadFile for an
 * empty result with its log entry. Each test works in its own temp folder, created before it runs
 * and removed afterwards.
 */
#include "platform/core/file_read.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"

namespace platform {
namespace {

class FileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("skrivo_file_read_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that broke off before TearDown can leave this folder behind, so old contents go
        // first.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        auto path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path m_folder;
};

TEST_F(FileReadTest, ReadsTheWholeFileUpToTheCap) {
    std::string bytes(200000, 'x');
    // A NUL inside the data would cut the result short if the bytes ever passed through a C
    // string.
    bytes[5] = '\0';
    auto path = Write("a.bin", bytes);
    // The cap equals the file size here, so the limit is inclusive.
    EXPECT_EQ(TryReadFile(path, bytes.size()), bytes);
    EXPECT_EQ(TryReadFile(Write("empty", ""), 10), std::string());
}

TEST_F(FileReadTest, FailuresAreOneLoggedErrorAndNoResult) {
    struct Case {
        std::filesystem::path path;
        size_t cap;
        const char* reason;
    };
    // 101 bytes against 100 is the smallest overrun. /dev/zero never ends, so reading has to stop
    // at the cap; 1u << 20 is 1048576 bytes, reported as 1 MiB.
    const Case cases[] = {
        {m_folder, 100, "it is a folder"},
        {m_folder / "missing.json", 100, "No such file or directory"},
        {Write("big.json", std::string(101, 'x')), 100, "it is larger than 100 bytes"},
        {"/dev/zero", 1u << 20, "it is larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        LogCapture log;
        EXPECT_FALSE(ReadFile(c.path, c.cap, "Remote config file").has_value());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].line.find("Remote config file " + c.path.string() + " cannot be read: "),
                  std::string::npos);
        EXPECT_NE(log.Entries()[0].line.find(c.reason), std::string::npos) << log.Entries()[0].line;
    }
}

}  // namespace
}  // namespace platform
