/*
 * Checks where nested UI rectangles land on screen once their parents are scaled, and that pointer
 * hits agree with it. The fixture nests a 10-unit child, set 20 units right of the middle, in a
 * 100-unit panel on a canvas with factor 2, so expected pixels are units times 2. One test
 * compares rectangles as scales are added; the other sends presses through engine frames to a
 * button on the child.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

using namespace tessera;

namespace {

// Sets no anchors, so pos counts from the default ones, the middle of the parent.
RectTransform* Box(GameObject* g, Vec2 pos, Vec2 size) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

class UiRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Device::SetScreenSize(1080, 1920);
        canvasObj = GameObject::Create("Canvas");
        auto* rt = canvasObj->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        canvasObj->AddComponent<Canvas>()->scaleFactor = 2;
        panel = GameObject::Create("Panel", &canvasObj->transform());
        Box(panel, {0, 0}, {100, 100});
        child = GameObject::Create("Child", &panel->transform());
        Box(child, {20, 0}, {10, 10});
    }
    GameObject* canvasObj = nullptr;
    GameObject* panel = nullptr;
    GameObject* child = nullptr;
};

void ExpectRect(const Rect& r, Rect want) {
    EXPECT_FLOAT_EQ(r.x, want.x);
    EXPECT_FLOAT_EQ(r.y, want.y);
    EXPECT_FLOAT_EQ(r.width, want.width);
    EXPECT_FLOAT_EQ(r.height, want.height);
}

TEST_F(UiRectTest, ChildrenFollowTheirParentsScaleAboutItsPivot) {
    // Canvas of 540 x 960 units; the panel is centred there.
    ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), {2 * 285, 2 * 475, 20, 20});
    panel->transform().SetLocalScale({1.5f, 1.5f, 1});
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), {2 * 195, 2 * 405, 300, 300});
    // The offset grows to 20 * 1.5 = 30, putting the child's middle at 300; its size grows to 15,
    // so its left edge is 300 - 7.5 = 292.5.
    ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), {2 * 292.5f, 2 * 472.5f, 30, 30});
    child->transform().SetLocalScale({2, 2, 1});
    ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), {2 * 285, 2 * 465, 60, 60});
}

TEST_F(UiRectTest, ButtonInsideAScaledPanelIsHitWhereItIsDrawn) {
    panel->transform().SetLocalScale({1.5f, 1.5f, 1});
    int clicks = 0;
    child->AddComponent<UiButton>()->AddListener([&] { ++clicks; });
    // Inside the scaled child but outside where it would stand unscaled (x 570..590 on screen).
    for (float x : {600.0f, 612.0f}) {
        Input::PointerDown(x, 960);
        // Press and release get a frame each, so every pass makes one click.
        Engine::Get().Frame(1.0f / 60);
        Input::PointerUp(x, 960);
        Engine::Get().Frame(1.0f / 60);
    }
    EXPECT_EQ(clicks, 2);
}

}  // namespace
