// levelgen: writes the shipped level texts and checks level folders.
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>

#include "BoardCheck.h"
#include "Catalogue.h"
#include "Generator.h"
#include "LevelCheck.h"

namespace {

void Usage() {
    std::cout << "usage:\n"
                 "  levelgen --out DIR             write all catalogue levels under DIR (assets/Resources)\n"
                 "  levelgen --check [DIR] [--any] [--verbose]\n"
                 "                                 check every level under DIR (default assets/Resources), read\n"
                 "                                 on its own and built by the game's board; exit 1 on any break;\n"
                 "                                 --any: do not require every catalogue entry\n"
                 "  levelgen --motifs              list the motif library with tile counts and jam rates\n"
                 "  levelgen --print T-L           print the texts of level L of theme T (1-based)\n";
}

}  // namespace

// Exit status 2 means the command line was not understood, 1 that a check failed, 0 success. A
// command that lacks its required argument matches no branch and ends at the usage text.
int main(int argc, char** argv) {
    using namespace levelgen;
    if (argc < 2) {
        Usage();
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "--out" && argc >= 3) {
        WriteAllLevels(argv[2], std::cout);
        return 0;
    }
    if (cmd == "--check") {
        std::string dir = "assets/Resources";
        bool any = false, verbose = false;
        // Flags and folder may come in any order; if several folders are given, the last one wins.
        for (int i = 2; i < argc; ++i) {
            if (!std::strcmp(argv[i], "--any"))
                any = true;
            else if (!std::strcmp(argv[i], "--verbose"))
                verbose = true;
            else
                dir = argv[i];
        }
        // The process id in the folder name keeps checks running at the same time apart.
        BoardCheck board(std::filesystem::temp_directory_path() / ("levelgen-check-" + std::to_string(getpid())));
        // The lambda holds board by reference, so board has to outlive the CheckLevelFolder call.
        const BoardRun run = [&board](int theme, const std::string& name, const std::string& levelText,
                                      const std::string& shapeText) {
            return board.Build(theme, name, levelText, shapeText);
        };
        // The result is reduced to 0 or 1 because an exit status keeps only its low eight bits: a
        // returned 256 would read as success.
        return CheckLevelFolder(dir, !any, verbose, std::cout, run) == 0 ? 0 : 1;
    }
    if (cmd == "--motifs") {
        const auto& lib = MotifLibrary();
        // The 40 printed after the failures is fixed text, so it has to agree with the number of
        // plays behind AllVariants.
        for (const auto& v : AllVariants())
            std::cout << lib[static_cast<size_t>(v.motif)].name << " size " << v.size << ": tiles " << v.tiles
                      << " layers " << v.layers << " jammed " << v.failures << "/40\n";
        std::cout << lib.size() << " motifs, " << PlayableVariants().size() << " playable sizes\n";
        return 0;
    }
    if (cmd == "--print" && argc >= 3) {
        int t = 0, l = 0;
        // The order matters: t is checked before it indexes ThemeNames, and l < 1 has to be
        // refused separately because 0 would pass the size comparison. "2-5" becomes PlanLevel(1,
        // 4).
        if (std::sscanf(argv[2], "%d-%d", &t, &l) != 2 || t < 1 || t > 4 || l < 1 ||
            static_cast<size_t>(l) > ThemeNames(t - 1).size()) {
            std::cerr << "bad level " << argv[2] << "\n";
            return 2;
        }
        const Level lv = PlanLevel(t - 1, l - 1);
        std::cout << "== " << lv.name << "_level\n" << LevelText(lv) << "== " << lv.name << "_shape\n" << ShapeText(lv);
        return 0;
    }
    Usage();
    return 2;
}
