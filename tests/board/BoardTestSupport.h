#pragma once
// A fresh engine with one board scene, level fixtures from folders put in front of the resources, and helpers to
// build levels with chosen faces.

#include <gtest/gtest.h>

#include <string>

#include "board/MakeCube.h"
#include "board/TableName.h"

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
