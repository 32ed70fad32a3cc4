#pragma once
// What the three cube-wall level screens share: the cell objects "L1 Camera" ... and the messages sent to them,
// the page, the step machine of their frame tick, and the cloned control objects.

#include <string>

#include "platform/Countdown.h"
#include "platform/Object.h"
#include "state/GameState.h"

namespace tessera {

class CubeWallScreen : public Behaviour {
public:
    static constexpr int kMaxCells = 9;
    static constexpr int kRecordArray = WallScreenState::kRecords;

    int CellCount = 1;                     // LCamPosMax
    Ref<GameObject> WallCells[kMaxCells];  // LCamManager: the cells "L1 Camera" ...
    int SelPage = 0;
    int SelThemes = 0;
    Countdown StepCount;
    bool Online = false;  // InternetExistFlag
    // The cloned controls (MenuLeftObj, MenuRightObj, MenuHomeObj).
    Ref<GameObject> LeftArrow;
    Ref<GameObject> RightArrow;
    Ref<GameObject> HomeButton;

    // The screen's state that outlives the scene, and its level count for a theme (0 for a theme it has none for).
    virtual WallScreenState& Wall() = 0;
    virtual int MaxLevelOf(int theme) const = 0;
    // "CreateLevel" or "CreateLevelRandom".
    virtual const char* CellMessage() const = 0;
    virtual void ReadRecord() = 0;
    virtual void ShowNameAndArrow() = 0;

    // Looks up "L" + n + " Camera" for n = 1 .. CellCount.
    void FindCells();
    // Each cell gets its level on the page, or -1 when the theme has no such level.
    void CreateAllCube(int page);
    void RemoveAllCube();
    // One tick of the step machine (1000 -> 1001 -> 1002, 4000 -> 4001, 5000 -> 5001, 9900 -> 9999).
    void RunStepMachine();

    // Removes an earlier clone and clones the template at the position, unrotated.
    static void Replace(Ref<GameObject>& slot, const char* templatePath, Vec3 position);

    static std::string CellName(int n);

protected:
    CubeWallScreen() = default;
    CubeWallScreen(const CubeWallScreen& o);
    // Extra work at step 1000, before the records are read (a diagnostic line).
    virtual void OnStep1000() {}
};

}  // namespace tessera

namespace tessera {

// The one-cell walls (LevelScript, LevelSingleScript): page from the menu's SelPage, pixel rectangles of the cells,
// arrows and menu object placed by fractions of the main camera's view.
class CubeWallPageScreen : public CubeWallScreen {
public:
    Rect CellRects[kMaxCells];  // LCamRect
    Countdown TapWait;
    Countdown BusyTime;

    void ShowNameAndArrow() override;
    // Page left wraps to the last page; page right stops on it.
    void PageLeft();
    void PageRight();

protected:
    CubeWallPageScreen() = default;
    CubeWallPageScreen(const CubeWallPageScreen& o) : CubeWallScreen(o) {}
    // The start shared by both: cellScale shrinks the cells' touch rectangles.
    void StartPageScreen(float cellScale);
    void LowerTimers(float dt);
    void OnStep1000() override;
};

}  // namespace tessera
