#include "play/PlayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "menu/MenuScript.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "play/BoardLink.h"
#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#include "play/ShapeFraming.h"
#include "startup/StartScript.h"

namespace tessera {

bool PlayScript::LockStatusFlag = false;
int PlayScript::ReqSetLockStatus = 0;
int PlayScript::GameOverType = 0;
float PlayScript::CurrentRunTime = 0;
int PlayScript::EnPairCount = 0;
int PlayScript::ReshuffleCount = 0;
int PlayScript::HintCount = 0;
std::string PlayScript::ErrorMessage;
bool PlayScript::UnablePairFlag = false;

void PlayScript::ResetStatics() {
    LockStatusFlag = false;
    ReqSetLockStatus = 0;
    GameOverType = 0;
    CurrentRunTime = 0;
    EnPairCount = 0;
    ReshuffleCount = 0;
    HintCount = 0;
    ErrorMessage.clear();
    UnablePairFlag = false;
}

std::string FormatMinSec(float seconds) {
    long total = seconds > 0 ? long(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, total % 60);
    return buf;
}

std::string FloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// ---- Scene start

void PlayScript::Start() {
    CubeManager = GameObject::Find("Scripts");
    RateWH = float(Device::screenWidth()) / float(std::max(1, Device::screenHeight()));
    LangZhFlag = StartScript::LangZhFlag;
    if (!_camPlayer) _camPlayer = Camera::main();

    InitFinalDialog();
    InitGuiPanel();
    InitDesMessDialog();
    FitViewToWindow();

    StartScript::BannerViewCloseFlag = true;

    SelThemes0 = MenuScript::SelThemes;
    SelLevel0 = MenuScript::SelLevelB;
    Log::Line("Play  Start " + std::to_string(SelLevel0));

    CamOrgDisNear = 30.6f;
    CamOrgDisFar = 153;
    CameraDistanceKeeper::closestDistance1 = 153;

    ReadRecord(SelThemes0, SelLevel0);

    ErrorMessage.clear();
    GameOverType = 0;

    CheckTouchTime1 = 3;
    StepCount = 0.015f;
    RunStep = 1000;
}

void PlayScript::InitFinalDialog() {
    FinalDialogObject = GameObject::Find("FinalPanal");
    if (GameObject* t = GameObject::Find("FinalPanal/TextFinal")) {
        ObjTextFinal = t->GetComponent<UiText>();
        if (ObjTextFinal) ObjTextFinal->text.clear();
    }
    if (FinalDialogObject) FinalDialogObject->SetActive(false);
}

void PlayScript::ShowFinalDialog() {
    if (FinalDialogObject) FinalDialogObject->SetActive(true);
    if (ObjTextFinal) ObjTextFinal->text = FinalTimeFormatted;
}

void PlayScript::CreateExpFinal() {
    const GameObject* tmpl = Resources::LoadPrefab("MyParticles/MyParticlesB");
    if (!tmpl) return;
    Camera* cam = _camPlayer ? _camPlayer.get() : Camera::main();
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
            OrbitCameraRig::RotYVal = 0;
        }
        float h = float(std::max(1, Device::screenHeight()));
        float aspect = float(Device::screenWidth()) / h;
        float th = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
        float ahead = std::max({kShowAhead, kShowHalfWidth / (th * aspect), kShowTop / (th * (1 - cam->lensShift.y))});
        Vec3 eye = pivot - flat * CameraDistanceKeeper::closestDistance1;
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
    SeledExpFinal = show;
}

// ---- Frame tick

void PlayScript::Update() {
    float dt = Time::deltaTime();
    if (dt > 0.5f && MouseDownFlag) {
        // The press is dropped whole: its release neither picks nor ends a drag that would swallow the next tap.
        MouseDownFlag = false;
        MoveStartFlag = false;
    }

    if (CheckTouchTime1 >= 0) CheckTouchTime1 -= dt;
    if (CheckRayTime >= 0) CheckRayTime -= dt;
    if (CheckTouchTime >= 0) CheckTouchTime -= dt;
    if (MoveEnableTime >= 0) MoveEnableTime -= dt;

    UpdateCamOrgDis(dt);
    UpdateShowMessage(dt);

    if (ReqSetLockStatus == 1) SetButtonLockStatus(false);
    if (ReqSetLockStatus == 2) SetButtonLockStatus(true);
    ReqSetLockStatus = 0;

    if (GameOverType == 0 && StartRunFlag && MakeCube::FinalFlag) {
        GameOverType = 1;
        RunStep = 10000;
        return;
    }

    if (KeyBusyTime >= 0) KeyBusyTime -= dt;
    if (BusyTime >= 0) BusyTime -= dt;

    RunMenuFunction();

    if (StepCount >= 0) StepCount -= dt;
    RunStepMachine(dt);
}

void PlayScript::LateUpdate() {
    FitViewToWindow();
    if (OrbitCameraRig* rig = Rig(); rig && rig->Pivot) {
        Vec3& p = rig->Pivot->transform().localPosition;
        p.y = Lerp(p.y, PivotLift, Clamp01(rig->MoveSpeed * Time::deltaTime()));
    }
    if (FramedShape >= 0 && MakeCube::TouchLocShape >= 0 && MakeCube::TouchLocShape != FramedShape) {
        // A new shape: its own distances, and a glide on its way to the old near distance goes to the new one.
        float oldNear = CamOrgDisNear;
        OrbitCameraRig* rig = Rig();
        if (FrameCurrentShape(rig ? rig->TiltAngle : 35) && CamOrgDisTime > 0 && CamOrgDisTo == oldNear)
            CamOrgDisTo = CamOrgDisNear;
    }
    // The exit waits until the board has taken the save request, so leaving never loses the game, whichever of
    // the two scripts ticks first.
    if (PendingExitScene.empty()) return;
    if (CubeManager && MakeCube::RunStatus == 100) return;
    Engine::Get().LoadScene(PendingExitScene);
    PendingExitScene.clear();
    ExitLoadAsked = true;
}

void PlayScript::RunMenuFunction() {
    switch (SelMenuFunction) {
        case 4:
            SelMenuFunction = 0;
            if (MakeCube::CardSeledAmount != 0 && HintCount != 0) {
                if (HintCount > 0) --HintCount;
                if (CubeManager) CubeManager->SendMessage("SetHint", 0);
            }
            break;
        case 5: {
            SelMenuFunction = 0;
            float d = CameraDistanceKeeper::closestDistance1;
            Log::Line("closestDistance1  " + FloatText(d));
            CamOrgDisTo = d < 0.75f * CamOrgDisFar ? CamOrgDisFar : CamOrgDisNear;
            CamOrgDisTime = 0.3f;
            break;
        }
        case 90:
            SelMenuFunction = 0;
            KeyBusyTime = 0.5f;
            MakeCube::RunStatus = 100;
            StartScript::BannerViewReloadFlag = true;
            MenuScript::SelContinue = false;
            PendingExitScene = "LevelChallenge";
            break;
        case 91: {
            SelMenuFunction = 0;
            KeyBusyTime = 0.5f;
            int t = MenuScript::SelThemes;
            Log::Line("Play Again " + std::to_string(t));
            const char* scene = t == 0 ? "MainGame0" : t == 1 ? "MainGame1" : t == 2 ? "MainGame2" : "MainGame3";
            Engine::Get().LoadScene(scene);
            break;
        }
        default:
            SelMenuFunction = 0;
            break;
    }
}

void PlayScript::StartCameraIntro() {
    OrbitCameraRig::RotXVal = 0.3f;
    OrbitCameraRig::RotYVal = -1.3f;
    CamOrgYVal1 = -1.3f;
}

void PlayScript::RunStepMachine(float dt) {
    switch (RunStep) {
        case 1000:
            if (StepCount > 0) break;
            if (RecordFinalAllCount == 0) ShowMessageStart(0, 0, 5);
            if (MenuScript::SelContinue) {
                int read = ReadProgress();
                StepCount = 0.3f;
                SelLevel0 = MenuScript::SelLevelB;
                if (read == 0) {
                    HintCount = 5;
                    ReshuffleCount = 3;
                }
                RunStep = 1002;
            } else {
                RecordLastTime = 0;
                StepCount = -0.3f;
                HintCount = 5;
                ReshuffleCount = 3;
                RunStep = 1001;
            }
            MenuScript::SelContinue = false;
            break;
        case 1001:
        case 1002:
            if (StepCount > 0) break;
            ShowUI_OneTime();
            if (CubeManager) CubeManager->SendMessage(RunStep == 1001 ? "Start0" : "StartContinue", SelLevel0);
            // The introduction starts from the far distance of the shape it ends on. The board places its marker
            // on that shape a few frames later: until then the shape's middle stands in for it.
            if (OrbitCameraRig* rig = Rig(); rig && FrameCurrentShape(-rig->TiltMin, true))
                CameraDistanceKeeper::closestDistance1 = CamOrgDisFar;
            StartCameraIntro();
            GameOverType = 0;
            StepCount = 1.0f;
            RunStep = 1010;
            break;
        case 1010:
            if (StepCount > 0) break;
            if (OrbitCameraRig* rig = Rig(); rig && FramedShape >= 0) FrameCurrentShape(-rig->TiltMin);
            StepCount = 2.5f;
            CamOrgDisTo = CamOrgDisNear;
            CamOrgDisSpeed = 20;
            CamOrgDisTime = 1.0f;
            RunStep = 1011;
            break;
        case 1011:
            CamOrgYVal1 += dt * 0.25f * 10;
            if (CamOrgYVal1 < 1.7f) OrbitCameraRig::RotYVal = CamOrgYVal1;
            if (StepCount <= 0) {
                OrbitCameraRig::RotXVal = 0;
                StepCount = 0.3f;
                RunStep = 1012;
            }
            break;
        case 1012:
            if (StepCount > 0) break;
            BusyTime = 0.1f;
            CheckTouchTime1 = -1;
            // The introduction rested on its tilt, its pitch input pressing on the bound; with the input let go the
            // player may look lower, at the sides of covered tiles.
            if (OrbitCameraRig* rig = Rig()) {
                OrbitCameraRig::RotYVal = 0;
                rig->TiltMin = std::max(rig->TiltMin, -TiltLowestInPlay);
            }
            StartRunFlag = true;
            StepCount = -1;
            RunStep = 1013;
            break;
        case 10000:
            GameOverType = 1;
            StartScript::BannerViewReloadFlag = true;
            WriteRecord(SelThemes0, SelLevel0, CurrentRunTime);
            StepCount = 0.5f;
            RunStep = 10001;
            break;
        case 10001:
            if (StepCount > 0) break;
            GameOverType = 2;
            ShowFinalDialog();
            CreateExpFinal();
            StartRunFlag = true;
            StepCount = -1;
            RunStep = 10002;
            break;
        default:
            break;
    }
}

// ---- GUI pass

void PlayScript::OnGui() {
    Gui::SetSkin(skin);
    if (!StartRunFlag) {
        StartRunTime = Time::time();
        ShowUI();
        return;
    }
    if (BusyTime <= 0 && GameOverType == 0) {
        CheckKeyboard();
        Checkray();
        CheckMouse();
        CheckTouch();
    }
    ShowUI();
}

// ---- The view: lens, strip limit and distances

OrbitCameraRig* PlayScript::Rig() const {
    const Camera* cam = _camPlayer.get();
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
    RateWH = float(w) / float(std::max(1, h));
    if (!first) PlaceHudForScreen();
    if (Camera* cam = _camPlayer.get()) {
        Lens lens = LensFor({float(w), float(h), PanelLimitPos.y});
        cam->fieldOfView = lens.fieldOfView;
        cam->lensShift = lens.shift;
    }
    if (FramedShape >= 0)
        if (OrbitCameraRig* rig = Rig()) FrameCurrentShape(rig->TiltAngle);
}

bool PlayScript::FrameCurrentShape(float tilt, bool estimatePivot) {
    const int shape = MakeCube::TouchLocShape;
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
    PlayArea area{float(Device::screenWidth()), float(Device::screenHeight()), PanelLimitPos.y};
    Lens lens = LensFor(area);
    float nearDist = FramingDistance(corners, pivot, tilt, lens, area, FillNear);
    float restDist = FramingDistance(corners, pivot, tilt, lens, area, FillRest);
    // The introduction's glide (rate 2 per second for one second) leaves e^-2 of its way: starting from the far
    // distance it ends on the resting one.
    const float left = std::exp(-2.0f);
    CamOrgDisNear = nearDist;
    CamOrgDisFar = std::max((restDist - (1 - left) * nearDist) / left, 1.5f * restDist);
    FramedShape = shape;
    Log::Line("Frame shape " + std::to_string(shape) + " near " + FloatText(CamOrgDisNear) + " far " +
              FloatText(CamOrgDisFar));
    return true;
}

// ---- Camera distance glide

void PlayScript::UpdateCamOrgDis(float dtime) {
    if (CamOrgDisTime <= 0) return;
    float& d = CameraDistanceKeeper::closestDistance1;
    float diff = d - CamOrgDisTo;
    d += CamOrgDisSpeed * (diff * dtime * -0.1f);
    CamOrgDisTime -= dtime;
}

}  // namespace tessera
