#pragma once
// Scales a canvas so that a layout made for a reference screen fits inside the real one, whatever its shape.

#include "platform/Device.h"
#include "platform/Object.h"
#include "platform/Ui.h"

namespace tessera {

class CanvasFit : public Cloneable<CanvasFit, Behaviour> {
public:
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    // The layout fits the screen above a showing banner instead of the whole screen.
    bool reserveBanner = false;

    static float FitScale(float w, float h, float refW, float refH) {
        float sx = w / refW, sy = h / refH;
        return sx < sy ? sx : sy;
    }
    void Apply() {
        if (auto* canvas = gameObject()->GetComponent<Canvas>()) {
            canvas->reserveBanner = reserveBanner;
            float free = float(Device::screenHeight()) - canvas->BottomInset();
            canvas->scaleFactor =
                FitScale(float(Device::screenWidth()), free > 1 ? free : 1.0f, referenceWidth, referenceHeight);
        }
    }
    void Awake() override { Apply(); }
    // The window may change size while the scene is open.
    void Update() override { Apply(); }
};

}  // namespace tessera
