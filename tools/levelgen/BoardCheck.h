// Builds level texts with the game's own board, so the checker reports what the game itself would run into.
#pragma once

#include <filesystem>
#include <string>

#include "LevelCheck.h"

namespace levelgen {

// Copies each level into a staging folder under its catalogue name (the first one of its theme when it has none)
// and builds it there, in front of the shipped resources.
class BoardCheck {
public:
    explicit BoardCheck(std::filesystem::path staging);
    ~BoardCheck();
    BoardCheck(const BoardCheck&) = delete;
    BoardCheck& operator=(const BoardCheck&) = delete;

    BoardFindings Build(int theme, const std::string& name, const std::string& levelText, const std::string& shapeText);

private:
    std::filesystem::path staging_;
};

// The board's error text cut into its messages; repeats of one message are folded into one with a count.
std::vector<std::string> SplitBoardMessages(const std::string& errorText);

}  // namespace levelgen
