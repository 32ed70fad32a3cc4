/*
 * Follows a running game into a numbered save slot and back out again. The tests put values in the
 * global Game() state, save, clear or restore through a settings store, then compare the raw keys
 * or the ProgressSlot read back. The slot number ends the name of every per-slot key, and
 * RecordLastCheck holds 90 plus the slot last saved, which restoring looks at before it reads
 * anything. Clearing and listing turn on the stored year, since a year that reads as 0 marks a
 * slot as empty. Two tests use real SQLite files in place of the in-memory store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "board/SavedGame.h"
#include "menu/MenuScript.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "play/PlayScript.h"
#include "settings/Progress.h"
#include "settings/Records.h"
#include "settings/SettingsKeys.h"
#include "state/GameState.h"
#include "tests/support/SettingsFile.h"

namespace tessera {
namespace {

// Tiles 1 (face 1) and 2 (face 17) stand, tile 3 is removed, in a level of three tiles.
std::string ThreeTileMarker() {
    // Every position starts as '0', the code of a removed tile, so tile 3 needs no line of its
    // own. Index 0 stays '0' as well, because tiles count from 1. A code is the face added to '0':
    // 'A' is 65 and '0' is 48, which gives face 17.
    std::string m(ProgressValLength, '0');
    m[1] = '1';
    m[2] = 'A';
    return m;
}

// Gives each test a fresh Game() and a clock standing at 2024-03-07 14:05:09, so the date and time
// keys can be compared with fixed numbers. Both are global and outlive a test, which is why
// TearDown undoes them. The store needs no such care: gtest builds a new fixture object for every
// test.
class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Game().Reset();
        LocalDateTime now{2024, 3, 7, 14, 5, 9};
        Device::SetFixedNow(&now);
    }
    void TearDown() override {
        Device::SetFixedNow(nullptr);
        Game().Reset();
    }
    MemorySettings store;
};

// ---- Saving

TEST_F(ProgressFixture, SaveWritesEveryKeyOfTheSlot) {
    // With neither a continued slot nor a slot for a new game, the save falls back to slot 4, so
    // every key below ends in 4.
    Game().choice.slot = -1;
    Game().choice.newGameSlot = -1;
    Game().choice.level = 14;
    Game().choice.theme = 2;
    Game().play.runTime = 321.5f;
    Game().play.hintsLeft = 2;
    Game().play.reshufflesLeft = 3;
    std::string marker = ThreeTileMarker();

    Log::SetCapture(true);
    Log::ClearCaptured();
    EXPECT_EQ(SaveRunningGame(store, marker.data()), 4);
    EXPECT_TRUE(Log::Contains("WriteProgressA000 --   -1"));
    EXPECT_TRUE(Log::Contains("WriteProgressA111 --   4"));
    EXPECT_TRUE(Log::Contains("WriteProgressA "));
    Log::SetCapture(false);

    // 90 plus slot 4.
    EXPECT_EQ(store.GetInt("RecordLastCheck"), 94);
    EXPECT_EQ(store.GetInt("RecordDateYY4"), 2024);
    EXPECT_EQ(store.GetInt("RecordDateMM4"), 3);
    EXPECT_EQ(store.GetInt("RecordDateDD4"), 7);
    EXPECT_EQ(store.GetInt("RecordTimeHH4"), 14);
    EXPECT_EQ(store.GetInt("RecordTimeMM4"), 5);
    EXPECT_EQ(store.GetInt("RecordTimeSS4"), 9);
    EXPECT_EQ(store.GetInt("RecordSelLevel4"), 14);
    EXPECT_EQ(store.GetInt("RecordSelThemes4"), 2);
    EXPECT_EQ(store.GetFloat("RecordLastTime4"), 321.5f);
    EXPECT_EQ(store.GetInt("RecordHintCount4"), 2);
    EXPECT_EQ(store.GetInt("RecordReshuffleCount4"), 3);
    // The marker is stored at its full length, 3 + 2567 = 2570 characters, with the zeros past the
    // level's tiles included.
    EXPECT_EQ(store.GetString("RecordProgressVal4"), "01A" + std::string(2567, '0'));
    EXPECT_EQ(Game().choice.slot, -1);  // the slot number is not written back
}

// A continued slot from 0 to 4 wins, then a new-game slot in that range, and slot 4 is the last
// resort. So {7, 1} skips the 7 and gives 1, while {-1, 9} finds neither usable and gives 4.
TEST_F(ProgressFixture, SlotChoice) {
    struct {
        int selProgress, minProgressIdx, slot;
    } cases[] = {
        {-1, -1, 4},
        {-1, 2, 2},
        {-1, 0, 0},
        {3, 0, 3},
        {0, 4, 0},
        // Values the menu never sets still land in a listed slot.
        {7, 1, 1},
        {-2, -1, 4},
        {-1, 9, 4},
    };
    std::string marker = ThreeTileMarker();
    for (const auto& c : cases) {
        Game().choice.slot = c.selProgress;
        Game().choice.newGameSlot = c.minProgressIdx;
        EXPECT_EQ(Progress::SaveSlotNumber(Game().choice.slot, Game().choice.newGameSlot), c.slot);
        // A new store for each case, so keys left by an earlier case cannot satisfy the checks.
        MemorySettings fresh;
        EXPECT_EQ(SaveRunningGame(fresh, marker.data()), c.slot);
        EXPECT_EQ(fresh.GetInt("RecordLastCheck"), 90 + c.slot);
        EXPECT_EQ(fresh.GetInt("RecordDateYY" + std::to_string(c.slot)), 2024);
    }
}

TEST_F(ProgressFixture, SavingAgainOverwritesTheSameSlot) {
    Game().choice.slot = 1;
    std::string marker = ThreeTileMarker();
    Game().play.runTime = 10.0f;
    SaveRunningGame(store, marker.data());
    // Tile 2 is taken away between the saves, so the second marker differs from the first in one
    // character. A save that kept the old string would still show the 'A'.
    marker[2] = '0';
    Game().play.runTime = 20.0f;
    SaveRunningGame(store, marker.data());
    ProgressSlot slot = Progress::ReadSlot(store, 1);
    EXPECT_EQ(slot.LastTime, 20.0f);
    EXPECT_EQ(slot.ProgressVal, "01" + std::string(2568, '0'));
    // The other slots were never written, so their year reads as 0 and they count as empty.
    for (int s : {0, 2, 3, 4}) EXPECT_FALSE(Progress::ReadSlot(store, s).InUse());
}

// ---- Clearing

TEST_F(ProgressFixture, ClearWritesOnlyTheYearOfTheContinuedSlot) {
    // Clearing acts on choice.slot, so the slot saved here is also the one that is cleared.
    Game().choice.slot = 3;
    std::string marker = ThreeTileMarker();
    SaveRunningGame(store, marker.data());
    ProgressSlot before = Progress::ReadSlot(store, 3);
    ASSERT_TRUE(before.InUse());

    Log::SetCapture(true);
    Log::ClearCaptured();
    ClearRunningGame(store);
    EXPECT_TRUE(Log::Contains("ClearProgress"));
    Log::SetCapture(false);

    // The year is set to 0 and the key stays. That alone makes InUse() false, while the month,
    // level and progress string remain as they were.
    EXPECT_TRUE(store.HasKey("RecordDateYY3"));
    EXPECT_EQ(store.GetInt("RecordDateYY3"), 0);
    ProgressSlot after = Progress::ReadSlot(store, 3);
    EXPECT_FALSE(after.InUse());
    EXPECT_EQ(after.DateMM, before.DateMM);
    EXPECT_EQ(after.SelLevel, before.SelLevel);
    EXPECT_EQ(after.ProgressVal, before.ProgressVal);
    // Still 90 + 3: clearing a slot does not take back the mark that a game was once saved.
    EXPECT_EQ(store.GetInt("RecordLastCheck"), 93);
}

// With slot at -1 there is no continued game to clear. The new-game slot 2 must not be used in its
// place, or the year of a slot the player did not continue would be overwritten.
TEST_F(ProgressFixture, ClearOfANewGameDoesNothing) {
    Game().choice.slot = -1;
    Game().choice.newGameSlot = 2;
    ClearRunningGame(store);
    for (int s = 0; s < ProgressSlotCount; ++s) EXPECT_FALSE(store.HasKey("RecordDateYY" + std::to_string(s)));
}

// ---- Reading a slot

TEST_F(ProgressFixture, SlotValuesAreMadeHarmless) {
    // The years 2020 to 2299 are read as stored, and the cases sit on both sides of each end: 2019
    // and 2300 read as 0. A negative or NaN time reads as 0, but a huge finite one such as 1.0e30
    // passes, so ReadSlot alone does not find every damaged time.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        int year;
        float lastTime;
        int yearRead;
        float lastTimeRead;
    } cases[] = {
        {2019, 12.5f, 0, 12.5f}, {2020, -3.0f, 2020, 0.0f}, {2299, nan, 2299, 0.0f},
        {2300, 0.0f, 0, 0.0f},   {-5, 1.0e30f, 0, 1.0e30f},
    };
    for (const auto& c : cases) {
        Set(store, Keys::RecordDateYY(2), c.year);
        Set(store, Keys::RecordLastTime(2), c.lastTime);
        ProgressSlot slot = Progress::ReadSlot(store, 2);
        EXPECT_EQ(slot.DateYY, c.yearRead) << c.year;
        EXPECT_EQ(slot.LastTime, c.lastTimeRead) << c.lastTime;
        EXPECT_EQ(slot.InUse(), c.yearRead != 0);
    }
}

// Each row starts from the same sound slot and spoils a single key, so a reported damage can only
// come from that key. The listing must report it and still show the slot as in use, without
// repairing or erasing what is stored.
TEST_F(ProgressFixture, DamagedSlotsAreToldApartAndLeftAsStored) {
    struct Row {
        const char* what;
        std::function<void(SettingsStore&)> damage;  // empty: a sound slot
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Row rows[] = {
        {"sound slot", nullptr},
        {"level 59 of a 45-level theme", [](SettingsStore& st) { Set(st, Keys::RecordSelLevel(1), 58); }},
        {"level 999", [](SettingsStore& st) { Set(st, Keys::RecordSelLevel(1), 998); }},
        {"negative level", [](SettingsStore& st) { Set(st, Keys::RecordSelLevel(1), -1); }},
        {"theme 7", [](SettingsStore& st) { Set(st, Keys::RecordSelThemes(1), 6); }},
        {"theme 9", [](SettingsStore& st) { Set(st, Keys::RecordSelThemes(1), 8); }},
        {"time 1.3e36", [](SettingsStore& st) { Set(st, Keys::RecordLastTime(1), 1.3e36f); }},
        {"time NaN", [](SettingsStore& st) { Set(st, Keys::RecordLastTime(1), std::nanf("")); }},
        {"time infinite", [inf](SettingsStore& st) { Set(st, Keys::RecordLastTime(1), inf); }},
        {"negative time", [](SettingsStore& st) { Set(st, Keys::RecordLastTime(1), -3.0f); }},
        {"short progress string", [](SettingsStore& st) { Set(st, Keys::RecordProgressVal(1), std::string("01A")); }},
        {"long progress string",
         [](SettingsStore& st) { Set(st, Keys::RecordProgressVal(1), ThreeTileMarker() + "0"); }},
        {"progress string of another kind", [](SettingsStore& st) { st.SetInt(Keys::RecordProgressVal(1).name, 5); }},
        {"face that does not exist",
         [](SettingsStore& st) {
             // Two tiles get the code 'J', so they form a pair. The missing partner therefore
             // cannot be the reason for the report, only the face itself: 'J' is 74, and 74 - 48
             // gives 26.
             std::string m = ThreeTileMarker();
             m[5] = m[6] = 'J';
             Set(st, Keys::RecordProgressVal(1), m);
         }},
        {"face without a partner",
         [](SettingsStore& st) {
             // Tiles 1 and 2 already carry face 1 in the sound slot, so a third one leaves an odd
             // tile that can never be matched.
             std::string m = ThreeTileMarker();
             m[5] = '1';
             Set(st, Keys::RecordProgressVal(1), m);
         }},
        {"no tiles left", [](SettingsStore& st) { Set(st, Keys::RecordProgressVal(1), std::string(2570, '0')); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MemorySettings st;
        ProgressSlot sound;
        sound.DateYY = 2024;
        sound.SelThemes = 0;
        // Index 44 is the 45th level, the last one of a 45-level theme, so the sound slot also
        // checks that the upper bound is not set too low.
        sound.SelLevel = 44;
        sound.LastTime = 83.5f;
        sound.ProgressVal = ThreeTileMarker();
        // ThreeTileMarker has faces 1 and 17, which do not match. Giving tile 2 face 1 as well
        // makes a pair, and without it the sound slot would be reported as damaged.
        sound.ProgressVal[2] = '1';
        Progress::WriteSlot(st, 1, sound);
        if (r.damage) r.damage(st);
        // Taken after the damage, since the check is that listing leaves even a spoiled string
        // alone.
        const std::string storedBefore = Get(st, Keys::RecordProgressVal(1));
        ProgressSlot listed = Progress::ReadSlotListing(st, 1, MenuScript::DefMaxLevel);
        EXPECT_TRUE(listed.InUse());
        // Damage must be empty for the row with no damage function and filled for all the others.
        // On failure the text shows what was found.
        EXPECT_EQ(listed.Damage.empty(), !r.damage) << listed.Damage;
        // Nothing stored changes.
        EXPECT_EQ(Get(st, Keys::RecordProgressVal(1)), storedBefore);
        EXPECT_EQ(Get(st, Keys::RecordDateYY(1)), 2024);
    }
}

TEST_F(ProgressFixture, ListingReadsThemeAndLevelOnlyOfSlotsInUse) {
    for (int s : {1, 2}) {
        Set(store, Keys::RecordSelThemes(s), 1);
        Set(store, Keys::RecordSelLevel(s), 14);
        Set(store, Keys::RecordDateMM(s), 3);
    }
    Set(store, Keys::RecordDateYY(1), 2024);
    // 2300 is just past the accepted years, so slot 2 reads as empty even though its year key
    // holds a number.
    Set(store, Keys::RecordDateYY(2), 2300);
    ProgressSlot used = Progress::ReadSlotListing(store, 1, MenuScript::DefMaxLevel);
    EXPECT_EQ(used.SelThemes, 1);
    EXPECT_EQ(used.SelLevel, 14);
    ProgressSlot empty = Progress::ReadSlotListing(store, 2, MenuScript::DefMaxLevel);
    EXPECT_EQ(empty.DateYY, 0);
    EXPECT_EQ(empty.DateMM, 3);  // the date fields as stored, also for an empty slot
    // 1 and 14 are stored, so these zeros are the defaults of ProgressSlot and show that the
    // listing passed over both keys.
    EXPECT_EQ(empty.SelThemes, 0);
    EXPECT_EQ(empty.SelLevel, 0);
    // Continuing reads a slot whatever its year says.
    EXPECT_EQ(Progress::ReadSlot(store, 2).SelLevel, 14);
}

TEST_F(ProgressFixture, ProgressStringLongerThanTheMarkerIsCut) {
    // 3000 characters are more than the marker of 2570 can hold. Without the cut, restoring would
    // write past the caller's buffer.
    Set(store, Keys::RecordProgressVal(0), std::string(3000, 'Q'));
    EXPECT_EQ(Progress::ReadSlot(store, 0).ProgressVal, std::string(ProgressValLength, 'Q'));

    // 90 stands for slot 0 and is the lowest value a save writes. The key is set by hand because
    // no save ran here.
    Set(store, Keys::RecordLastCheck(), 90);
    Game().choice.slot = 0;
    // One character longer than the marker. The extra 'x' must survive, which shows that restoring
    // writes neither a surplus character nor a closing zero.
    char buffer[ProgressValLength + 1];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    float restored = 0.0f;
    EXPECT_EQ(RestoreRunningGame(store, buffer, restored), 1);
    EXPECT_EQ(std::string(buffer, ProgressValLength), std::string(ProgressValLength, 'Q'));
    EXPECT_EQ(buffer[ProgressValLength], 'x');
}

TEST_F(ProgressFixture, NothingIsReadWhenNoGameWasEverSaved) {
    // 89 is one below the mark of slot 0, and -90 shows that the sign counts. Slot 0 holds full
    // data each time, so only RecordLastCheck can stop the read.
    for (int lastCheck : {0, 89, -90}) {
        MemorySettings s;
        Set(s, Keys::RecordLastCheck(), lastCheck);
        Set(s, Keys::RecordHintCount(0), 1);
        Set(s, Keys::RecordSelLevel(0), 9);
        Set(s, Keys::RecordLastTime(0), 50.0f);
        Set(s, Keys::RecordProgressVal(0), "0123");
        Game().choice.slot = 0;
        Game().choice.level = 4;
        Game().play.hintsLeft = 5;
        // Every output starts with a value that differs from the stored one, so a partial read
        // would show up in the checks below.
        std::string marker(ProgressValLength, 'x');
        float restored = 0.0f;
        EXPECT_EQ(RestoreRunningGame(s, marker.data(), restored), 0);
        EXPECT_EQ(restored, 0.0f);
        EXPECT_EQ(Game().play.hintsLeft, 5);
        EXPECT_EQ(Game().choice.level, 4);
        EXPECT_EQ(marker, std::string(ProgressValLength, 'x'));
    }
}

TEST_F(ProgressFixture, ReadFillsTheStaticsAndTheStartOfTheMarker) {
    ProgressSlot saved;
    saved.DateYY = 2024;
    saved.SelLevel = 14;
    saved.SelThemes = 2;
    saved.LastTime = 321.5f;
    saved.HintCount = -1;  // hints that never run out stay so
    saved.ReshuffleCount = -4;
    saved.ProgressVal = "01A";
    // WriteSlot also stores RecordLastCheck, as 93 here. Without it the restore below would return
    // 0.
    Progress::WriteSlot(store, 3, saved);
    Game().choice.slot = 3;
    std::string marker(ProgressValLength, 'x');
    float restored = 0.0f;
    EXPECT_EQ(RestoreRunningGame(store, marker.data(), restored), 1);
    EXPECT_EQ(restored, 321.5f);
    EXPECT_EQ(Game().play.hintsLeft, -1);
    // Negative counts come back unchanged; unlike the play time they are not raised to 0.
    EXPECT_EQ(Game().play.reshufflesLeft, -4);
    EXPECT_EQ(Game().choice.level, 14);
    EXPECT_EQ(Game().choice.theme, 2);
    EXPECT_EQ(Game().choice.slot, 3);
    // The stored string has three characters, so three are copied and the rest of the marker keeps
    // what the caller had there.
    EXPECT_EQ(marker, "01A" + std::string(ProgressValLength - 3, 'x'));
}

// The year of slot 1 is never stored, yet the restore returns 1: RecordLastCheck decides, not
// InUse().
TEST_F(ProgressFixture, NegativePlayTimeRestoresAsZero) {
    Set(store, Keys::RecordLastCheck(), 91);
    Set(store, Keys::RecordLastTime(1), -100.0f);
    Game().choice.slot = 1;
    float restored = 7.0f;
    // A null marker is allowed and means that the caller does not want the tiles. Starting
    // restored at 7 shows that the 0 is really written.
    EXPECT_EQ(RestoreRunningGame(store, nullptr, restored), 1);
    EXPECT_EQ(restored, 0.0f);
}

// A plain TEST without the fixture, so it resets Game() itself at the start and the end.
TEST(ProgressFile, SavedGameComesBackFromTheFileExactly) {
    Game().Reset();
    testing::TempDir dir;
    const std::string file = dir.File("settings.db");
    // A marker that was never fully built still holds code 0 past the level's tiles.
    std::string marker(ProgressValLength, '\0');
    // Six codes followed by 2564 zero bytes. A store that treated the text as a C string would end
    // it at the first zero byte, and the comparison below would fail.
    marker.replace(0, 6, "0gQ1I9");
    Game().choice.slot = -1;
    Game().choice.newGameSlot = 2;
    Game().choice.level = 59;
    Game().choice.theme = 3;
    Game().play.runTime = 1234.25f;
    Game().play.hintsLeft = 0;
    Game().play.reshufflesLeft = 3;
    {
        // The inner block closes this store before the file is opened again, so the values read
        // later come from the file and not from memory.
        SqliteSettings s(file);
        SaveRunningGame(s, marker.data());
        EXPECT_EQ(testing::CommittedValue(file, "RecordLastCheck"), "92");  // stored when the save returns
    }
    // Wipes the saved values from Game(), so the checks after the restore cannot pass on
    // leftovers.
    Game().Reset();
    Game().choice.slot = 2;
    SqliteSettings s(file);
    std::string restoredMarker(ProgressValLength, 'x');
    float restored = 0.0f;
    ASSERT_EQ(RestoreRunningGame(s, restoredMarker.data(), restored), 1);
    EXPECT_EQ(restoredMarker, marker);
    EXPECT_EQ(restored, 1234.25f);
    EXPECT_EQ(Game().choice.level, 59);
    EXPECT_EQ(Game().choice.theme, 3);
    EXPECT_EQ(Game().play.hintsLeft, 0);
    EXPECT_EQ(Game().play.reshufflesLeft, 3);
    Game().Reset();
}

// ---- A file the game wrote

// Stored key names are data: whatever the code calls them, a file the game wrote keeps its slot and best time.
TEST(StoredFile, WrittenByTheGameReadsBack) {
    testing::TempDir dir;
    const std::string file = dir.File("settings.db");
    {
        // A stream on a file that cannot be opened just yields no text, so the check for an empty
        // string is what notices a wrong fixture path.
        std::ifstream in(std::string(TESSERA_TEST_FIXTURES) + "/settings/written-by-the-game.sql");
        std::stringstream sql;
        sql << in.rdbuf();
        ASSERT_FALSE(sql.str().empty());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The raw connection is closed before SqliteSettings opens the same file.
        sqlite3_close(db);
    }
    SqliteSettings store(file);
    ASSERT_TRUE(store.ok());

    ProgressSlot slot;
    // The null marker asks for the slot's fields alone; the progress string is still found in
    // slot.ProgressVal.
    ASSERT_EQ(Progress::ReadProgress(store, 0, nullptr, slot), 1) << "the file says a game was saved";
    EXPECT_EQ(slot.SelThemes, 1);
    EXPECT_EQ(slot.SelLevel, 14);
    EXPECT_EQ(slot.DateYY, 2026);
    EXPECT_EQ(slot.HintCount, 5);
    EXPECT_EQ(slot.ReshuffleCount, 3);
    EXPECT_NEAR(slot.LastTime, 4.23f, 0.01f);
    EXPECT_EQ(slot.ProgressVal.substr(0, 8), "02f1DXDW");

    LevelRecord won = Records::ReadRecord(store, 0, 0);
    EXPECT_NEAR(won.RecordTime, 12.5f, 0.01f);
    EXPECT_EQ(won.RecordCount, 1);
    EXPECT_EQ(won.RecordFinalAllCount, 1);
}

}  // namespace
}  // namespace tessera
