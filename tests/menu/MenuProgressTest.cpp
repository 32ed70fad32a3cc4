/*
 * Checks the menu's list of saved games from the stored slots through to the scene that continues
 * one. Most tests store slots first and then open Menu, which sorts them into SlotRows, builds one
 * entry for each slot in use and picks the slot for the next new game. Tapping an entry turns its
 * position in the list back into a slot number and puts slot, theme and level into Game().choice
 * before the play scene is requested. The last test lets the board's own save and the menu take
 * turns, since each save uses the slot the menu picked before it.
 */
#include <array>

#include "board/SavedGame.h"
#include "settings/Progress.h"
#include "state/GameState.h"
#include "tests/menu/MenuTestKit.h"

using namespace tessera;
using namespace tessera::testing;

namespace {

using MenuProgressTest = MenuSceneTest;

// The texts expected in one entry. An empty amount stands for a slot that can be continued.
struct Entry {
    std::string level;
    std::string date;
    std::string amount = "";
};

// Here k is the position in the sorted list, not the slot number. The search starts at the panel
// object the menu script holds, so it also works before the panel has been opened. The result is
// null when that position has no entry.
GameObject* EntryAt(MenuScript* m, int k) {
    if (!m || !m->ProgressDialogObject) return nullptr;
    Transform* t = m->ProgressDialogObject->transform().Find("Panel/PbProgress" + std::to_string(k));
    return t ? t->gameObject() : nullptr;
}

// The entry must not be null. A missing child gives "<missing>" rather than an empty string,
// because an empty AmountText is a valid expectation and must not be met by an absent one.
std::string TextOf(GameObject* entry, const char* child) {
    Transform* t = entry->transform().Find(child);
    UiText* text = t ? t->gameObject()->GetComponent<UiText>() : nullptr;
    return text ? text->text : "<missing>";
}

TEST_F(MenuProgressTest, DamagedSlotIsMarkedAndEntriesSpeakTheLanguage) {
    StoreSlot({0, {2024, 3, 7, 14, 5, 9}, 1, 14});
    // One year older than slot 0, so it takes the second position. Theme 7 does not exist, and
    // without a theme the level cannot be judged either, so both numbers show as question marks.
    StoreSlot({1, {2023, 3, 7, 14, 5, 9}, 7, 14});
    // Has to be set before Menu opens, because the entry texts are written then.
    Game().chinese = true;
    Open("Menu");
    MenuScript* m = Menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(TextOf(EntryAt(m, 0), "LevelText"), "关卡：2-15");
    EXPECT_EQ(TextOf(EntryAt(m, 0), "AmountText"), "");
    EXPECT_EQ(TextOf(EntryAt(m, 1), "LevelText"), "关卡：?-?");
    EXPECT_EQ(TextOf(EntryAt(m, 1), "AmountText"), "存档无法继续");
    // The language is global state, so it is put back for whatever runs next.
    Game().chinese = false;
}

TEST_F(MenuProgressTest, ListingSortsNewestFirstAndPicksTheSlotForTheNextSave) {
    // The order array names the slot at each of the five positions: slots in use first, newest on
    // top, then the empty ones. Equal dates keep ascending slot numbers. In each case minIdx is
    // the slot at the last position, so an empty slot is taken before a used one, and of two
    // equally old slots the higher number is replaced: with 1 and 3 tied, slot 3 goes.
    struct Case {
        const char* name;
        std::vector<SlotSeed> slots;
        std::array<int, 5> order;
        int minIdx;
        std::vector<Entry> entries;
    } cases[] = {
        {"no slot in use", {}, {0, 1, 2, 3, 4}, 4, {}},
        {"slots 1 and 3, slot 3 later",
         {{1, {2024, 3, 1, 10, 0, 0}, 0, 4}, {3, {2024, 3, 2, 9, 0, 0}, 2, 7}},
         {3, 1, 0, 2, 4},
         4,
         {{"Level: 3-8", "03-02-2024  09:00:00"}, {"Level: 1-5", "03-01-2024  10:00:00"}}},
        {"all five in use, two oldest in the same second",
         {{0, {2024, 5, 5, 12, 0, 0}, 0, 0},
          {1, {2023, 1, 1, 0, 0, 0}, 0, 1},
          {2, {2024, 5, 5, 12, 0, 1}, 0, 2},
          {3, {2023, 1, 1, 0, 0, 0}, 0, 3},
          {4, {2025, 1, 1, 0, 0, 0}, 0, 4}},
         {4, 2, 0, 1, 3},
         3,
         {{"Level: 1-5", "01-01-2025  00:00:00"},
          {"Level: 1-3", "05-05-2024  12:00:01"},
          {"Level: 1-1", "05-05-2024  12:00:00"},
          {"Level: 1-2", "01-01-2023  00:00:00"},
          {"Level: 1-4", "01-01-2023  00:00:00"}}},
        {"entry texts, month first",
         {{0, {2023, 12, 31, 23, 59, 59}, 3, 59}, {2, {2024, 3, 7, 14, 5, 9}, 1, 14}},
         {2, 0, 1, 3, 4},
         4,
         {{"Level: 2-15", "03-07-2024  14:05:09"}, {"Level: 4-60", "12-31-2023  23:59:59"}}},
        {"years 2019 and 2300 are empty",
         {{0, {2019, 6, 1, 8, 0, 0}, 1, 1}, {1, {2300, 2, 1, 8, 0, 0}, 2, 2}, {2, {2020, 1, 1, 0, 0, 0}, 3, 3}},
         {2, 0, 1, 3, 4},
         4,
         {{"Level: 4-4", "01-01-2020  00:00:00"}}},
        // Clearing writes only the year, so a cleared slot still sorts by its old month among the empty ones.
        {"a cleared slot keeps its old date", {{4, {0, 12, 30, 1, 2, 3}, 1, 1}}, {4, 0, 1, 2, 3}, 3, {}},
        // Damaged numbers keep to the entry's width: a level of 60 is beyond theme 1's 60 levels.
        {"damaged numbers",
         {{0, {2024, -2147483647 - 1, 40, 24, -1, 2147483647}, 9, 2147483647}, {1, {2024, 1, 1, 0, 0, 0}, 1, 60}},
         {1, 0, 2, 3, 4},
         4,
         {{"Level: 2-?", "01-01-2024  00:00:00", "Damaged"}, {"Level: ?-?", "------2024  --:--:--", "Damaged"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the slots of the case before; otherwise the five used slots of one case would
        // show up in the next.
        SetUp();
        for (const auto& s : c.slots) StoreSlot(s);
        Open("Menu");
        MenuScript* m = Menu();
        ASSERT_NE(m, nullptr);
        // Damaged slots count as in use and get an entry. A year outside 2020 to 2299 makes a slot
        // empty instead, as the 2019 and 2300 case shows.
        EXPECT_EQ(m->SlotsInUse, int(c.entries.size()));
        // All five positions are compared, including those of empty slots, since the choice of the
        // next slot depends on how these are sorted.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(m->SlotRows[size_t(k)].slot, c.order[k]) << "position " << k;
        EXPECT_EQ(Game().choice.newGameSlot, c.minIdx);
        EXPECT_TRUE(Log::Contains("MinProgressIdx " + std::to_string(c.minIdx)));
        for (int k = 0; k < 5; ++k) {
            GameObject* e = EntryAt(m, k);
            // Positions behind the last used slot must have no entry at all, not just a hidden or
            // blank one.
            if (k >= int(c.entries.size())) {
                EXPECT_EQ(e, nullptr) << "position " << k;
                continue;
            }
            // Fatal, because TextOf goes through this pointer.
            ASSERT_NE(e, nullptr) << "position " << k;
            // The number shown is the position counted from one, not the slot.
            EXPECT_EQ(TextOf(e, "NoText"), std::to_string(k + 1));
            EXPECT_EQ(TextOf(e, "LevelText"), c.entries[k].level);
            EXPECT_EQ(TextOf(e, "AmountText"), c.entries[k].amount);
            EXPECT_EQ(TextOf(e, "DateText"), c.entries[k].date);
        }
    }
}

TEST_F(MenuProgressTest, EntriesStandInOneColumn140UnitsApart) {
    // The seconds differ, so the three slots have a definite order.
    for (int s = 0; s < 3; ++s) StoreSlot({s, {2024, 1, 1, 0, 0, s}, 0, s});
    Open("Menu");
    Transform* origin = Menu()->ProgressDialogObject->transform().Find("Panel/PbOrgLoc");
    ASSERT_NE(origin, nullptr);
    // The first entry stands exactly at this marker and the others are measured from it, so moving
    // the marker moves the whole column.
    float y0 = origin->gameObject()->GetComponent<RectTransform>()->anchoredPosition.y;
    for (int k = 0; k < 3; ++k) {
        GameObject* e = EntryAt(Menu(), k);
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->GetComponent<RectTransform>()->anchoredPosition.y, y0 - 140.0f * float(k));
        EXPECT_FLOAT_EQ(e->transform().localPosition().y, y0 - 140.0f * float(k));
    }
}

TEST_F(MenuProgressTest, EntryIgnoresClicksInTheFirstHalfSecondThenContinuesItsSlot) {
    StoreSlot({0, {2023, 1, 1, 0, 0, 0}, 0, 2});
    // The newer game is in slot 3 but stands at position 0, so the test would notice if the
    // position were used as the slot number.
    StoreSlot({3, {2024, 3, 7, 14, 5, 9}, 1, 14});
    Open("Menu");
    Tap("Menu/Canvas/PB_Continue");
    const std::string newest = "Menu/Canvas/ProgressPanel/Panel/PbProgress0";
    // This tap comes straight after the panel opens and must change nothing: no scene, no continue
    // flag, and the slot still -1.
    Tap(newest);
    EXPECT_TRUE(unknownScenes.empty());
    EXPECT_FALSE(Game().choice.continueSlot);
    EXPECT_EQ(Game().choice.slot, -1);
    Wait(0.5f);
    Tap(newest);
    // The play scenes show up in unknownScenes by name, which is how these tests learn what was
    // requested.
    EXPECT_EQ(unknownScenes, std::vector<std::string>{"MainGame1"});
    EXPECT_TRUE(Game().choice.continueSlot);
    EXPECT_EQ(Game().choice.slot, 3);
    EXPECT_EQ(Game().choice.theme, 1);
    EXPECT_EQ(Game().choice.level, 14);
}

TEST_F(MenuProgressTest, ContinuedSlotLoadsThePlaySceneOfItsTheme) {
    struct Case {
        int theme;
        const char* scene;
    } cases[] = {{0, "MainGame0"}, {1, "MainGame1"}, {2, "MainGame2"}, {3, "MainGame3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        SetUp();
        // The only slot in use is always listed first, so slot 2 is tapped as PbProgress0.
        StoreSlot({2, {2024, 3, 7, 14, 5, 9}, c.theme, 5});
        Open("Menu");
        Tap("Menu/Canvas/PB_Continue");
        Wait(0.5f);
        Tap("Menu/Canvas/ProgressPanel/Panel/PbProgress0");
        EXPECT_EQ(unknownScenes, std::vector<std::string>{c.scene});
        EXPECT_EQ(Game().choice.theme, c.theme);
        EXPECT_EQ(Game().choice.slot, 2);
    }
}

TEST_F(MenuProgressTest, DamagedSlotIsListedAsDamagedAndNotContinued) {
    // Level 1-2 has 24 tiles: a pair of faces at tiles 2000 and 2001 is not on its board, though the slot reads well.
    std::string beyond(ProgressValLength, '0');
    // Relies on ProgressValLength being greater than 2001.
    beyond[2000] = beyond[2001] = '1';
    struct Case {
        const char* what;
        SlotSeed seed;
    } cases[] = {
        {"a theme the game does not have", {2, {2024, 3, 7, 14, 5, 9}, 7, 5}},
        {"a board that does not fit its level", {2, {2024, 3, 7, 14, 5, 9}, 0, 1, beyond}},
    };
    for (const Case& c : cases)
        for (bool chinese : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (chinese ? ", Chinese" : ", English"));
            SetUp();
            Game().chinese = chinese;
            StoreSlot(c.seed);
            // Taken before the menu opens, to compare later: inspecting and refusing a damaged
            // slot must leave the stored game as it was.
            const std::string stored = Settings::GetString("RecordProgressVal2");
            Open("Menu");
            Tap("Menu/Canvas/PB_Continue");
            // Waits out the half second in which entries ignore taps, so that the refusal below is
            // due to the damage and not to the timing.
            Wait(0.5f);
            GameObject* e = GameObject::Find("Menu/Canvas/ProgressPanel/Panel/PbProgress0");
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(TextOf(e, "AmountText"), chinese ? "\u5b58\u6863\u65e0\u6cd5\u7ee7\u7eed" : "Damaged");
            Tap("Menu/Canvas/ProgressPanel/Panel/PbProgress0");
            Wait(0.5f);
            EXPECT_TRUE(unknownScenes.empty());
            EXPECT_FALSE(Game().choice.continueSlot);
            EXPECT_EQ(Settings::GetInt("RecordSelThemes2"), c.seed.theme);
            EXPECT_EQ(Settings::GetString("RecordProgressVal2"), stored);
            // The check leaves nothing of a board in the menu.
            for (const char* name : {"Scripts", "MastTargetObj", "MjMast:0", "PathMastObj:0"})
                EXPECT_EQ(GameObject::Find(name), nullptr) << name;
        }
}

// TaskProgressOnClick learns which entry was pressed only from the name of the selected object. A
// valid name is "PbProgress" with exactly one digit from 0 to 4, so the probes try a digit too
// high, a wrong prefix, an extra digit, a missing letter and no name.
TEST_F(MenuProgressTest, SelectedObjectWithoutTheEntryFormIsIgnored) {
    StoreSlot({1, {2024, 3, 7, 14, 5, 9}, 0, 5});
    Open("Menu");
    MenuScript* m = Menu();
    GameObject* probe = GameObject::Create("probe");
    for (const char* name : {"PbProgress5", "XbProgress0", "PbProgress01", "PbProgres0", ""}) {
        SCOPED_TRACE(name);
        probe->name = name;
        EventSystem::SetSelectedGameObject(probe);
        m->TaskProgressOnClick();
        EXPECT_FALSE(Game().choice.continueSlot);
    }
    // Having nothing selected must be harmless too.
    EventSystem::SetSelectedGameObject(nullptr);
    m->TaskProgressOnClick();
    EXPECT_FALSE(Game().choice.continueSlot);
    // The same call with a well-formed name does continue: the probes were refused for their names.
    probe->name = "PbProgress0";
    EventSystem::SetSelectedGameObject(probe);
    m->TaskProgressOnClick();
    EXPECT_TRUE(Game().choice.continueSlot);
    // Position 0 leads to slot 1, the only one in use.
    EXPECT_EQ(Game().choice.slot, 1);
}

}  // namespace

namespace {

// The board's own save, with the clock fixed, then the menu that follows it.
TEST_F(MenuProgressTest, NewGamesFillSlotsFourDownToZeroThenReplaceTheOldest) {
    const std::string marker(ProgressValLength, '0');
    // With no slot in use the menu picks the last position, slot 4, then the highest slot still
    // empty. After five games none is empty: the sixth replaces slot 4, saved at second 0, and the
    // seventh slot 3, saved at second 1.
    const int expectedSlots[] = {4, 3, 2, 1, 0, 4, 3};
    Open("Menu");
    for (int game = 0; game < 7; ++game) {
        SCOPED_TRACE(game);
        // The game number serves as the second, so each save is newer than the one before. It must
        // stay below 10 for the date text checked at the end of the loop.
        LocalDateTime at{2024, 3, 7, 14, 5, game};
        Device::SetFixedNow(&at);
        // Set after Menu has opened, because opening it puts the theme back to 0.
        Game().choice.theme = 1;
        Game().choice.level = 14 + game;
        EXPECT_EQ(SaveRunningGame(Settings::Store(), marker.c_str()), expectedSlots[game]);
        Device::SetFixedNow(nullptr);
        // Reopening does two jobs: it lists the game just saved and picks the slot for the next
        // round. Without it the next save would not move on to another slot.
        Open("Menu");
        EXPECT_TRUE(Visible("Menu/Canvas/PB_Continue"));
        GameObject* newest = EntryAt(Menu(), 0);
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ(TextOf(newest, "LevelText"), "Level: 2-" + std::to_string(15 + game));
        EXPECT_EQ(TextOf(newest, "DateText"), "03-07-2024  14:05:0" + std::to_string(game));
    }
}

}  // namespace
