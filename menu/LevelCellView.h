#pragma once
// A cell of a cube wall: sits on an "L" + n + " Camera" object and answers the wall's messages by building a small
// model of the level's shapes in front of its camera ("CreateLevel" for the screen's theme, "CreateLevelRandom"
// for theme 0, "RemoveCube" to clear it). Optionally keeps its camera's view on a box of the main camera's world.

#include <string_view>

#include "platform/Object.h"

namespace tessera {

class LevelCellView : public Cloneable<LevelCellView, Behaviour> {
public:
    static constexpr const char* kCubeTemplate = "Level/Cube_Box";
    static constexpr const char* kLabelTemplate = "Level/CellLabel";

    // Where the model stands, in world space, and how large its longest side is drawn.
    Vec3 ModelCenter{};
    float ModelSize = 3;
    // When set, the camera's view rectangle follows this box (world x, y) as the main camera sees it.
    bool FitToMainView = false;
    Vec2 ViewCenter{};
    Vec2 ViewHalfSize{1, 1};

    Ref<GameObject> Model;
    int ShownTheme = -1;
    int ShownLevel = -1;  // -1: empty cell

    void LateUpdate() override;
    bool HandleMessage(std::string_view name, const MessageArg& arg) override;

    // Builds the model of a level; a negative level leaves the cell empty.
    void ShowLevel(int theme, int level);
    void RemoveCube();
    int TileCount() const;

    void FitView();

private:
    void OnCreateLevelMsg(const MessageArg& arg);
    void OnCreateLevelRandomMsg(const MessageArg& arg);
    void OnRemoveCubeMsg(const MessageArg& arg);
};

}  // namespace tessera
