#include "play/PlayScript.h"

#include <charconv>
#include <cmath>

#include "board/MakeCube.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#include "state/GameState.h"
#include "state/PlayerTexts.h"

namespace tessera {

std::string FormatMinSec(float seconds) {
    long total = seconds > 0 ? long(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, total % 60);
    return buf;
}

// ---- Scene start

void PlayScript::Start() {
    Time::SetTimeScale(1);
    CubeManager = GameObject::Find("Scripts");
    RateWH = float(Device::screenWidth()) / float(std::max(1, Device::screenHeight()));
    LangZhFlag = Game().chinese;
    if (!_camPlayer) _camPlayer = Camera::main();

    InitComforts();
    InitFinalDialog();
    InitGuiPanel();
    InitDesMessDialog();

    Game().ads.closeBanner = true;

    SelThemes0 = Game().choice.theme;
    SelLevel0 = Game().choice.level;
    Log::Line("Play  Start " + std::to_string(SelLevel0));

    CamOrgDisNear = 30.6f;
    CamOrgDisFar = 153;
    Game().camera.closestDistance = 153;

    ReadRecord(SelThemes0, SelLevel0);

    Game().boardErrors.clear();
    Game().play.gameOverType = 0;

    CheckTouchTime1 = 3;
    StepCount.Set(0.015f);
    RunStep = Step::Begin;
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
    if (ObjTextRecord) ObjTextRecord->text = NewBestTime ? PlayerTexts::NewBestTime.Get() : "";
}

void PlayScript::CreateExpFinal() {
    const GameObject* tmpl = Resources::LoadPrefab("MyParticles/MyParticlesB");
    if (!tmpl) return;
    GameObject* exp = Instantiate(tmpl, Vec3::Zero(), Quat::Identity());
    if (Camera* cam = Camera::main()) exp->transform().SetParent(&cam->transform());
    exp->transform().localPosition = {0, 0, 200};
    SeledExpFinal = exp;
}

// ---- Frame tick

void PlayScript::Update() {
    UpdatePause();
    float dt = Time::deltaTime();
    if (dt > 0.5f && MouseDownFlag) MouseDownFlag = false;

    if (CheckTouchTime1 >= 0) CheckTouchTime1 -= dt;
    if (CheckRayTime >= 0) CheckRayTime -= dt;
    if (CheckTouchTime >= 0) CheckTouchTime -= dt;
    if (MoveEnableTime >= 0) MoveEnableTime -= dt;

    UpdateCamOrgDis(dt);
    UpdateShowMessage(dt);

    if (Game().play.lockRequest == 1) SetButtonLockStatus(false);
    if (Game().play.lockRequest == 2) SetButtonLockStatus(true);
    Game().play.lockRequest = 0;

    if (Game().play.gameOverType == 0 && StartRunFlag && Game().board.won) {
        Game().play.gameOverType = 1;
        RunStep = Step::Won;
        return;
    }

    if (KeyBusyTime >= 0) KeyBusyTime -= dt;
    if (BusyTime >= 0) BusyTime -= dt;

    RunMenuFunction();

    StepCount.Tick(dt);
    RunStepMachine(dt);
}

void PlayScript::LateUpdate() {
    // The exit waits until the board has taken the save request, so leaving never loses the game, whichever of
    // the two scripts ticks first.
    if (PendingExitScene.empty()) return;
    if (CubeManager && Game().board.runStatus == 100) return;
    Engine::Get().LoadScene(PendingExitScene);
    PendingExitScene.clear();
    ExitLoadAsked = true;
}

void PlayScript::RunMenuFunction() {
    switch (SelMenuFunction) {
        case 4:
            SelMenuFunction = 0;
            if (Game().board.tilesLeftInShape != 0 && Game().play.hintsLeft != 0) {
                if (Game().play.hintsLeft > 0) --Game().play.hintsLeft;
                if (CubeManager) CubeManager->SendMessage("SetHint", 0);
            }
            break;
        case 5: {
            SelMenuFunction = 0;
            float d = Game().camera.closestDistance;
            Log::Line("closestDistance1  " + FloatText(d));
            CamOrgDisTo = d < 0.75f * CamOrgDisFar ? CamOrgDisFar : CamOrgDisNear;
            CamOrgDisTime = 0.3f;
            break;
        }
        case 90:
            SelMenuFunction = 0;
            KeyBusyTime = 0.5f;
            RecordWinBeforeLeaving();
            Game().board.runStatus = 100;
            Game().ads.reloadBanner = true;
            Game().choice.continueSlot = false;
            PendingExitScene = "LevelChallenge";
            break;
        case 91: {
            SelMenuFunction = 0;
            KeyBusyTime = 0.5f;
            int t = Game().choice.theme;
            Log::Line("Play Again " + std::to_string(t));
            const char* scene = t == 0 ? "MainGame0" : t == 1 ? "MainGame1" : t == 2 ? "MainGame2" : "MainGame3";
            Engine::Get().LoadScene(scene);
            break;
        }
        case 92:
            SelMenuFunction = 0;
            GoToNextLevel();
            break;
        default:
            SelMenuFunction = 0;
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
    if (Game().play.gameOverType == 0 && StartRunFlag && (cleared || Game().board.won)) {
        Game().play.gameOverType = 1;
        RunStep = Step::Won;
    }
    if (RunStep == Step::Won) RunStepMachine(0);
}

void PlayScript::StartCameraIntro() {
    Game().camera.turnInput = 0.3f;
    Game().camera.tiltInput = -1.3f;
    CamOrgYVal1 = -1.3f;
}

void PlayScript::RunStepMachine(float dt) {
    switch (RunStep) {
        case Step::Begin:
            if (StepCount.Waiting()) break;
            if (RecordFinalAllCount == 0) ShowMessageStart(0, 0, 5);
            if (Game().choice.continueSlot) {
                int read = ReadProgress();
                StepCount.Set(0.3f);
                SelLevel0 = Game().choice.level;
                if (read == 0) {
                    Game().play.hintsLeft = kHintsPerGame;
                    Game().play.reshufflesLeft = kReshufflesPerGame;
                }
                RunStep = Step::RestoreSaved;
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
            if (CubeManager) CubeManager->SendMessage(RunStep == Step::DealNew ? "Start0" : "StartContinue", SelLevel0);
            // The board's error text is not shown in the game; a level that opens with errors is still told.
            if (!Game().boardErrors.empty())
                Log::Error("Level " + std::to_string(SelThemes0 + 1) + "-" + std::to_string(SelLevel0 + 1) +
                           " has errors:" + Game().boardErrors);
            StartCameraIntro();
            Game().play.gameOverType = 0;
            StepCount.Set(1.0f);
            RunStep = Step::IntroWait;
            break;
        case Step::IntroWait:
            if (StepCount.Waiting()) break;
            StepCount.Set(2.5f);
            CamOrgDisTo = CamOrgDisNear;
            CamOrgDisSpeed = 20;
            CamOrgDisTime = 1.0f;
            RunStep = Step::IntroGlide;
            break;
        case Step::IntroGlide:
            CamOrgYVal1 += dt * 0.25f * 10;
            if (CamOrgYVal1 < 1.7f) Game().camera.tiltInput = CamOrgYVal1;
            if (!StepCount.Waiting()) {
                Game().camera.turnInput = 0;
                StepCount.Set(0.3f);
                RunStep = Step::IntroSettle;
            }
            break;
        case Step::IntroSettle:
            if (StepCount.Waiting()) break;
            BusyTime = 0.1f;
            CheckTouchTime1 = -1;
            StartRunFlag = true;
            StepCount.Off();
            RunStep = Step::Playing;
            break;
        case Step::Won:
            Game().play.gameOverType = 1;
            Game().ads.reloadBanner = true;
            WriteRecord(SelThemes0, SelLevel0, Game().play.runTime);
            StepCount.Set(0.5f);
            RunStep = Step::FinalWait;
            break;
        case Step::FinalWait:
            if (StepCount.Waiting()) break;
            Game().play.gameOverType = 2;
            ShowFinalDialog();
            CreateExpFinal();
            StartRunFlag = true;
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
    if (!StartRunFlag) {
        StartRunTime = Time::time();
        ShowUI();
        return;
    }
    if (BusyTime <= 0 && Game().play.gameOverType == 0 && !GamePaused) {
        CheckKeyboard();
        Checkray();
        CheckMouse();
        CheckTouch();
    }
    ShowUI();
}

// ---- Camera distance glide

void PlayScript::UpdateCamOrgDis(float dtime) {
    if (CamOrgDisTime <= 0) return;
    float& d = Game().camera.closestDistance;
    float diff = d - CamOrgDisTo;
    d += CamOrgDisSpeed * (diff * dtime * -0.1f);
    CamOrgDisTime -= dtime;
}

}  // namespace tessera
