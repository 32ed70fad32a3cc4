/*
 * Checks where FindResources looks for the game's Resources folder and in which order, using real
 * folders under the temporary directory. The candidates come from the binary's path, a list of
 * data folders, a build tree and the folders given by the user; found is the first that holds
 * LevelTab, and searched names the places tried. Tree makes these folders and deletes them when it
 * goes out of scope, so it must outlive the searches that depend on them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/ResourceDirs.h"

namespace fs = std::filesystem;
using namespace tessera;

namespace {

// A throwaway tree with an installed prefix, two system data folders, a build tree and a mod folder; each
// "Resources" folder that should count holds LevelTab.
struct Tree {
    fs::path root = fs::temp_directory_path() / "tessera-resource-dirs-test";
    Tree() {
        // Folders left by a run that ended early could change which place is found first, so the
        // tree starts empty.
        fs::remove_all(root);
        for (const char* d : {"prefix/bin", "prefix/share/tessera/Resources/LevelTab",
                              "sys1/tessera/Resources/LevelTab", "sys2/tessera/Resources/LevelTab", "build/release",
                              "src/assets/Resources/LevelTab", "mods/LevelTab", "empty/tessera/Resources", "lone"})
            fs::create_directories(root / d);
    }
    ~Tree() { fs::remove_all(root); }
    // Paths are normalised because the tests compare them as strings with found and searched.
    std::string operator()(const std::string& rel) const { return (root / rel).lexically_normal().string(); }
};

}  // namespace

TEST(ResourceDirs, SearchOrderFromInstalledBuildAndLoneBinaries) {
    Tree t;
    // The first folder exists but holds no LevelTab, so the search must pass over it and settle on
    // sys1 before sys2.
    std::string xdg = t("empty") + ":" + t("sys1") + ":relative/ignored:" + t("sys2");
    std::string build = t("build/release"), buildRes = t("src/assets/Resources");
    struct Case {
        const char* what;
        std::string exe;
        std::string xdg;
        std::vector<std::string> given;
        std::string found;
    };
    // The first case also gives a mod folder, which must not displace the installed one.
    const Case cases[] = {
        {"installed: beside the binary first",
         t("prefix/bin/tessera"),
         xdg,
         {t("mods")},
         t("prefix/share/tessera/Resources")},
        {"lone binary: the first data folder that holds them", t("lone/tessera"), xdg, {}, t("sys1/tessera/Resources")},
        {"build tree binary: the checkout before the system", t("build/release/tessera"), xdg, {}, buildRes},
        {"no data folder holds them: the build tree", t("lone/tessera"), t("empty"), {}, buildRes},
    };
    for (const Case& c : cases) {
        ResourceSearch r = FindResources(c.exe, c.xdg.c_str(), build, buildRes, c.given);
        EXPECT_EQ(r.found, c.found) << c.what;
    }

    // Without a build tree, the --resources folder stands in; the last given is searched first.
    ResourceSearch mods =
        FindResources(t("lone/tessera"), t("empty").c_str(), "", "", {t("empty/tessera/Resources"), t("mods")});
    EXPECT_EQ(mods.found, t("mods"));

    // Nothing anywhere: every place is named, in order, the relative entry left out.
    ResourceSearch none = FindResources(t("lone/tessera"), (t("empty") + ":relative").c_str(), "", "", {});
    EXPECT_EQ(none.found, "");
    // lone/tessera leads to share/tessera/Resources because the share folder is sought beside the
    // binary's own folder, just as prefix/bin leads to prefix/share.
    EXPECT_EQ(none.searched, (std::vector<std::string>{t("share/tessera/Resources"), t("empty/tessera/Resources")}));
    std::string line = MissingResourcesMessage(none);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    for (const auto& p : none.searched) EXPECT_NE(line.find(p), std::string::npos) << line;
    EXPECT_NE(line.find("--resources"), std::string::npos);
}

TEST(ResourceDirs, UnsetOrEmptyDataDirsMeanTheStandardOnes) {
    // The cast gives both elements the type const char*; a bare nullptr would leave the list
    // without a common type.
    for (const char* xdg : {static_cast<const char*>(nullptr), ""}) {
        ResourceSearch r = FindResources("/nowhere/bin/tessera", xdg, "", "", {});
        EXPECT_EQ(r.searched,
                  (std::vector<std::string>{"/nowhere/share/tessera/Resources", "/usr/local/share/tessera/Resources",
                                            "/usr/share/tessera/Resources"}));
    }
}
