#include "app/core/ResourceDirs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/Resources.h"

#ifndef TESSERA_BUILD_DIR
#define TESSERA_BUILD_DIR ""
#endif
#ifndef TESSERA_BUILD_RESOURCES
#define TESSERA_BUILD_RESOURCES ""
#endif

namespace tessera {

namespace fs = std::filesystem;

namespace {
// The level tables are what every run reads first; a folder without them is not the game's.
bool HoldsResources(const std::string& dir) {
    std::error_code ec;
    return fs::is_directory(fs::path(dir) / "LevelTab", ec);
}

bool Inside(const fs::path& file, const fs::path& dir) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path d = fs::weakly_canonical(dir, ec);
    if (ec || d.empty()) return false;
    auto [de, fe] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return de == d.end();
}
}  // namespace

ResourceSearch FindResources(const std::string& exe, const char* xdgDataDirs, const std::string& buildDir,
                             const std::string& buildResources, const std::vector<std::string>& given) {
    std::vector<std::string> places;
    auto add = [&](const fs::path& p) {
        std::string s = p.lexically_normal().string();
        if (!s.empty() && std::find(places.begin(), places.end(), s) == places.end()) places.push_back(s);
    };
    const bool fromBuildTree = !buildDir.empty() && !exe.empty() && Inside(exe, buildDir);
    if (!exe.empty()) add(fs::path(exe).parent_path() / ".." / "share" / "tessera" / "Resources");
    if (fromBuildTree && !buildResources.empty()) add(buildResources);
    std::string dirs = xdgDataDirs && *xdgDataDirs ? xdgDataDirs : "/usr/local/share:/usr/share";
    for (size_t start = 0; start <= dirs.size();) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos) colon = dirs.size();
        std::string d = dirs.substr(start, colon - start);
        // Relative entries are not allowed in the list; they would depend on the working folder.
        if (!d.empty() && d[0] == '/') add(fs::path(d) / "tessera" / "Resources");
        start = colon + 1;
    }
    if (!buildResources.empty()) add(buildResources);
    // The last folder given is searched first, so it is the one that stands for the whole set.
    for (auto it = given.rbegin(); it != given.rend(); ++it) add(*it);

    ResourceSearch r;
    r.searched = places;
    for (const auto& p : places)
        if (HoldsResources(p)) {
            r.found = p;
            break;
        }
    return r;
}

std::string LocateResources(const std::vector<std::string>& given, const char* argv0) {
    std::error_code ec;
    std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) {
        std::string a = argv0 ? argv0 : "";
        // A bare name was found through PATH; its folder is unknown, so only the other places count.
        exe = a.find('/') == std::string::npos ? "" : fs::absolute(a, ec).string();
    }
    ResourceSearch r =
        FindResources(exe, std::getenv("XDG_DATA_DIRS"), TESSERA_BUILD_DIR, TESSERA_BUILD_RESOURCES, given);
    if (!r.found.empty()) {
        Resources::SetBaseDir(r.found);
        return "";
    }
    // A build that compiled its own folder into the engine (a packed file system of a web build) keeps it.
    if (HoldsResources(Resources::BaseDir())) return "";
    r.searched.push_back(Resources::BaseDir());
    return MissingResourcesMessage(r);
}

std::string MissingResourcesMessage(const ResourceSearch& r) {
    std::string list;
    for (const auto& p : r.searched) list += (list.empty() ? "" : ", ") + p;
    return "cannot find the game's resources (a folder with LevelTab); looked in " + list +
           "; give the folder with --resources DIR";
}

}  // namespace tessera
