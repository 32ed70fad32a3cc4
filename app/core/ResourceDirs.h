#pragma once
// Where the game's resource folder is: beside the installed binary, in the system's data folders, in the build tree.

#include <string>
#include <vector>

namespace tessera {

struct ResourceSearch {
    std::string found;                  // "" when no place holds the resources
    std::vector<std::string> searched;  // every place looked at, in order
};

// exe: path of the running binary; xdgDataDirs: the value of $XDG_DATA_DIRS (nullptr when unset); buildDir and
// buildResources: the build tree and its resource folder ("" when there is none); given: the --resources folders.
// Order: <exe>/../share/tessera/Resources, each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) with
// /tessera/Resources, the build tree, then the --resources folders. A binary that still lives in its build tree
// takes the build tree's folder before the system's, so a developer never plays an installed copy's levels.
ResourceSearch FindResources(const std::string& exe, const char* xdgDataDirs, const std::string& buildDir,
                             const std::string& buildResources, const std::vector<std::string>& given);

// The one line for a search that found nothing.
std::string MissingResourcesMessage(const ResourceSearch& r);

// Finds the resources for this process and makes them the built-in folder; returns "" or a one-line error naming
// the places searched.
std::string LocateResources(const std::vector<std::string>& given, const char* argv0);

}  // namespace tessera
