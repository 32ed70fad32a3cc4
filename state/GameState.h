#pragma once
// What outlives a scene: the player's choices, the board's answers to the play scene, the advert requests and the
// camera's shared values. One instance for the run, reached through Game(); tests start over with Game().Reset().
// The comment beside each field names the value as the scenes, logs and the game's design know it.

#include <string>

namespace tessera {

// The menu's choices, read by the level selection and the play scenes.
struct MenuChoice {
    int theme = 0;              // SelThemes
    int style = 0;              // SelStyle: face style, 0 mahjong, 1 fruit, 2 plants
    int level = 0;              // SelLevelB: level number inside the theme
    bool continueSlot = false;  // SelContinue: the play scene restores the slot instead of dealing anew
    int slot = -1;              // SelProgress: the slot being continued, -1 for a new game
    int newGameSlot = 0;        // MinProgressIdx: where a new game will be saved
    int challengePage = 0;      // SelPageB: page of the level selection
    int challengeMaxLevel = 0;  // RunMaxSubLevelB
    bool online = false;        // InternetExistFlag
};

// The step machine of a cube-wall screen (its RunStep); the numbers are the ones its log lines know.
enum class WallStep : int {
    None = 0,
    Start = 1000,  // records read, name and arrows shown
    FillCells = 1001,
    Idle = 1002,
    PageLeft = 4000,
    PageLeftDone = 4001,
    PageRight = 5000,
    PageRightDone = 5001,
    ToMenu = 9900,
    Left = 9999,
};

// What a cube-wall screen keeps at class level, so it outlives the scene: its step and the records it read.
struct WallScreenState {
    static constexpr int kRecords = 250;
    WallStep step = WallStep::None;  // RunStep
    float recordTime[kRecords] = {};
    int recordCount[kRecords] = {};
};

// The level selection's step machine (its RunStep) and the records it read; they outlive the scene.
struct ChallengeScreenState {
    enum class Step : int {
        None = 0,
        ShowPage = 1000,
        PageShown = 1001,
        Idle = 1002,
        LevelChosen = 100,  // the play scene loads a tenth of a second later
        OpenLevel = 101,
        Left = 102,
    };
    static constexpr int kRecords = 501;
    Step step = Step::None;
    float recordTime[kRecords] = {};
    int recordCount[kRecords] = {};
};

// The scrolling level list's step machine (its RunStep) and the records it read.
struct ScrollListState {
    enum class Step : int { None = 0, Start = 1000, Shown = 1001, OpenLevel = 9000, ToMenu = 9900, Left = 9999 };
    static constexpr int kRecords = 250;
    Step step = Step::None;
    float recordTime[kRecords] = {};
    int recordCount[kRecords] = {};
};

// Which choice the scene "MainGame" hands to the play scenes: SelLevel of the theme, or SelLevelC (the nine-cell
// wall, theme 0).
enum class OlderScreenChoice { ThemeLevel, RandomWallLevel };

// The older level screens' pages and choices.
struct OlderScreensChoice {
    int page = 0;                 // SelPage
    int level[3] = {0, 0, 0};     // SelLevel, themes 0-2
    int levelOtherTheme = 0;      // a choice made for theme 3, which SelLevel has no element for
    int pageCount = 0;            // SelPageMax
    int randomWallPage = 0;       // SelPageC
    int randomWallLevel = 0;      // SelLevelC
    int randomWallPageCount = 0;  // SelPageMaxC
    WallScreenState oneCellWall;  // LevelScript
    WallScreenState singleWall;   // LevelSingleScript
    WallScreenState randomWall;   // LevelRandScript
    ScrollListState scrollList;   // LevelView4FixScript
    OlderScreenChoice openedWith = OlderScreenChoice::ThemeLevel;  // MainGameScript's Choice
};

// The play scene's companions for scene bindings: the level banner's request (PlayHintLevelMess's StartFlag and
// String) and the texts the layout component copies (UI_Script's UiText*Str and ProgressBarVal).
struct PlayCompanions {
    bool bannerStart = false;
    std::string bannerText;
    std::string levelText, tilesText, timeText, bestText;
    float progress = 0;
};

// Hints and automatic reshuffles a game starts with.
inline constexpr int kHintsPerGame = 5;
inline constexpr int kReshufflesPerGame = 3;

// What the play controller and the board tell each other.
struct PlayShared {
    bool shapeLocked = false;     // LockStatusFlag
    int lockRequest = 0;          // ReqSetLockStatus: 1 asks the play scene to switch the shape lock off
    int gameOverType = 0;         // GameOverType: 0 while playing
    float runTime = 0;            // CurrentRunTime: the level's clock in seconds
    int pairsAvailable = 0;       // EnPairCount: the pair count the last pair search handed over
    int pairsInShape = 0;         // what the last pair search found, none included: the HUD's pairs count
    int reshufflesLeft = 0;       // ReshuffleCount
    int hintsLeft = 0;            // HintCount
    bool noPairPossible = false;  // UnablePairFlag: twenty redistributions found no pair
};

inline constexpr int kExistenceMarkerSize = 2570;

// The board's counters and requests that the play scene reads or sets.
struct BoardShared {
    char existence[kExistenceMarkerSize] = {};  // RemarkCubeExistVal: one character per tile index
    int runStatus = 0;                          // RunStatus: 100 asks the board to save and leave
    bool won = false;                           // FinalFlag
    int touchedShape = 0;                       // TouchLocShape: shape of the tile touched last
    int currentShape = -2;                      // TouchLocShapeo: -2 before any level, -1 right after a start
    int tilesDealt = 0;                         // CardDefAmount: tiles right after building
    int tilesLeft = 0;                          // CardAmount: tiles left on the whole board
    int tilesLeftInShape = 0;                   // CardSeledAmount: tiles left in the current shape
    int savedSlot = -1;                         // the slot this game was saved into since its level started
};

// Requests other scenes raise for the start scene's advert scheduler, and what a rewarded advert gave.
struct AdRequests {
    bool showInterstitial = false;    // InterstitialShowFlag
    bool reloadInterstitial = false;  // InterstitialReloadFlag
    bool closeInterstitial = false;   // InterstitialCloseFlag
    bool reloadBanner = false;        // BannerViewReloadFlag
    bool closeBanner = false;         // BannerViewCloseFlag
    bool showRewarded = false;        // RewarShowFlag
    bool reloadRewarded = false;      // RewarReloadFlag
    bool closeRewarded = false;       // RewarCloseFlag
    int rewardStatus = 0;             // RewardStatus
    std::string rewardType;           // RewardType
    double rewardAmount = 0;          // RewardAmount
    bool rewardEarned = false;        // GetRewardAmountFlag
};

// Values the play camera's parts share.
struct CameraShared {
    float turnInput = 0;           // RotXVal: turn input of the orbit rig
    float tiltInput = 0;           // RotYVal: tilt input of the orbit rig
    float closestDistance = 0.5f;  // closestDistance1: distance the keeper holds the camera at
};

struct GameState {
    bool chinese = false;  // LangZhFlag
    MenuChoice choice;
    ChallengeScreenState challenge;  // LevelChallengeScript
    OlderScreensChoice olderScreens;
    PlayShared play;
    PlayCompanions companions;
    BoardShared board;
    AdRequests ads;
    CameraShared camera;
    std::string boardErrors;  // ErrorMessage: level data errors the board met

    // Program-start values.
    void Reset() { *this = GameState{}; }
};

GameState& Game();

}  // namespace tessera
