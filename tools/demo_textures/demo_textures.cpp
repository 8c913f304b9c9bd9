// Writes the demonstration picture's artwork and mask PNGs into a folder:
//   skrivo_demo_textures assets/demo/textures
// Run it again after changing src/app/demo/demo_artwork.cpp and commit the PNGs.

#include <filesystem>
#include <iostream>

#include "app/demo/demo_artwork.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: skrivo_demo_textures OUTPUT_FOLDER\n";
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "skrivo_demo_textures: cannot create " << folder.string() << ": " << error.message()
                  << "\n";
        return 1;
    }
    skrivo::DemoArtwork art = skrivo::MakeDemoArtwork();
    for (auto [texture, name] : {std::pair{art.artwork.get(), skrivo::DemoArtworkFile},
                                 std::pair{art.mask.get(), skrivo::DemoMaskFile}}) {
        auto path = folder / name;
        if (!texture->SavePng(path)) {
            std::cerr << "skrivo_demo_textures: cannot write " << path.string() << "\n";
            return 1;
        }
        std::cout << "wrote " << path.string() << "\n";
    }
    return 0;
}
