#pragma once
// Tells the player on screen, once, that the game cannot be saved (the settings file is read-only, full or locked),
// as the log does: again only after saving has worked in between. It lives across scenes, over their canvases, for
// a few seconds each time; taps pass through it. Laid out for a 1080 x 1920 screen and scaled to fit the real one.

#include "platform/Object.h"

namespace tessera {

class UiText;

class SaveNotice : public Cloneable<SaveNotice, Behaviour> {
public:
    static constexpr float kShowSeconds = 6;
    // The notice of the running engine, made on the first call.
    static SaveNotice* Attach();

    Ref<GameObject> Panel;
    Ref<UiText> Title;
    Ref<UiText> Body;
    bool Showing() const;

    void Awake() override;
    void Update() override;

private:
    void Fit();
    bool told_ = false;  // since saving last worked
    float left_ = 0;     // seconds the notice still shows
};

}  // namespace tessera
