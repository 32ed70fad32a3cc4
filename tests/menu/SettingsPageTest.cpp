// The settings page reached by the menu's gear: language, volume and mute, style and the records reset, by taps and
// by keys; and what the stored choices do at the next start.

#include "menu/SettingsScript.h"
#include "platform/Audio.h"
#include "scenes/SettingsScene.h"
#include "settings/Preferences.h"
#include "state/Texts.h"
#include "tests/menu/MenuTestKit.h"

namespace tessera::testing {
namespace {

// Hears what would be played.
struct HeardSounds : AudioBackend {
    // Holds the sounds that got as far as the backend, with the volume each was given; a muted
    // sound leaves no entry.
    std::vector<std::pair<Sound, float>> heard;
    void Play(Sound s, float volume) override { heard.push_back({s, volume}); }
};

// Opens the settings page through the menu and works it by taps or keys, then checks three places
// for each choice: the page's text, the live state and the store.
class SettingsPageTest : public MenuSceneTest {
protected:
    // Volume, mute and backend are static state of Audio that outlives a test, so they are set
    // here and put back in TearDown.
    void SetUp() override {
        MenuSceneTest::SetUp();
        RegisterSettingsScene();
        Audio::SetVolume(Preferences::kVolumeDefault);
        Audio::SetMuted(false);
        Audio::SetBackend(&sounds);
    }
    void TearDown() override {
        // The backend is a member of this fixture, so Audio must let go of it before the fixture
        // is destroyed.
        Audio::SetBackend(nullptr);
        Audio::SetVolume(Preferences::kVolumeDefault);
        Audio::SetMuted(false);
        MenuSceneTest::TearDown();
    }
    // From the menu, as a player gets there.
    void OpenFromMenu() {
        Open("Menu");
        Wait(0.1f);
        Tap("Menu/Canvas/PB_Settings");
        // A scene asked for during a frame is loaded after that frame, so the page is looked for
        // only once frames have passed.
        Frames(1);
        ASSERT_EQ(Scene(), "Settings");
        Frames(1);
    }
    static std::string Page(const std::string& p) { return std::string(SettingsScript::kPage) + "/" + p; }
    // "(none)" marks a missing label, so a test for "" proves that the label is there and empty.
    static std::string TextOf(const std::string& p) {
        GameObject* g = GameObject::Find(Page(p));
        return g && g->GetComponent<UiText>() ? g->GetComponent<UiText>()->text : "(none)";
    }
    // One press and one frame, so that each key is handled before the next one arrives.
    static void Key1(Key k) {
        Input::KeyPress(k);
        Engine::Get().RunFrames(1, kFrame);
    }

    HeardSounds sounds;
};

TEST_F(SettingsPageTest, GearOpensThePageAtEverySizeAndBackReturnsToTheMenu) {
    for (auto [w, h] : {std::pair{720, 1280}, {1920, 1080}, {360, 640}, {1125, 2436}}) {
        // Every size starts from a fresh engine. SetUp puts the screen back to 1080x1920, so the
        // size must be set after it, and before the menu opens.
        SetUp();
        Device::SetScreenSize(w, h);
        OpenFromMenu();
        for (const char* b : {"PB_English", "PB_Chinese", "PB_VolumeDown", "PB_VolumeUp", "PB_Mute", "PB_Style0",
                              "PB_Style2", "PB_Reset", "PB_Back"}) {
            Rect r = ScreenRectOf(Page(b));
            // The whole button must lie on the screen, edges included; one touching the border
            // still passes.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= float(w) && r.y + r.height <= float(h))
                << w << "x" << h << " " << b;
            // Neither side of a button may be under 40 pixels, even on the 360x640 screen.
            EXPECT_GE(std::min(r.width, r.height), 40) << w << "x" << h << " " << b;
        }
        Tap(Page("PB_Back"));
        Frames(1);
        EXPECT_EQ(Scene(), "Menu");
        Wait(1.2f);
        Tap("Menu/Canvas/PB_Settings");
        Frames(1);
        EXPECT_EQ(Scene(), "Settings");
        Escape();
        Frames(1);
        EXPECT_EQ(Scene(), "Menu") << "Escape goes back";
    }
}

TEST_F(SettingsPageTest, LanguageAppliesAtOnceIsStoredAndComesBeforeTheSystemsAtTheNextStart) {
    OpenFromMenu();
    EXPECT_EQ(TextOf("TextTitle"), "Settings");
    Tap(Page("PB_Chinese"));
    EXPECT_TRUE(Game().chinese);
    // The choice reaches the store with the tap itself, before the page is left.
    EXPECT_EQ(Get(Settings::Store(), Keys::Language()), int(Preferences::LanguageChinese));
    EXPECT_EQ(TextOf("TextTitle"), "设置");
    EXPECT_EQ(TextOf("PB_Reset/Text"), "清除记录");
    EXPECT_EQ(TextOf("PB_English/Text"), "English");  // each language under its own name
    Tap(Page("PB_Back"));
    Frames(2);
    EXPECT_EQ(Menu()->ChineseTexts, true) << "the menu opens in the new language";
    // The next start: the stored choice comes before the system's, a language on the command line before both.
    EXPECT_TRUE(Preferences::UseChinese(Settings::Store(), "English", false));
    // With the last argument true the given name decides, so "English" wins over the Chinese
    // choice that the tap stored.
    EXPECT_FALSE(Preferences::UseChinese(Settings::Store(), "English", true));
    // Replaces the stored Chinese, so that the next check sets stored English against a Chinese
    // system.
    Preferences::StoreLanguage(Settings::Store(), Preferences::LanguageEnglish);
    EXPECT_FALSE(Preferences::UseChinese(Settings::Store(), "ChineseSimplified", false));
    Set(Settings::Store(), Keys::Language(), 7);  // damaged: the system's
    EXPECT_TRUE(Preferences::UseChinese(Settings::Store(), "ChineseTraditional", false));
    EXPECT_FALSE(Preferences::UseChinese(Settings::Store(), "English", false));
}

// A tap changes the volume by 10. Twelve taps are more than the range holds in either direction,
// so both ends are reached and held: 80 to 70, down to the minimum, up to 100, then back to 90.
TEST_F(SettingsPageTest, VolumeAndMuteAreStoredAndGovernWhatIsHeard) {
    OpenFromMenu();
    EXPECT_EQ(TextOf("TextVolume"), "Volume 80%");
    Tap(Page("PB_VolumeDown"));
    EXPECT_EQ(Audio::volume(), 70);
    EXPECT_EQ(Preferences::Volume(Settings::Store()), 70);
    for (int i = 0; i < 12; ++i) Tap(Page("PB_VolumeDown"));
    EXPECT_EQ(Audio::volume(), Preferences::kVolumeMin) << "silence is the mute switch's";
    for (int i = 0; i < 12; ++i) Tap(Page("PB_VolumeUp"));
    EXPECT_EQ(Preferences::Volume(Settings::Store()), 100);
    Tap(Page("PB_VolumeDown"));
    EXPECT_EQ(TextOf("TextVolume"), "Volume 90%");

    // The taps so far made sounds of their own; without clearing them the count of one below would
    // be wrong.
    sounds.heard.clear();
    Audio::Play(Sound::Pick);
    ASSERT_EQ(sounds.heard.size(), 1u);
    // The backend gets the percentage as a fraction: 90 becomes 0.9.
    EXPECT_FLOAT_EQ(sounds.heard[0].second, 0.9f);
    Tap(Page("PB_Mute"));
    EXPECT_TRUE(Audio::muted());
    EXPECT_TRUE(Preferences::Muted(Settings::Store()));
    EXPECT_EQ(TextOf("PB_Mute/Text"), "Mute: On");
    // Emptied again, so that anything found below was played while muted.
    sounds.heard.clear();
    Tap(Page("PB_VolumeUp"));
    Audio::Play(Sound::Match);
    EXPECT_TRUE(sounds.heard.empty()) << "muted: not even the button's click";
    // Requests are counted even when muting keeps the sound from the backend, so a caller's
    // request can be checked in silence.
    EXPECT_EQ(Audio::Requests(Sound::Match) > 0, true);
    Tap(Page("PB_Mute"));
    EXPECT_FALSE(Preferences::Muted(Settings::Store()));
    Tap(Page("PB_VolumeUp"));
    EXPECT_FALSE(sounds.heard.empty()) << "a click is heard once sound is back";
    // Absent or damaged volumes read as the usual one.
    Set(Settings::Store(), Keys::SoundVolume(), 0);
    EXPECT_EQ(Preferences::Volume(Settings::Store()), Preferences::kVolumeDefault);
    // Above the range the value is not cut to 100 but dropped for the default, like a missing one.
    Set(Settings::Store(), Keys::SoundVolume(), 250);
    EXPECT_EQ(Preferences::Volume(Settings::Store()), Preferences::kVolumeDefault);
}

TEST_F(SettingsPageTest, StyleIsTheMenusStoredStyle) {
    // Starts from a style other than the one tapped, so that a tap without effect would show.
    StoreStyle(1);
    OpenFromMenu();
    Tap(Page("PB_Style2"));
    EXPECT_EQ(StoredStyle(), 2);
    // The running game's choice changes along with the store, so no restart is needed.
    EXPECT_EQ(Game().choice.style, 2);
    Tap(Page("PB_Back"));
    Frames(2);
    EXPECT_TRUE(Visible("Menu/Canvas/PB_StyleP"));
    EXPECT_FALSE(Visible("Menu/Canvas/PB_StyleF"));
}

// Fills the first theme, a record with theme 3 and level 59, a theme's overall count and a saved
// game. The erase must clear the first three kinds and leave the slot.
TEST_F(SettingsPageTest, RecordsAreResetOnlyAfterTheConfirmationAndSavedGamesStay) {
    StoreRecord(0, 3, 83.5f, 4);
    StoreRecord(3, 59, 120.0f, 1);
    Set(Settings::Store(), Keys::RecordFinalAllCount(0), 4);
    StoreSlot({2, {2025, 5, 6, 7, 8, 9}, 1, 4});
    OpenFromMenu();
    Tap(Page("PB_Reset"));
    ASSERT_TRUE(Visible(Page("Confirm")));
    EXPECT_EQ(TextOf("Confirm/Box/TextQuestion"), "Erase every best time and win count?");
    Tap(Page("PB_Back"));  // under the question: nothing
    EXPECT_EQ(Scene(), "Settings");
    Wait(0.4f);
    Tap(Page("Confirm/Box/PB_Keep"));
    EXPECT_FALSE(Visible(Page("Confirm")));
    // Keeping closes the question without touching the store.
    EXPECT_FLOAT_EQ(Get(Settings::Store(), Keys::RecordTime(0, 3)), 83.5f);

    Wait(0.4f);
    Tap(Page("PB_Reset"));
    Wait(0.4f);
    Tap(Page("Confirm/Box/PB_Erase"));
    EXPECT_FALSE(Visible(Page("Confirm")));
    EXPECT_EQ(TextOf("TextStatus"), "Records erased");
    // An erased time reads 0, and so does an erased count.
    EXPECT_FLOAT_EQ(Get(Settings::Store(), Keys::RecordTime(0, 3)), 0.0f);
    EXPECT_EQ(Get(Settings::Store(), Keys::RecordCount(0, 3)), 0);
    EXPECT_FLOAT_EQ(Get(Settings::Store(), Keys::RecordTime(3, 59)), 0.0f);
    EXPECT_EQ(Get(Settings::Store(), Keys::RecordFinalAllCount(0)), 0);
    EXPECT_TRUE(Progress::ReadSlot(Settings::Store(), 2).InUse());
    Wait(3.2f);
    // The message goes away by itself within 3.2 seconds, while its label stays on the page.
    EXPECT_EQ(TextOf("TextStatus"), "");
}

// Walks down the page one row at a time. The frame keeps its side when it changes rows: after
// Right to Chinese, Down lands on the louder half of the volume row, and Return takes 80 to 90.
TEST_F(SettingsPageTest, EveryControlWorksByKeys) {
    StoreRecord(0, 0, 50.0f, 1);
    OpenFromMenu();
    // Belongs to the settings scene, so it is not to be used after the last Return, which loads
    // the menu.
    SettingsScript* s = GameObject::Find("/Settings")->GetComponent<SettingsScript>();
    EXPECT_FALSE(Visible(Page("Focus"))) << "no frame until a key is used";
    Key1(Key::Down);
    EXPECT_TRUE(Visible(Page("Focus")));
    EXPECT_EQ(s->PageFocus.Current()->name, "PB_English") << "the first key only shows the frame";
    Key1(Key::Right);
    Key1(Key::Return);
    EXPECT_TRUE(Game().chinese);
    Key1(Key::Down);  // volume row
    Key1(Key::Return);
    EXPECT_EQ(Audio::volume(), 90) << "right half of the row: louder";
    Key1(Key::Down);
    // Space presses a control just as Return does.
    Key1(Key::Space);
    EXPECT_TRUE(Audio::muted());
    Key1(Key::Down);  // styles
    Key1(Key::Left);
    Key1(Key::Return);
    EXPECT_EQ(StoredStyle(), 0);
    Key1(Key::Down);  // reset, then the question
    Key1(Key::Return);
    ASSERT_TRUE(Visible(Page("Confirm")));
    EXPECT_TRUE(Visible(Page("Confirm/Box/Focus")));
    EXPECT_EQ(s->ConfirmFocus.Current()->name, "PB_Keep") << "keeping is offered first";
    Engine::Get().RunFrames(30, kFrame);
    // Erase sits to the left of Keep, so erasing by keys takes a deliberate move first.
    Key1(Key::Left);
    Key1(Key::Return);
    EXPECT_FALSE(Visible(Page("Confirm")));
    EXPECT_FLOAT_EQ(Get(Settings::Store(), Keys::RecordTime(0, 0)), 0.0f);
    Engine::Get().RunFrames(30, kFrame);
    // After the question closes, the page's frame is still on the reset button, so one Down
    // reaches the back button.
    Key1(Key::Down);  // back
    Key1(Key::Return);
    Frames(1);
    EXPECT_EQ(Scene(), "Menu");
}

}  // namespace
}  // namespace tessera::testing
