// The on-screen word that the game cannot be saved: once per failure, for a few seconds, over any scene.

#include <algorithm>
#include <memory>
#include <string>

#include "app/core/Cli.h"
#include "app/core/Run.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "platform/TextLayout.h"
#include "platform/Ui.h"
#include "startup/SaveNotice.h"
#include "state/Texts.h"
#include "tests/startup/StartupFixture.h"

namespace tessera::testing {
namespace {

// A store whose commits fail while `problem` says why.
class FailingStore : public MemorySettings {
public:
    // Tests set this to start a failure and clear it to end one; the engine reads it through
    // SaveProblem.
    std::string problem;
    std::string SaveProblem() const override { return problem; }
};

class SaveNoticeTest : public StartupTest {
protected:
    // The raw pointer is taken before the move, because the engine owns the store afterwards and
    // `owned` is empty. The store goes in after StartupTest::SetUp, which resets the engine.
    void SetUp() override {
        StartupTest::SetUp();
        auto owned = std::make_unique<FailingStore>();
        store = owned.get();
        Engine::Get().SetSettings(std::move(owned));
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Menu"));
        notice = SaveNotice::Attach();
        Frames(2);
    }
    static void Frames(int n) { Engine::Get().RunFrames(n, 0.1f); }
    FailingStore* store = nullptr;
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, ToldOnceForEachFailureInBothLanguages) {
    EXPECT_FALSE(notice->Showing());
    // The text stays the same in both passes, so only the recovery at the end of the first lets
    // the second count as a new failure.
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        Game().chinese = chinese;
        store->problem = "database or disk is full";
        Frames(1);
        ASSERT_TRUE(notice->Showing());
        EXPECT_EQ(notice->Title->text, chinese ? "游戏暂时无法保存" : "Your game cannot be saved now");
        EXPECT_EQ(notice->Body->text, chinese ? "游戏会自动重新保存" : "The game keeps trying to save it");
        // It goes after its time and stays away while the same failure lasts, across scenes too.
        Frames(int(SaveNotice::kShowSeconds / 0.1f) + 1);
        EXPECT_FALSE(notice->Showing());
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Settings"));
        Frames(20);
        EXPECT_FALSE(notice->Showing());
        EXPECT_EQ(SaveNotice::Attach(), notice);  // one notice, kept across the load
        // Saving works again; the next failure is told again.
        store->problem.clear();
        // This frame lets the notice see that saving works. Without it the next pass would look
        // like the same failure going on.
        Frames(1);
        EXPECT_FALSE(notice->Showing());
    }
    // One line for each language pass: the scene loads and the frames spent waiting must add none.
    EXPECT_EQ(std::count(Log::Captured().begin(), Log::Captured().end(), "Save notice shown"), 2);
}

TEST_F(SaveNoticeTest, TapsPassThroughAndTheTextFitsAPhone) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        Game().chinese = chinese;
        Device::SetScreenSize(360, 640);
        store->problem = "attempt to write a readonly database";
        Frames(1);
        ASSERT_TRUE(notice->Showing());
        Rect plate = notice->Panel->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(plate.x, 0.0f);
        EXPECT_LE(plate.x + plate.width, 360.0f);
        // The hit test at the middle of the plate must find something other than the panel, so a
        // tap there is not caught by the notice.
        EXPECT_NE(EventSystem::ObjectAt({plate.x + plate.width / 2, plate.y + plate.height / 2}), notice->Panel.get());
        const float scale = notice->gameObject()->GetComponent<Canvas>()->scaleFactor;
        for (UiText* t : {notice->Title.get(), notice->Body.get()}) {
            Rect box = t->gameObject()->GetComponent<RectTransform>()->ScreenRect();
            // Whole pixels on screen, rounded down: a font size of 45 at scale 0.5 would give 22.
            // Getting the same size and text back from Fitted means that nothing was shrunk or
            // cut.
            const int px = int(float(t->fontSize) * scale);
            FittedText fitted = t->Fitted(float(px), box);
            EXPECT_EQ(fitted.text, t->text);
            EXPECT_EQ(fitted.px, px) << "shrunk to fit";
            EXPECT_GE(px, 14);
            EXPECT_TRUE(FontHasGlyphs(t->text));
        }
        // Ends this failure so that the second language gets a notice of its own.
        store->problem.clear();
        Frames(1);
    }
}

// The game's own start puts the notice up, over whichever scene it starts in.
TEST_F(StartupTest, AStartedGameTellsOnScreenThatItCannotSave) {
    // This test uses the plain fixture and never calls Attach, so the notice can only come from
    // LoadStartScene. The problem is set before the store is given away.
    auto owned = std::make_unique<FailingStore>();
    owned->problem = "attempt to write a readonly database";
    Engine::Get().SetSettings(std::move(owned));
    Options o;
    o.scene = "Menu";
    ASSERT_TRUE(LoadStartScene(o));
    Engine::Get().RunFrames(2, 0.1f);
    // Each text that is active and matches adds 1. The total must be exactly 1, so a second copy
    // on another canvas fails as well.
    int told = 0;
    for (const CanvasRoot& c : CanvasesInDrawOrder()) {
        std::vector<UiText*> texts;
        c.object->GetComponentsInChildren(texts);
        for (UiText* t : texts) told += t->gameObject()->activeInHierarchy() && t->text == Texts::CannotSave.en;
    }
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace tessera::testing
