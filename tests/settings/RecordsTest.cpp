/*
 * Covers the record of a won level: the best time, the wins of the level and the wins of the whole
 * theme. WriteRecord is run over a table of stored values and new times, and the raw keys are
 * checked afterwards. The read tests then cover how damaged values are cleaned and how the best
 * time becomes text such as 01:23(3). The theme count takes a path of its own, because the caller
 * holds it in a LevelRecord that WriteRecord raises and stores.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "menu/MenuScript.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "settings/Records.h"
#include "settings/SettingsKeys.h"
#include "state/GameState.h"

namespace tessera {
namespace {

// Theme and level index. They differ, so swapped arguments would reach another key, RecordTime14_2
// in place of RecordTime2_14.
constexpr int T = 2, L = 14;

// One win: what is stored and held before it, the time played, and what must be stored after it.
// The first field becomes the test's name, so it may hold only letters, digits and underscores and
// must be unique.
struct WinCase {
    const char* what;
    float storedBest;
    int storedCount;
    int heldThemeCount;
    float time;
    float expectBest;
    int expectCount;
    int expectThemeCount;
};

class RecordWin : public ::testing::TestWithParam<WinCase> {};

// The best time gives way to a lower one, or to any recordable time if the stored value does not
// count as a best. A stored 1.5 does not count, so a slow 9000 replaces it, while 2.0 does and
// stays.
TEST_P(RecordWin, UpdatesBestAndCounts) {
    const WinCase& c = GetParam();
    MemorySettings store;
    Set(store, Keys::RecordTime(T, L), c.storedBest);
    Set(store, Keys::RecordCount(T, L), c.storedCount);
    // The stored theme count is ignored: the count held since the scene started goes up.
    Set(store, Keys::RecordFinalAllCount(T), 12345);
    LevelRecord held;
    held.RecordFinalAllCount = c.heldThemeCount;

    EXPECT_TRUE(Records::WriteRecord(store, T, L, c.time, held));
    EXPECT_EQ(Get(store, Keys::RecordTime(T, L)), c.expectBest);
    EXPECT_EQ(Get(store, Keys::RecordCount(T, L)), c.expectCount);
    EXPECT_EQ(Get(store, Keys::RecordFinalAllCount(T)), c.expectThemeCount);
    // The held count is raised in place along with the stored one, so a second win in the same
    // scene goes on from the new number.
    EXPECT_EQ(held.RecordFinalAllCount, c.expectThemeCount);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The level count rises only while it is below 999999: 999998 becomes 999999, and INT_MAX stays
// instead of being pulled down to the cap. The theme count has no such stop, and INT_MAX plus one
// must come out as INT_MIN without a signed overflow, which C++ leaves undefined.
INSTANTIATE_TEST_SUITE_P(Cases, RecordWin,
                         ::testing::Values(WinCase{"FirstWin", 0.0f, 0, 0, 83.4f, 83.4f, 1, 1},
                                           WinCase{"Best1_5ReplacedBy5", 1.5f, 4, 2, 5.0f, 5.0f, 5, 3},
                                           WinCase{"Best1_5ReplacedBySlowTime", 1.5f, 4, 2, 9000.0f, 9000.0f, 5, 3},
                                           WinCase{"Best2_0KeptAgainstAnyRecordableTime", 2.0f, 4, 2, 5.0f, 2.0f, 5, 3},
                                           WinCase{"LowerTimeReplaces", 10.0f, 1, 1, 9.5f, 9.5f, 2, 2},
                                           WinCase{"EqualTimeKeeps", 10.0f, 1, 1, 10.0f, 10.0f, 2, 2},
                                           WinCase{"HigherTimeKeeps", 10.0f, 1, 1, 12.0f, 10.0f, 2, 2},
                                           WinCase{"NegativeBestIsNoBest", -7.0f, 1, 1, 30.0f, 30.0f, 2, 2},
                                           WinCase{"DamagedBestIsNoBest", kNaN, 1, 1, 30.0f, 30.0f, 2, 2},
                                           WinCase{"CountReachesCap", 10.0f, 999998, 0, 20.0f, 10.0f, 999999, 1},
                                           WinCase{"CountStaysAtCap", 10.0f, 999999, 0, 20.0f, 10.0f, 999999, 1},
                                           WinCase{"AbsurdCountStays", 10.0f, INT_MAX, 0, 20.0f, 10.0f, INT_MAX, 1},
                                           WinCase{"ThemeCountHasNoCap", 10.0f, 1, 999999, 20.0f, 10.0f, 2, 1000000},
                                           WinCase{"ThemeCountWrapsInsteadOfOverflowing", 10.0f, 1, INT_MAX, 20.0f,
                                                   10.0f, 2, INT_MIN}),
                         [](const auto& info) { return std::string(info.param.what); });

// 5.0 is recorded in the table above and 4.9 is not. NaN compares false with every number, so a
// test for "less than 5" alone would let it through.
TEST(RecordWrite, WinUnderFiveSecondsWritesNothing) {
    for (float time : {4.9f, 0.0f, -1.0f, kNaN}) {
        MemorySettings store;
        LevelRecord held;
        held.RecordFinalAllCount = 3;
        EXPECT_FALSE(Records::WriteRecord(store, T, L, time, held));
        EXPECT_FALSE(store.HasKey(Keys::RecordTime(T, L).name));
        EXPECT_FALSE(store.HasKey(Keys::RecordCount(T, L).name));
        EXPECT_FALSE(store.HasKey(Keys::RecordFinalAllCount(T).name));
        // The held count must not move either, or the next real win would store one too many.
        EXPECT_EQ(held.RecordFinalAllCount, 3);
    }
}

TEST(RecordRead, ReadsCountsAndFormatsTheBest) {
    MemorySettings store;
    Set(store, Keys::RecordTime(T, L), 83.4f);
    Set(store, Keys::RecordCount(T, L), 3);
    Set(store, Keys::RecordFinalAllCount(T), 17);
    LevelRecord r = Records::ReadRecord(store, T, L);
    EXPECT_EQ(r.RecordTime, 83.4f);
    EXPECT_EQ(r.RecordCount, 3);
    EXPECT_EQ(r.RecordFinalAllCount, 17);
    // 83.4 seconds are 1 minute and 23 whole seconds, followed by the 3 wins in brackets.
    EXPECT_EQ(r.RecordTimeFormatted, "01:23(3)");

    LevelRecord none = Records::ReadRecord(MemorySettings(), T, L);
    EXPECT_EQ(none.RecordTime, 0.0f);
    EXPECT_EQ(none.RecordTimeFormatted, "00:00(0)");
}

// Minutes have at least two digits and at most three. 60000 seconds would be 1000 minutes, so the
// text stops at 999:59. The count is held between 0 and 999999. Infinity shows as no time, unlike
// the huge but finite 3.4e38, which shows as 999:59.
TEST(RecordRead, BestTimeText) {
    struct {
        float seconds;
        int count;
        const char* text;
    } cases[] = {
        {83.4f, 3, "01:23(3)"},
        {5.0f, 1, "00:05(1)"},
        {59.9996f, 1, "00:59(1)"},  // cut to whole seconds, never rounded up
        {59.99999f, 2, "00:59(2)"},
        {3661.0f, 1, "61:01(1)"},  // hours fold into the minutes
        {6000.0f, 999999, "100:00(999999)"},
        {-12.0f, 0, "00:00(0)"},
        {kNaN, 0, "00:00(0)"},
        {std::numeric_limits<float>::infinity(), 0, "00:00(0)"},
        // Damaged values stay within the text's width.
        {3.4e38f, 2147483647, "999:59(999999)"},
        {60000.0f, -2147483647 - 1, "999:59(0)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Records::FormatBestTime(c.seconds, c.count), c.text) << c.seconds;
}

TEST(RecordRead, DamagedBestReadsAsNone) {
    MemorySettings store;
    Set(store, Keys::RecordTime(T, L), -30.0f);
    EXPECT_EQ(Records::ReadRecord(store, T, L).RecordTime, 0.0f);
    Set(store, Keys::RecordTime(T, L), kNaN);
    EXPECT_EQ(Records::ReadRecord(store, T, L).RecordTime, 0.0f);
}

// ReadListRecord cleans the time but hands the count over as stored. The limits come later and
// differ: OlderScreenCount raises negatives to 0 and leaves 1234 alone, while ChallengeShownCount
// stops at 999 and lets -2 through.
TEST(RecordList, TimesAndCountsAreMadeHarmless) {
    MemorySettings store;
    Set(store, Keys::RecordTime(T, L), -4.0f);
    Set(store, Keys::RecordCount(T, L), -2);
    Set(store, Keys::RecordTimeC(0, 5), 40.0f);
    Set(store, Keys::RecordCountC(0, 5), 1234);
    Records::ListRecord r = Records::ReadListRecord(store, T, L);
    EXPECT_EQ(r.time, 0.0f);
    EXPECT_EQ(r.count, -2);
    EXPECT_EQ(Records::OlderScreenCount(r.count), 0);
    Records::ListRecord c = Records::ReadListRecordC(store, 0, 5);
    EXPECT_EQ(c.time, 40.0f);
    EXPECT_EQ(Records::ChallengeShownCount(c.count), 999);
    EXPECT_EQ(Records::ChallengeShownCount(999), 999);
    EXPECT_EQ(Records::ChallengeShownCount(-2), -2);
    EXPECT_EQ(Records::OlderScreenCount(1234), 1234);
}

}  // namespace
}  // namespace tessera
