#pragma once
// A built-in player for test runs: it looks at the board as a player could (the tiles it can see, their faces and
// whether they are free), taps pairs at their screen positions through the engine's input, switches shape when the
// current one is empty, asks for a hint or turns the camera when stuck, and reports how the game ended.

#include <string>

#include "platform/Object.h"

namespace tessera {

class PlayScript;

class AutoPlayer : public Cloneable<AutoPlayer, Behaviour> {
public:
    struct Outcome {
        bool done = false;
        int exitCode = 0;
        std::string line;  // what the run prints
    };
    static Outcome Result;
    static void ResetStatics();

    // Where the player's pointer goes. By default straight into the engine's input; a window backend can send it
    // through the device's own event queue instead, so that its event mapping takes part too.
    struct PointerDevice {
        virtual ~PointerDevice() = default;
        // Where a pointer aimed at p lands, for devices whose positions are coarser than screen pixels.
        virtual Vec2 Landing(Vec2 p) const { return p; }
        virtual void Move(Vec2 p) = 0;
        virtual void Press(Vec2 p) = 0;
        virtual void Release(Vec2 p) = 0;
    };
    static PointerDevice* Pointer;  // null: the engine's input

    // 1-based theme and level, for the report.
    int ThemeShown = 1;
    int LevelShown = 1;
    // Stop after this many pairs, press exit and end once the game is saved; negative: play to the end.
    int StopAfterPairs = -1;
    float TapGap = 0.5f;        // seconds between taps, like a person
    float PressLength = 0.08f;  // seconds a tap is held
    float TimeLimit = 30 * 60;  // game seconds before giving up

    int Pairs = 0;
    int Hints = 0;

    void Start() override;
    void LateUpdate() override;

private:
    struct SeenTile {
        GameObject* obj = nullptr;
        int shape = -1, x = 0, y = 0, z = 0;
        std::string face;  // the picture it shows
        Vec2 screen;
    };
    struct View {
        float yaw = 0, tilt = 0;
    };
    bool Visible(const PlayScript& play, const SeenTile& t, Vec2& screen) const;
    // Whether the tile would be seen, and not hidden behind another, from the camera turned to this view.
    bool VisibleFrom(const PlayScript& play, View v, const GameObject* tile) const;
    bool CurrentView(const PlayScript& play, View& v) const;
    // A view close to the current one from which both tiles can be touched.
    bool FindView(const PlayScript& play, const GameObject* a, const GameObject* b, View& out) const;
    void Tap(Vec2 at);
    void MoveTo(Vec2 at);
    void PressAt(Vec2 at);
    void ReleaseAt(Vec2 at);
    void Finish(int code, const std::string& line);
    bool Decide(PlayScript& play);
    void Drag();
    // A drag through the input path that turns the camera by these angles (clipped to what fits on the screen).
    bool TurnBy(float yaw, float tilt);
    bool PressButton(const char* name, float wait);
    std::string LevelText() const;

    float startTime_ = 0;
    float nextAction_ = 0;
    bool releasePending_ = false;
    float releaseAt_ = 0;
    Vec2 pressPos_;
    int dragFrames_ = -1;
    int dragMoves_ = 0;
    Vec2 dragPos_;
    Vec2 dragStep_;
    int drags_ = 0;
    int hintSeen_ = 0;
    bool exitPressed_ = false;
    int cardsBefore_ = -1;
    Ref<GameObject> secondPick_;
    int stuck_ = 0;
    int turnsForPair_ = 0;
    float releaseWait_ = 0;
    Vec3 lastCamPos_{};
};

}  // namespace tessera
