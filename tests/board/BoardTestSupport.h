#pragma once
// A fresh engine with one board scene, level fixtures from folders put in front of the resources, and helpers to
// build levels with chosen faces.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/MakeCube.h"
#include "board/TableName.h"

namespace tessera {

// Plants board states that play would take long to reach; tests read the board through its own view.
struct BoardTestAccess {
    static BoardGrid& Grid(MakeCube& b) { return b.grid; }
    static std::array<int, 500>& DealtFaces(MakeCube& b) { return b.TabDefBuf; }
    static void SetShapeTexts(MakeCube& b, std::vector<std::string> texts) { b.ShapeBuffersTemps = std::move(texts); }
    static void SetRecordsRead(MakeCube& b, int n) { b.RecordsRead = n; }
    static void SetBusy(MakeCube& b, float seconds) { b.BusyTime.Set(seconds); }
    static void SetHintShowTime(MakeCube& b, float seconds) { b.ShowHintTime = seconds; }
};

}  // namespace tessera

namespace tessera::test {

std::string BoardFixtureDir(const std::string& name);  // tests/fixtures/board/<name>

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a fixture folder (or any folder) in front of the resources.
    void UseFixture(const std::string& name);
    // Writes level and shape texts for theme 0 under a temporary folder used as an overlay.
    void WriteLevel(int level, const std::string& levelText, const std::string& shapeText);
    // Builds level rel of theme 0 with faces given per tile index from 1 ('0' = removed), through restore mode.
    void BuildWithFaces(int rel, const std::string& faces);
    void Frames(int n) { Run(float(n) / 60.0f); }
    void Run(float seconds);
    void Touch(const std::string& name);
    std::string NameOf(int tileIdx) const;
    std::string NameAtCell(int x, int y, int z) const;
    std::string FacePathAt(int tileIdx, int slot) const;

    MakeCube* board = nullptr;
    std::string tempDir;
};

}  // namespace tessera::test
