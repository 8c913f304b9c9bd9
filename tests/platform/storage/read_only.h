#pragma once
// Makes a file or folder read-only for the test's lifetime. Permission bits do not bind the
// superuser, so as root the path is bind-mounted read-only onto itself instead; where
// neither works, Active() is false and the test should skip.

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform::testing {

class ReadOnly {
public:
    explicit ReadOnly(std::filesystem::path path) : m_path(std::move(path)) {
        if (geteuid() != 0) {
            std::error_code code;
            m_previous = std::filesystem::status(m_path, code).permissions();
            std::filesystem::permissions(m_path,
                                         std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove, code);
            m_active = !code;
            m_chmod = m_active;
            return;
        }
        if (mount(m_path.c_str(), m_path.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
        m_mounted = true;
        m_active = mount(nullptr, m_path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnly() { Release(); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    bool Active() const { return m_active; }
    void Release() {
        if (m_mounted) umount2(m_path.c_str(), MNT_DETACH);
        if (m_chmod) {
            std::error_code code;
            std::filesystem::permissions(m_path, m_previous, code);
        }
        m_mounted = m_chmod = m_active = false;
    }

private:
    std::filesystem::path m_path;
    std::filesystem::perms m_previous = std::filesystem::perms::none;
    bool m_active = false;
    bool m_mounted = false;
    bool m_chmod = false;
};

}  // namespace platform::testing
