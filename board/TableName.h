#pragma once
// The level catalogue: one list of level resource names per theme, each closed by an empty entry.

#include <string>
#include <vector>

namespace tessera {

class TableName {
public:
    static const std::vector<std::string> NameLevelbuf0;
    static const std::vector<std::string> NameLevelbuf1;
    static const std::vector<std::string> NameLevelbuf2;
    static const std::vector<std::string> NameLevelbuf3;

    // The list a theme reads: themes 0-2 their own, every other value the last one.
    static const std::vector<std::string>& ListForTheme(int theme);
    // Number of playable levels of a theme (the closing empty entry not counted).
    static int LevelCount(int theme);
};

}  // namespace tessera
