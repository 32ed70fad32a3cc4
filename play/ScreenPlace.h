#pragma once
// Screen-pixel placement of canvas objects (origin bottom left), whatever the canvas scale.

#include "platform/Object.h"

namespace tessera {

// The pivot of the object's canvas rectangle in screen pixels; its world position when it has no rectangle.
Vec3 ScreenPositionOf(const GameObject* g);
// Moves the object so that its pivot lands on the screen position.
void PlaceOnScreen(GameObject* g, Vec2 screen);
// Gives the object's rectangle this size in screen pixels.
void SetScreenSize(GameObject* g, Vec2 size);
// Canvas units to screen pixels for the object's canvas (1 outside a canvas).
float CanvasScaleOf(const GameObject* g);

}  // namespace tessera
