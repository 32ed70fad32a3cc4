#pragma once
// The one-cell cube wall drawn with GUI buttons: home, left and right pictures, a level label with the best time,
// and the cell's cubes hit by a physics ray from the cell's camera.

#include <memory>
#include <string>

#include "menu/CubeWallScreen.h"
#include "platform/Countdown.h"
#include "platform/Gui.h"

namespace tessera {

class Camera;

class LevelSingleScript : public Cloneable<LevelSingleScript, CubeWallPageScreen> {
public:
    static const int MaxLevel[3];
    static constexpr int kRecordLevels = 200;

    Ref<Camera> CellCamera;  // _CamObjPlayer; none: the camera of cell 1
    GuiSkin skin;
    Countdown ButtonWait;
    float w = 0, h = 0;  // screen size when the scene starts
    Rect HomeRect, LeftRect, RightRect;
    Vec2 LabelPos;
    std::shared_ptr<Texture> HomeTexture, LeftTexture, RightTexture;
    std::shared_ptr<Texture> LabelPlateTexture;  // the dark plate behind the level label

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGui() override;

    WallScreenState& Wall() override { return Game().olderScreens.singleWall; }
    int MaxLevelOf(int theme) const override;
    const char* CellMessage() const override { return "CreateLevel"; }
    void ReadRecord() override;

    // Button rectangles (top-left origin) and label position for a screen size.
    void Layout(float width, float height);
    // "Level:n", with " (mm:ss)" once the page's level has a best time of 5 seconds or more.
    std::string LevelLabel() const;
    GuiStyle LabelStyle() const;
    // Where the label's plate lies (GUI pixels, origin top left): the label's text with a margin around it.
    Rect LabelPlate() const;

    void CheckCubeRay();
    void CheckButtons();
};

}  // namespace tessera
