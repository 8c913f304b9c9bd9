#pragma once
// The pictures of a simulated run: an offscreen frame of the game at each flow state entered
// and each panel shown, saved in order as DIR/0007-SubLevelStartState.png.
//
//   Storyboard board(dir);
//   if (!board.Available(why)) ...;
//   board.Take(world, "SubLevelStartState");

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class World;
}  // namespace platform

namespace skrivo {

class Storyboard {
public:
    // Pixels of each picture: a phone's portrait at a quarter of 1080x1920.
    static constexpr int Width = 270;
    static constexpr int Height = 480;

    explicit Storyboard(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // False, with `why`, where this build or machine cannot draw offscreen.
    bool Available(std::string& why);
    // Draws the world's last frame; false (and nothing saved) when it cannot.
    bool Take(platform::World& world, std::string_view name);
    const std::vector<std::filesystem::path>& Pictures() const { return m_pictures; }

private:
    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_pictures;
};

}  // namespace skrivo
