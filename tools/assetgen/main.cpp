// pendlow_assetgen: makes the game's interface sprites, gift-box frames, effect textures and
// sounds. The same command always writes the same bytes, so the committed resources can be
// checked against it.
//
//   pendlow_assetgen --out resources      write every asset below resources/
//   pendlow_assetgen --check resources    exit 1, listing the differences, if any asset drifted
//   pendlow_assetgen --sheet sheet.png    one picture of every sprite, for looking them over
//   pendlow_assetgen --web-out web/icons  the installed browser game's icons (--web-check compares)
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "assetgen/ContactSheet.h"
#include "assetgen/Families.h"

namespace {

int Usage(std::ostream& out, int code) {
    out << "usage: pendlow_assetgen --out <resources dir> | --check <resources dir> | --sheet <file.png>\n"
           "       pendlow_assetgen --web-out <icons dir> | --web-check <icons dir>\n"
           "  --out    writes every generated asset below the folder\n"
           "  --check  compares the folder with freshly generated assets; exit 1 listing differences\n"
           "  --sheet  writes a contact sheet of every sprite\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) return Usage(std::cout, 0);
    if (argc != 3) return Usage(std::cerr, 2);
    std::string mode = argv[1], target = argv[2];
    const bool web = mode == "--web-out" || mode == "--web-check";
    if (mode != "--out" && mode != "--check" && mode != "--sheet" && !web) return Usage(std::cerr, 2);
    if (web) mode = mode == "--web-out" ? "--out" : "--check";

    try {
        // Set up: make everything in memory.
        assetgen::AssetSet assets;
        if (web) {
            assetgen::MakeWebIcons(assets);
        } else {
            assets = assetgen::MakeAll();
        }

        if (mode == "--out") {
            if (!assets.WriteTo(target)) return 1;
            std::cout << "pendlow_assetgen: wrote " << assets.Files().size() << " files below " << target << "\n";
            return 0;
        }
        if (mode == "--sheet") {
            auto png = assetgen::ContactSheet(assets);
            std::ofstream(target, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            return 0;
        }
        auto differences = assets.Differences(target);
        for (const auto& d : differences) std::cout << d << "\n";
        if (!differences.empty()) {
            std::cout << "pendlow_assetgen: " << differences.size() << " difference(s); run "
                      << "pendlow_assetgen --out " << target << " and commit the result\n";
            return 1;
        }
        std::cout << "pendlow_assetgen: " << assets.Files().size() << " files match\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pendlow_assetgen: " << e.what() << "\n";
        return 1;
    }
}
