#include "play/PlayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "board/MakeCube.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#include "play/ShapeFraming.h"
#include "state/GameState.h"
#include "state/Texts.h"

namespace tessera {

std::string FormatMinSec(float seconds) {
    // A stored or summed time may be anything a float holds; the conversion to whole seconds is checked first.
    const double clean = std::isfinite(seconds) && seconds > 0 ? std::min(double(seconds), 5.9e8) : 0.0;
    long total = long(clean);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, total % 60);
    return buf;
}

// ---- Scene start

void PlayScript::Start() {
    Time::SetTimeScale(1);
    BoardObject = GameObject::Find("Scripts");
    AspectRatio = float(Device::screenWidth()) / float(std::max(1, Device::screenHeight()));
    ChineseTexts = Game().chinese;
    if (!ViewCamera) ViewCamera = Camera::main();

    InitComforts();
    InitFinalDialog();
    InitGuiPanel();
    InitDesMessDialog();
    FitViewToWindow();

    Game().ads.closeBanner = true;

    ThemeNumber = Game().choice.theme;
    LevelNumber = Game().choice.level;
    Log::Line("Play  Start " + std::to_string(LevelNumber));

    NearDistance = 30.6f;
    FarDistance = 153;
    Game().camera.closestDistance = 153;

    ReadRecord(ThemeNumber, LevelNumber);

    Game().boardErrors.clear();
    Game().play.gameOverType = 0;

    IntroTapWait.Set(3);
    StepCount.Set(0.015f);
    RunStep = Step::Begin;
}

void PlayScript::InitFinalDialog() {
    FinalDialogObject = GameObject::Find("FinalPanal");
    if (GameObject* t = GameObject::Find("FinalPanal/TextFinal")) {
        FinalTimeLabel = t->GetComponent<UiText>();
        if (FinalTimeLabel) FinalTimeLabel->text.clear();
    }
    if (FinalDialogObject) FinalDialogObject->SetActive(false);
}

void PlayScript::ShowFinalDialog() {
    if (FinalDialogObject) FinalDialogObject->SetActive(true);
    if (FinalTimeLabel) FinalTimeLabel->text = FinalTimeFormatted;
    if (HudRecord) HudRecord->text = NewBestTime ? Texts::NewBestTime.Get() : "";
}

void PlayScript::CreateExpFinal() {
    Audio::Play(Sound::Celebration);
    const GameObject* tmpl = Resources::LoadPrefab("MyParticles/MyParticlesB");
    if (!tmpl) return;
    Camera* cam = ViewCamera ? ViewCamera.get() : Camera::main();
    Vec3 at{0, 0, kShowAhead};
    Quat facing = Quat::Identity();
    if (cam) {
        // The board is empty now: the camera lifts its eyes to the horizon and the show goes up over it, straight
        // ahead and far enough that its width and height fit the window.
        const Transform& t = cam->transform();
        Vec3 f = t.rotation() * Vec3{0, 0, 1};
        Vec3 flat{f.x, 0, f.z};
        flat = Length(flat) > 1e-4f ? Normalize(flat) : Vec3{0, 0, 1};
        Vec3 pivot = t.parent() ? t.parent()->position() : t.position();
        if (OrbitCameraRig* rig = Rig()) {
            rig->TiltMin = std::max(rig->TiltMin, 0.0f);
            rig->TiltAngle = 0;
            Game().camera.tiltInput = 0;
        }
        float h = float(std::max(1, Device::screenHeight()));
        float aspect = float(Device::screenWidth()) / h;
        float th = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
        float ahead = std::max({kShowAhead, kShowHalfWidth / (th * aspect), kShowTop / (th * (1 - cam->lensShift.y))});
        Vec3 eye = pivot - flat * Game().camera.closestDistance;
        at = eye + flat * ahead;
        facing = Quat::Euler(0, std::atan2(flat.x, flat.z) * kRad2Deg, 0);
    }
    GameObject* show = Instantiate(tmpl, at, facing);
    // The pieces' pushes are laid out facing +z; turn them with the show.
    for (int i = 0; i < show->transform().childCount(); ++i) {
        GameObject* piece = show->transform().GetChild(i)->gameObject();
        if (auto* rb = piece->GetComponent<Rigidbody>()) rb->velocity = facing * rb->velocity;
        if (auto* cf = piece->GetComponent<ConstantForce>()) cf->force = facing * cf->force;
    }
    FinalEffect = show;
}

// ---- Frame tick

void PlayScript::Update() {
    UpdatePause();
    float dt = Time::deltaTime();
    if (dt > 0.5f && PressHeld) {
        // The press is dropped whole: its release neither picks nor ends a drag that would swallow the next tap.
        PressHeld = false;
        DragStarted = false;
    }

    IntroTapWait.Tick(dt);
    TapWait.Tick(dt);
    DragHoldTime.Tick(dt);

    GlideDistance(dt);
    UpdateShowMessage(dt);
    ShowRefusedPicks(dt);

    if (Game().play.lockRequest == 1) SetButtonLockStatus(false);
    if (Game().play.lockRequest == 2) SetButtonLockStatus(true);
    Game().play.lockRequest = 0;

    if (Game().play.gameOverType == 0 && PlayStarted && Game().board.won) {
        Game().play.gameOverType = 1;
        RunStep = Step::Won;
        return;
    }

    ButtonWait.Tick(dt);
    BusyTime.Tick(dt);

    RunMenuFunction();

    StepCount.Tick(dt);
    RunStepMachine(dt);
}

void PlayScript::LateUpdate() {
    FitViewToWindow();
    if (OrbitCameraRig* rig = Rig(); rig && rig->Pivot) {
        Transform& pivot = rig->Pivot->transform();
        Vec3 p = pivot.localPosition();
        p.y = Lerp(p.y, PivotLift, Clamp01(rig->MoveSpeed * Time::deltaTime()));
        pivot.SetLocalPosition(p);
    }
    if (FramedShape >= 0 && ShapeInPlay() >= 0 && ShapeInPlay() != FramedShape) {
        // A new shape: its own distances, and a glide on its way to the old near distance goes to the new one.
        float oldNear = NearDistance;
        OrbitCameraRig* rig = Rig();
        if (FrameCurrentShape(rig ? rig->TiltAngle : 35, rig ? rig->LookAngle : 0) && DistanceGlideTime > 0 &&
            DistanceGoal == oldNear)
            DistanceGoal = NearDistance;
    }
    // The exit waits until the board has taken the save request, so leaving never loses the game, whichever of
    // the two scripts ticks first.
    if (PendingExitScene.empty()) return;
    if (BoardObject && Game().board.runStatus == 100) return;
    Engine::Get().LoadScene(PendingExitScene);
    PendingExitScene.clear();
    ExitLoadAsked = true;
}

void PlayScript::RunMenuFunction() {
    switch (PendingAction) {
        case 4:
            PendingAction = 0;
            if (Game().board.tilesLeftInShape != 0 && Game().play.hintsLeft != 0) {
                if (Game().play.hintsLeft > 0) --Game().play.hintsLeft;
                if (BoardObject) BoardObject->SendMessage("SetHint", 0);
            }
            break;
        case 5: {
            PendingAction = 0;
            float d = Game().camera.closestDistance;
            Log::Line("closestDistance1  " + FloatText(d));
            DistanceGoal = d < 0.75f * FarDistance ? FarDistance : NearDistance;
            DistanceGlideTime = 0.3f;
            break;
        }
        case 90:
            PendingAction = 0;
            ButtonWait.Set(0.5f);
            RecordWinBeforeLeaving();
            Game().board.runStatus = 100;
            Game().ads.reloadBanner = true;
            Game().choice.continueSlot = false;
            PendingExitScene = "LevelChallenge";
            break;
        case 91: {
            PendingAction = 0;
            ButtonWait.Set(0.5f);
            int t = Game().choice.theme;
            Log::Line("Play Again " + std::to_string(t));
            const char* scene = t == 0 ? "MainGame0" : t == 1 ? "MainGame1" : t == 2 ? "MainGame2" : "MainGame3";
            Engine::Get().LoadScene(scene);
            break;
        }
        case 92:
            PendingAction = 0;
            GoToNextLevel();
            break;
        default:
            PendingAction = 0;
            break;
    }
}

void PlayScript::OnPause(bool paused) {
    RecordWinBeforeLeaving();
    // The engine tells the board too, which stores the game; coming back leaves the panel up until the player
    // resumes.
    if (paused) PauseGame();
}

void PlayScript::RecordWinBeforeLeaving() {
    // The board raises its flag half a second after the last pair and the records follow a tick later; leaving
    // in between would lose the win.
    const bool cleared = Game().board.tilesLeft <= 0 && Game().board.tilesDealt > 0;
    if (Game().play.gameOverType == 0 && PlayStarted && (cleared || Game().board.won)) {
        Game().play.gameOverType = 1;
        RunStep = Step::Won;
    }
    if (RunStep == Step::Won) RunStepMachine(0);
}

void PlayScript::StartCameraIntro() {
    Game().camera.turnInput = kIntroTurnInput;
    Game().camera.tiltInput = -1.3f;
    IntroTilt = -1.3f;
}

void PlayScript::RunStepMachine(float dt) {
    switch (RunStep) {
        case Step::Begin:
            if (StepCount.Waiting()) break;
            if (RecordFinalAllCount == 0) ShowMessageStart(0, 0, 5);
            if (Game().choice.continueSlot) {
                int read = ReadProgress();
                StepCount.Set(0.3f);
                LevelNumber = Game().choice.level;
                if (read == 0) {
                    // Nothing could be read (the slot is empty): a new deal, rather than a board built from an
                    // unread marker and saved.
                    Log::Line("Slot " + std::to_string(Game().choice.slot + 1) + " could not be read: a new game");
                    Game().play.hintsLeft = kHintsPerGame;
                    Game().play.reshufflesLeft = kReshufflesPerGame;
                    RecordLastTime = 0;
                    RunStep = Step::DealNew;
                } else {
                    RunStep = Step::RestoreSaved;
                }
            } else {
                RecordLastTime = 0;
                StepCount.Set(-0.3f);
                Game().play.hintsLeft = kHintsPerGame;
                Game().play.reshufflesLeft = kReshufflesPerGame;
                RunStep = Step::DealNew;
            }
            Game().choice.continueSlot = false;
            break;
        case Step::DealNew:
        case Step::RestoreSaved:
            if (StepCount.Waiting()) break;
            ShowUI_OneTime();
            if (BoardObject)
                BoardObject->SendMessage(RunStep == Step::DealNew ? "Start0" : "StartContinue", LevelNumber);
            // The board's error text is not shown in the game; a level that opens with errors is still told.
            if (!Game().boardErrors.empty())
                Log::Error("Level " + std::to_string(ThemeNumber + 1) + "-" + std::to_string(LevelNumber + 1) +
                           " has errors:" + Game().boardErrors);
            // The introduction starts from far enough out that its glide ends framing the shape. The board places its
            // marker on that shape a few frames later: until then the shape's middle stands in for it.
            if (OrbitCameraRig* rig = Rig();
                rig && FrameCurrentShape(-rig->TiltMin, IntroEndYaw(*rig, kIntroTurnSeconds), true))
                Game().camera.closestDistance = IntroStartDistance;
            StartCameraIntro();
            Game().play.gameOverType = 0;
            StepCount.Set(1.0f);
            RunStep = Step::IntroWait;
            break;
        case Step::IntroWait:
            if (StepCount.Waiting()) break;
            if (OrbitCameraRig* rig = Rig();
                rig && FramedShape >= 0 && FrameCurrentShape(-rig->TiltMin, IntroEndYaw(*rig, kIntroTurnSeconds - 1))) {
                // The glide starts from where the camera is: its goal is set so that it ends on the resting
                // distance for the side the turn will end on.
                const float left = std::exp(-2.0f);
                float d = Game().camera.closestDistance;
                NearDistance = std::max((RestDistance - left * d) / (1 - left), 0.5f * RestDistance);
            }
            StepCount.Set(2.5f);
            DistanceGoal = NearDistance;
            DistanceGlideSpeed = 20;
            DistanceGlideTime = 1.0f;
            RunStep = Step::IntroGlide;
            break;
        case Step::IntroGlide:
            IntroTilt += dt * 0.25f * 10;
            if (IntroTilt < 1.7f) Game().camera.tiltInput = IntroTilt;
            if (!StepCount.Waiting()) {
                Game().camera.turnInput = 0;
                StepCount.Set(0.3f);
                RunStep = Step::IntroSettle;
            }
            break;
        case Step::IntroSettle:
            if (StepCount.Waiting()) break;
            BusyTime.Set(0.1f);
            IntroTapWait.Off();
            // The introduction rested on its tilt, its pitch input pressing on the bound; with the input let go the
            // player may look lower, at the sides of covered tiles.
            if (OrbitCameraRig* rig = Rig()) {
                Game().camera.tiltInput = 0;
                rig->TiltMin = std::max(rig->TiltMin, -TiltLowestInPlay);
            }
            PlayStarted = true;
            StepCount.Off();
            RunStep = Step::Playing;
            break;
        case Step::Won:
            Game().play.gameOverType = 1;
            Game().ads.reloadBanner = true;
            WriteRecord(ThemeNumber, LevelNumber, Game().play.runTime);
            StepCount.Set(0.5f);
            RunStep = Step::FinalWait;
            break;
        case Step::FinalWait:
            if (StepCount.Waiting()) break;
            Game().play.gameOverType = 2;
            ShowFinalDialog();
            CreateExpFinal();
            PlayStarted = true;
            StepCount.Off();
            RunStep = Step::FinalPanel;
            break;
        default:
            break;
    }
}

// ---- GUI pass

void PlayScript::OnGui() {
    Gui::SetSkin(skin);
    if (!PlayStarted) {
        StartRunTime = Time::time();
        ShowUI();
        return;
    }
    if (!BusyTime.Waiting() && Game().play.gameOverType == 0 && !GamePaused) {
        CheckCursorKeys();
        HandleKeys();
        PickAtPointer();
        CameraByMouse();
        CameraByTouch();
    }
    ShowUI();
}

// ---- Refused picks

void PlayScript::ShowRefusedPicks(float dt) {
    MakeCube* board = BoardObject ? BoardObject->GetComponent<MakeCube>() : nullptr;
    if (board) {
        for (size_t s = 0; s < ShakeSeen.size() && int(s) < MakeCube::kShakeSlots; ++s) {
            bool on = board->Shaking(int(s));
            if (on && !ShakeSeen[s])
                if (GameObject* tile = board->TileObject(board->ShakingTile(int(s))))
                    if (auto* r = tile->GetComponent<MeshRenderer>()) {
                        RefusedFlash f;
                        f.tile = tile;
                        f.original = r->materials;
                        for (auto& m : r->materials) {
                            if (!m) continue;
                            // Darker and red: told apart from a selection (brightest) and a hint (blue) by
                            // brightness as well as colour.
                            auto red = std::make_shared<Material>(*m);
                            red->color = {m->color.r * 0.95f, m->color.g * 0.42f, m->color.b * 0.38f, m->color.a};
                            red->params.erase("emission");  // the look parameter a selection glows by
                            m = red;
                        }
                        f.shown = r->materials;
                        f.left = RefusedFlashTime;
                        RefusedFlashes.push_back(std::move(f));
                    }
            ShakeSeen[s] = on;
        }
    }
    for (auto& f : RefusedFlashes) {
        f.left -= dt;
        if (f.left > 0) continue;
        if (GameObject* tile = f.tile.get())
            if (auto* r = tile->GetComponent<MeshRenderer>())
                for (size_t i = 0; i < r->materials.size() && i < f.shown.size(); ++i)
                    if (r->materials[i] == f.shown[i]) r->materials[i] = f.original[i];  // unless the board changed it
    }
    RefusedFlashes.erase(
        std::remove_if(RefusedFlashes.begin(), RefusedFlashes.end(), [](const RefusedFlash& f) { return f.left <= 0; }),
        RefusedFlashes.end());
}

// ---- The view: lens, strip limit and distances

OrbitCameraRig* PlayScript::Rig() const {
    const Camera* cam = ViewCamera.get();
    for (const Transform* t = cam ? &cam->transform() : nullptr; t; t = t->parent())
        if (auto* rig = t->gameObject()->GetComponent<OrbitCameraRig>()) return rig;
    return nullptr;
}

void PlayScript::FitViewToWindow() {
    int w = Device::screenWidth(), h = Device::screenHeight();
    if (w == FramedWidth && h == FramedHeight) return;
    bool first = FramedWidth == 0;
    FramedWidth = w;
    FramedHeight = h;
    AspectRatio = float(w) / float(std::max(1, h));
    if (!first) PlaceHudForScreen();
    if (Camera* cam = ViewCamera.get()) {
        Lens lens = LensFor({float(w), float(h), HudEdge.y});
        cam->fieldOfView = lens.fieldOfView;
        cam->lensShift = lens.shift;
    }
    if (FramedShape >= 0)
        if (OrbitCameraRig* rig = Rig()) FrameCurrentShape(rig->TiltAngle, rig->LookAngle);
}

float PlayScript::IntroEndYaw(const OrbitCameraRig& rig, float seconds) const {
    // The introduction's turn input is a step per frame: at the present frame time this is where it stops.
    float dt = std::max(Time::deltaTime(), 1.0f / 240.0f);
    return rig.LookAngle + kIntroTurnInput * rig.TurnSpeed * seconds / dt;
}

bool PlayScript::FrameCurrentShape(float tilt, float yaw, bool estimatePivot) {
    const int shape = ShapeInPlay();
    std::vector<Vec3> corners = ShapeCorners(shape);
    if (corners.empty()) return false;
    Vec3 lo = corners.front(), hi = corners.front();
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    Vec3 middle = (lo + hi) * 0.5f;
    Vec3 pivot = middle;
    OrbitCameraRig* rig = Rig();
    if (rig && rig->Target && !estimatePivot) {
        // The rig follows the board's marker, which may stand below the shape: the pivot is lifted to the shape's
        // middle, so the camera turns about the shape itself.
        Vec3 mark = rig->Target->transform().position();
        PivotLift = middle.y - mark.y;
        pivot = mark + Vec3{0, PivotLift, 0};
    }
    PlayArea area{float(Device::screenWidth()), float(Device::screenHeight()), HudEdge.y};
    Lens lens = LensFor(area);
    const Orbit view{tilt, yaw};
    float nearDist = FramingDistanceAt(corners, pivot, view, lens, area, FillNear);
    float restDist = FramingDistanceAt(corners, pivot, view, lens, area, FillRest);
    // Turned to its widest side the shape must still fit.
    nearDist = std::max(nearDist, FramingDistance(corners, pivot, tilt, lens, area, FillNearWorst));
    restDist = std::max(restDist, nearDist);
    // The introduction's glide (rate 2 per second for one second) leaves e^-2 of its way: starting from here it
    // ends on the resting distance. The far distance is an overview a few times further out.
    const float left = std::exp(-2.0f);
    NearDistance = nearDist;
    RestDistance = restDist;
    IntroStartDistance = std::max((restDist - (1 - left) * nearDist) / left, restDist);
    FarDistance = std::max(FarOverRest * restDist, IntroStartDistance);
    FramedShape = shape;
    Log::Line("Frame shape " + std::to_string(shape) + " near " + FloatText(NearDistance) + " far " +
              FloatText(FarDistance));
    return true;
}

// ---- Camera distance glide

void PlayScript::GlideDistance(float dtime) {
    if (DistanceGlideTime <= 0) return;
    float& d = Game().camera.closestDistance;
    float diff = d - DistanceGoal;
    d += DistanceGlideSpeed * (diff * dtime * -0.1f);
    DistanceGlideTime -= dtime;
}

}  // namespace tessera
