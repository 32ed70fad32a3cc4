#pragma once
// The one-cell cube wall: arrows, menu and random objects hit by a physics ray from the screen's camera, the cell
// hit by its screen rectangle.

#include "menu/CubeWallScreen.h"

namespace tessera {

class Camera;

class LevelScript : public Cloneable<LevelScript, CubeWallPageScreen> {
public:
    static const int MaxLevel[3];
    static constexpr int kRecordLevels = 200;

    Ref<Camera> ViewCamera;  // none: the main camera
    float RayLength = 200;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGui() override;

    WallScreenState& Wall() override { return Game().olderScreens.oneCellWall; }
    int MaxLevelOf(int theme) const override;
    const char* CellMessage() const override { return "CreateLevel"; }
    void ReadRecord() override;

    void CheckObjectRay();
    void CheckCellRect();
};

}  // namespace tessera
