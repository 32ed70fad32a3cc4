#pragma once
// The older level screens in their own scenes, with every class's statics back at program start.

#include "menu/InfiniteScroll.h"
#include "menu/Item.h"
#include "menu/LevelCellView.h"
#include "menu/LevelRandScript.h"
#include "menu/LevelScript.h"
#include "menu/LevelSingleScript.h"
#include "menu/LevelView4FixScript.h"
#include "menu/MainGameScript.h"
#include "menu/OlderScreens.h"
#include "platform/Render.h"
#include "scenes/MenuScenes.h"
#include "scenes/OlderLevelScenes.h"
#include "state/GameState.h"
#include "tests/menu/MenuTestKit.h"

namespace tessera::testing {

class OlderScreenTest : public MenuSceneTest {
protected:
    template <class T>
    static T* Script(const char* object) {
        GameObject* g = GameObject::Find(object);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static LevelCellView* Cell(int n) {
        GameObject* g = GameObject::Find(CubeWallScreen::CellName(n));
        return g ? g->GetComponent<LevelCellView>() : nullptr;
    }
    // Screen point of a world point as the main camera shows it.
    static Vec2 OnScreen(Vec3 world) {
        Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void TouchAt(Vec2 p) {
        Input::TouchDown(0, p.x, p.y);
        Frames(1);
        Input::TouchUp(0, p.x, p.y);
        Frames(1);
    }
    // Runs frames until the wall's cells are filled (step 1002).
    void UntilIdle(const WallStep& step) {
        for (int i = 0; i < 60 && step != WallStep::Idle; ++i) Frames(1);
        ASSERT_EQ(step, WallStep::Idle);
    }
};

}  // namespace tessera::testing
