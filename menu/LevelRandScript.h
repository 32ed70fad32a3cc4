#pragma once
// The nine-cell cube wall of random levels: pages of nine cells, arrows that wrap both ways, home, and a random
// pick. Controls are world objects hit by boxes around their positions.

#include "menu/CubeWallScreen.h"

namespace tessera {

class LevelRandScript : public Cloneable<LevelRandScript, CubeWallScreen> {
public:
    static const int MaxLevel[1];
    static constexpr int kRecordLevels = 100;

    Vec2 LCamPos[9] = {{-2, 2},    {0, 2},      {2, 2},     {-2, -0.4f}, {0, -0.4f},
                       {2, -0.4f}, {-2, -2.7f}, {0, -2.7f}, {2, -2.7f}};
    float LCamWidth2 = 0.85f;
    float LCamHeight2 = 1;
    float FrameWidth = 1.5f;
    float FrameHeight = 0.75f;
    Ref<GameObject> MenuNameObj;
    Ref<GameObject> MenuRandomObj;

    LevelRandScript() { CellCount = 9; }

    void Awake() override;
    void Start() override;
    void Update() override;

    WallScreenState& Wall() override { return Game().olderScreens.randomWall; }
    int MaxLevelOf(int theme) const override;
    const char* CellMessage() const override { return "CreateLevelRandom"; }
    void ReadRecord() override;
    void ShowNameAndArrow() override;

    // A touch at a screen position (pixels, origin bottom left).
    void CheckTouch(Vec2 screen);
    // The world point is tested against the cells, then the controls.
    void CheckWorldPoint(Vec2 world);
};

}  // namespace tessera
