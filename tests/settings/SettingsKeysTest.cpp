/*
 * Pins the exact name and value type of the settings keys, because a changed name or type would no
 * longer find what earlier saves stored. One table pairs each key with its expected text, and two
 * tests walk it: one compares names and types, the other reads the keys from a store without
 * usable values. A variant lets keys of three types share the table, and std::visit gets the real
 * type back.
 */
#include <gtest/gtest.h>

#include <variant>

#include "platform/Settings.h"
#include "settings/SettingsKeys.h"

namespace tessera {
namespace {

using AnyKey = std::variant<IntKey, FloatKey, StringKey>;

// The key as the code builds it, beside the name and type written out by hand.
struct KeyCase {
    AnyKey key;
    const char* name;
    const char* type;
};

const char* TypeOf(const AnyKey& k) {
    return std::visit(
        [](const auto& key) -> const char* {
            using K = std::decay_t<decltype(key)>;
            // The type is settled at compile time from the alternative the variant holds. A key
            // function that starts to return another key type therefore changes this text and
            // fails the test.
            if constexpr (std::is_same_v<K, IntKey>) return "int";
            if constexpr (std::is_same_v<K, FloatKey>) return "float";
            return "string";
        },
        k);
}

const std::string& NameOf(const AnyKey& k) {
    // The return type is spelled out on purpose. Without it the lambda would return a copy, and
    // NameOf would hand out a reference to a string that is already gone.
    return std::visit([](const auto& key) -> const std::string& { return key.name; }, k);
}

// Theme 2, level 14 (the 15th), slot 3.
std::vector<KeyCase> KeysFor2_14_3() {
    // 2, 14 and 3 all differ, so a key built from the wrong number shows in its name.
    // RecordFinalAllCount has an underscore before the theme and SelPage has none.
    return {
        {Keys::RecordTime(2, 14), "RecordTime2_14", "float"},
        {Keys::RecordCount(2, 14), "RecordCount2_14", "int"},
        {Keys::RecordFinalAllCount(2), "RecordFinalAllCount_2", "int"},
        {Keys::RecordTimeC(2, 14), "RecordTimeC2_14", "float"},
        {Keys::RecordCountC(2, 14), "RecordCountC2_14", "int"},
        {Keys::RecordLastCheck(), "RecordLastCheck", "int"},
        {Keys::RecordDateYY(3), "RecordDateYY3", "int"},
        {Keys::RecordDateMM(3), "RecordDateMM3", "int"},
        {Keys::RecordDateDD(3), "RecordDateDD3", "int"},
        {Keys::RecordTimeHH(3), "RecordTimeHH3", "int"},
        {Keys::RecordTimeMM(3), "RecordTimeMM3", "int"},
        {Keys::RecordTimeSS(3), "RecordTimeSS3", "int"},
        {Keys::RecordSelLevel(3), "RecordSelLevel3", "int"},
        {Keys::RecordSelThemes(3), "RecordSelThemes3", "int"},
        {Keys::RecordLastTime(3), "RecordLastTime3", "float"},
        {Keys::RecordHintCount(3), "RecordHintCount3", "int"},
        {Keys::RecordReshuffleCount(3), "RecordReshuffleCount3", "int"},
        {Keys::RecordProgressVal(3), "RecordProgressVal3", "string"},
        {Keys::SelStyle(), "SelStyle", "int"},
        {Keys::SelPage(2), "SelPage2", "int"},
        {Keys::RunMaxLevel(), "RunMaxLevel", "int"},
        {Keys::RankAccountEnable(), "RankAccountEnable", "int"},
    };
}

TEST(SettingsKeys, NamesAndTypesForTheme2Level14Slot3) {
    for (const auto& c : KeysFor2_14_3()) {
        EXPECT_EQ(NameOf(c.key), c.name);
        EXPECT_STREQ(TypeOf(c.key), c.type) << c.name;
    }
}

// Numbers are neither padded nor checked: -1 goes into the name as it is, so keeping an index in
// range is up to the caller.
TEST(SettingsKeys, NumbersArePlainDecimalText) {
    EXPECT_EQ(Keys::RecordTime(0, 0).name, "RecordTime0_0");
    EXPECT_EQ(Keys::RecordCount(3, 199).name, "RecordCount3_199");
    EXPECT_EQ(Keys::RecordFinalAllCount(10).name, "RecordFinalAllCount_10");
    EXPECT_EQ(Keys::RecordProgressVal(0).name, "RecordProgressVal0");
    EXPECT_EQ(Keys::RecordDateYY(-1).name, "RecordDateYY-1");
}

TEST(SettingsKeys, FreshStoreReadsEveryKeyAsItsAbsentValue) {
    MemorySettings store;
    // A value of the wrong type must read like a missing one. This name is in the table as a float
    // key, so the loop below covers it.
    store.SetString("RecordTime2_14", "a string where a float belongs");
    for (const auto& c : KeysFor2_14_3())
        std::visit(
            [&](const auto& key) {
                using K = std::decay_t<decltype(key)>;
                // The absent value belongs to the key type, so all keys of one type share it.
                EXPECT_EQ(Get(store, key), K::absent) << key.name;
            },
            c.key);
}

}  // namespace
}  // namespace tessera
