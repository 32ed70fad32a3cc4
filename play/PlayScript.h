#pragma once
// The play scene's controller: starts or continues a level on the board, plays the camera introduction, runs the
// clock, picks tiles from taps, fills the HUD, carries out button requests and ends the level.
// It and the board talk through Game().play and Game().board.

#include <array>
#include <string>
#include <vector>

#include "platform/Countdown.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "play/KeyFocus.h"

namespace tessera {

class OrbitCameraRig;

// The introduction's turn input (degrees per frame before the rig's turn speed) and how long it turns.
inline constexpr float kIntroTurnInput = 0.3f;
inline constexpr float kIntroTurnSeconds = 3.5f;

// The celebration goes up on the horizon at least this far ahead of the camera, and further when the window is too
// narrow or too low for the show's half width and height.
inline constexpr float kShowAhead = 200;
inline constexpr float kShowHalfWidth = 95;
inline constexpr float kShowTop = 112;

class PlayScript : public Cloneable<PlayScript, Behaviour> {
public:
    // Engine calls: Start is the scene start, Update the frame tick, OnGui the GUI pass.
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnGui() override;
    // Every way out passes here (exit button, pause, window close): a board already cleared keeps its win; a
    // game still being played is paused behind the pause panel.
    void OnPause(bool paused) override;
    void RecordWinBeforeLeaving();

    // Scene start and end of level.
    void InitFinalDialog();
    void ShowFinalDialog();
    void CreateExpFinal();
    void ReadRecord(int ret, int rel);
    void WriteRecord(int ret, int rel, float val);
    int ReadProgress();
    void ClearProgress();

    // Input and picking.
    void PickAtPointer();  // Checkray: a tap without a drag picks what the pointer is over
    void CameraByMouse();  // CheckMouse: wheel zoom and drag turns
    void CameraByTouch();  // CheckTouch: finger turns and pinch zoom
    void HandleKeys();     // CheckKeyboard

    // HUD, messages and buttons.
    void InitGuiPanel();
    // The tall-screen shift of the strip and the tap limit below it, for the window's present size.
    void PlaceHudForScreen();
    void InitDesMessDialog();
    void SetButtonLockStatus(bool flag);
    void ShowMessageStart(int idx, float size, float ret);
    void UpdateShowMessage(float dtime);
    void ShowUI_OneTime();
    void ShowUI();
    void ShowZoomDirection();
    void OnButtonLock(int res);
    void OnButtonHint();
    void OnButtonReshuffle();
    void OnButtonZoom();
    void OnButtonAgain();
    void OnButtonExit();

    // Camera distance glide.
    void GlideDistance(float dtime);  // UpdateCamOrgDis

    // The view follows the window and the shape: lens, strip limit and distances are refitted when either changes.
    void FitViewToWindow();
    // Near and far distances from the current shape's size, seen about the rig's target (or about the shape's
    // middle); false when the shape has no tiles.
    bool FrameCurrentShape(float tilt, float yaw, bool estimatePivot = false);
    // Where the introduction's turn will have brought the rig's yaw after this many more seconds.
    float IntroEndYaw(const OrbitCameraRig& rig, float seconds) const;
    OrbitCameraRig* Rig() const;
    // Pause, restart, next level and the pairs count (PlayScriptComforts.cpp).
    void OnDestroy() override;
    void InitComforts();  // scene start, before the final panel is hidden
    bool CanPause() const;
    void PauseGame();  // time stands still and the board is hidden; the board stores the game
    void ResumeGame();
    void OnButtonPause();
    void OnButtonResume();
    void OnButtonRestart();
    void OnButtonPauseExit();
    void OnButtonNextLevel();
    void GoToNextLevel();
    void ShowComforts();  // the pairs text, each GUI pass

    // Keyboard play (PlayScriptKeys.cpp).
    void CheckCursorKeys();
    void UpdateCursor();
    void SwitchShapeByKey();
    // What the cursor can stand on: the current shape's free tiles, and the partners the board takes beside a first
    // pick.
    std::vector<GameObject*> CursorTiles() const;
    // The tile an arrow key in screen direction dir moves the cursor to from `from`.
    GameObject* CursorNeighbour(GameObject* from, Vec2 dir) const;
    Vec2 CursorScreen(GameObject* tile) const;
    bool InSight(GameObject* tile) const;  // not hidden behind another tile

    // Given by the scene.
    Ref<Camera> ViewCamera;   // _camPlayer
    GuiSkin* skin = nullptr;  // none: the default skin

    // Scene start and step machine.
    Ref<GameObject> BoardObject;  // CubeManager: the object "Scripts" that carries the board
    float AspectRatio = 1;        // RateWH: width over height
    bool ChineseTexts = false;    // LangZhFlag: the language when the scene began
    int ThemeNumber = 0;          // SelThemes0
    int LevelNumber = 0;          // SelLevel0
    // The scene's step machine (RunStep); the numbers are the ones its log lines and tests know.
    enum class Step : int {
        None = 0,
        Begin = 1000,         // read the continued slot or reset the counts
        DealNew = 1001,       // "Start0" to the board
        RestoreSaved = 1002,  // "StartContinue" to the board
        IntroWait = 1010,
        IntroGlide = 1011,  // the camera tilts in and glides to the near distance
        IntroSettle = 1012,
        Playing = 1013,
        Won = 10000,        // records written
        FinalWait = 10001,  // the final panel half a second later
        FinalPanel = 10002,
    };
    Step RunStep = Step::None;
    Countdown StepCount;    // the wait of the current step
    int PendingAction = 0;  // SelMenuFunction: a button's action, run on the next frame
    Countdown ButtonWait;   // KeyBusyTime: buttons rest after one was taken
    Countdown BusyTime;
    bool PlayStarted = false;  // StartRunFlag: the introduction is over and taps count
    float StartRunTime = 0;
    float RecordLastTime = 0;
    std::string FinalTimeFormatted;
    float RecordTime = 0;
    std::string RecordTimeFormatted;
    int RecordFinalAllCount = 0;
    int RecordCount = 0;
    Ref<GameObject> FinalDialogObject;
    Ref<UiText> FinalTimeLabel;  // ObjTextFinal
    Ref<GameObject> FinalEffect;
    // The camera distance glide (CamOrgDisNear, CamOrgDisFar, CamOrgDisTo, CamOrgDisSpeed, CamOrgDisTime) and the
    // introduction's tilt input (CamOrgYVal1).
    float NearDistance = 30.6f;
    float FarDistance = 153;
    float DistanceGoal = 30.6f;
    float DistanceGlideSpeed = 20;
    float DistanceGlideTime = 0;
    float IntroTilt = 0;
    // Share of the play area the current shape fills, from the worst side, at the near distance and after the
    // introduction's glide; turned to other sides it fills less (down to about 1 / sqrt 2 of that).
    float FillNear = 0.8f;
    float FillRest = 0.68f;
    float FillNearWorst = 1.0f;  // from the side where the shape is widest: it still fits
    float FarOverRest = 3;       // the far distance, in resting distances: an overview of the shapes around
    float IntroStartDistance = 153;
    float RestDistance = 47;
    // Lowest tilt once the game runs (degrees above the horizontal); the introduction rests on the rig's own bound.
    float TiltLowestInPlay = 10;
    int FramedShape = -1;
    float PivotLift = 0;  // height of the rig's pivot above the board's marker
    int FramedWidth = 0, FramedHeight = 0;

    // Input.
    Ray PointerRay;
    RaycastHit PointerHit;
    float RayLength = 1000;       // _fDistance
    Countdown TapWait;            // CheckRayTime: taps rest after a button
    Countdown IntroTapWait;       // CheckTouchTime1: no picks until the introduction ends
    Vec3 HudEdge{0, 999999, 0};   // PanelLimitPos: screen place of "PanelLimit", the HUD strip's lower edge
    bool PressHeld = false;       // MouseDownFlag
    bool DragStarted = false;     // MoveStartFlag
    float DragThreshold = 0.75f;  // MoveEnableVal: movement per frame that turns the camera
    Countdown DragHoldTime;       // MoveEnableTime: a press turns nothing at first
    // Where the pointer was when the press delay ended: a press that travels far enough from there is a drag,
    // however slowly it moves.
    Vec2 DragOrigin{};
    Touch FirstTouch;  // ScrTouch0/1
    Touch SecondTouch;
    bool Pinching = false;  // ScrZoom
    float PinchDistanceBefore = 0;

    // HUD.
    // The HUD objects (ObjUiPanel, ObjText*, ObjButtonLock0/1, ObjZoomImage, ObjMessDcp, ObjMessDes and the
    // one shown, ObjMessShowObj/Time): the first-game tip and the three notices.
    Ref<GameObject> HudPanel;
    Vec2 HudPanelHome{};  // the strip's place before the tall-screen shift
    bool HudPanelHomeKnown = false;
    Ref<UiText> HudLevelLabel;
    Ref<UiText> HudTiles;
    Ref<UiText> HudClock;
    Ref<UiText> HudBest;
    Ref<UiText> HudHints;
    Ref<UiText> HudMessage;
    Ref<UiText> HudFps;
    Ref<GameObject> UnlockedButton;  // "ButtonLock0"
    Ref<GameObject> LockedButton;    // "ButtonLock1"
    Ref<UiImage> ZoomButtonImage;
    std::shared_ptr<Texture> ZoomInPicture, ZoomOutPicture;
    Ref<GameObject> FirstGameTip;
    std::array<Ref<GameObject>, 3> Notices;
    Ref<GameObject> ShownNotice;
    float NoticeTimeLeft = 0;

    // Pause panel, pairs text and the final panel's record line.
    bool GamePaused = false;
    float PauseBusyTime = 0;  // real seconds: the pause panel's buttons work while game time stands still
    Ref<GameObject> PausePanelObject;
    Ref<UiText> HudPairs;
    Ref<UiText> HudRecord;
    bool NewBestTime = false;  // the win just written is the level's new best time
    bool CursorShown = false;
    Ref<GameObject> CursorTile;
    Ref<GameObject> CursorObject;  // the glowing shell drawn around the cursor's tile
    KeyFocus PauseFocus;           // arrow keys and Enter on the pause panel

    // The scene the exit asked for, loaded once the board has taken the save request.
    std::string PendingExitScene;
    bool ExitLoadAsked = false;

    // A refused pick: the board shakes the blocked tile; the tile also flushes a dim red for a moment.
    void ShowRefusedPicks(float dt);
    struct RefusedFlash {
        Ref<GameObject> tile;
        std::vector<std::shared_ptr<Material>> original, shown;
        float left = 0;
    };
    std::array<bool, 10> ShakeSeen{};
    std::vector<RefusedFlash> RefusedFlashes;
    float RefusedFlashTime = 0.6f;

private:
    void RunMenuFunction();
    void RunStepMachine(float dt);
    void StartCameraIntro();
    void UpdatePause();
    void SaveThroughBoard();
    void PlaceCursor();
    Vec2 CursorHome() const;
};

// The level after level l of theme t: the theme's next, else the first of the next theme, and 1-1 after the last.
struct LevelRef {
    int theme = 0, level = 0;
};
LevelRef NextLevelOf(int theme, int level);
// "MainGame0" ... "MainGame3"; any theme other than 0-2 plays in "MainGame3".
std::string PlaySceneOf(int theme);

// Whole minutes (hours folded in) and seconds of a play time: 3725 s gives "62:05".
std::string FormatMinSec(float seconds);
// A float the way the diagnostic lines write it: shortest text that reads back the same ("153", "30.6").

}  // namespace tessera
