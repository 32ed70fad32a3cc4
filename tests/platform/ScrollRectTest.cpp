/*
 * Drags a wide content rect to the right under three movement types and checks its screen position
 * while the pointer is held and after release. Each case rebuilds the canvas, view and content
 * after an engine reset, then feeds pointer input frame by frame.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Ui.h"

using namespace tessera;

namespace {

// A 400-wide view at the screen's left edge holding 1000-wide content, dragged 300 pixels to the right.
TEST(ScrollRectMovement, EndsHoldAsTheMovementTypeSays) {
    struct Case {
        ScrollRect::MovementType type;
        // Both values are the content's left edge in screen pixels. Dragging right opens a gap at
        // the left: elastic follows the pointer and returns on release, clamped stays at 0.
        float whileHeld, afterRelease;
    } cases[] = {{ScrollRect::MovementType::Unrestricted, 300, 300},
                 {ScrollRect::MovementType::Elastic, 300, 0},
                 {ScrollRect::MovementType::Clamped, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        Engine::Reset();
        Device::SetScreenSize(800, 600);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>()->scaleFactor = 2;  // drag pixels are half as many content units
        auto* crt = canvas->AddComponent<RectTransform>();
        crt->anchorMin = {0, 0};
        crt->anchorMax = {1, 1};
        crt->sizeDelta = {0, 0};
        GameObject* view = GameObject::Create("View", &canvas->transform());
        auto* vrt = view->AddComponent<RectTransform>();
        vrt->anchorMin = vrt->anchorMax = vrt->pivot = {0, 0};
        // At scale 2 this is 400 pixels wide, and the content's 500 units are 1000; the 300-pixel
        // drag is 150 units.
        vrt->sizeDelta = {200, 100};
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->movementType = c.type;
        GameObject* content = GameObject::Create("Content", &view->transform());
        auto* rt = content->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {500, 100};
        scroll->content = content;

        // The pointer rests at the start for one frame, so that press, move and release each fall
        // in a frame of their own.
        Input::PointerMove(100, 100);
        Engine::Get().Frame(1.0f / 60);
        Input::PointerDown(100, 100);
        Engine::Get().Frame(1.0f / 60);
        Input::PointerMove(400, 100);
        Engine::Get().Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(rt->ScreenRect().x, c.whileHeld);
        Input::PointerUp(400, 100);
        Engine::Get().Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(rt->ScreenRect().x, c.afterRelease);
    }
    Device::SetScreenSize(1080, 1920);
}

}  // namespace
