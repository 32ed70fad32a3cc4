/*
 * Builds the names under which settings are stored and passes reads and writes on to the store.
 * The key's type selects the overload, and with it both the store call and the absent value, so
 * callers never name a type themselves. Names are put together at each call from fixed text and
 * numbers. They are how existing data is found again: a changed spelling here leaves values saved
 * under the old name unread.
 */
#include "settings/SettingsKeys.h"

namespace tessera {

// A std::string member cannot be constexpr in the header like the numeric ones, so it is defined
// once here.
const std::string StringKey::absent;

int Get(const SettingsStore& store, const IntKey& key) {
    return store.GetInt(key.name, IntKey::absent);
}
float Get(const SettingsStore& store, const FloatKey& key) {
    return store.GetFloat(key.name, FloatKey::absent);
}
std::string Get(const SettingsStore& store, const StringKey& key) {
    return store.GetString(key.name, StringKey::absent);
}
void Set(SettingsStore& store, const IntKey& key, int v) {
    store.SetInt(key.name, v);
}
void Set(SettingsStore& store, const FloatKey& key, float v) {
    store.SetFloat(key.name, v);
}
void Set(SettingsStore& store, const StringKey& key, const std::string& v) {
    store.SetString(key.name, v);
}

namespace Keys {
namespace {
std::string Num(int n) {
    return std::to_string(n);
}
// The underscore keeps pairs apart: (1, 12) gives "1_12" and (11, 2) gives "11_2", where both
// would otherwise be "112".
std::string Pair(int t, int l) {
    return Num(t) + "_" + Num(l);
}
}  // namespace

FloatKey RecordTime(int t, int l) {
    return {"RecordTime" + Pair(t, l)};
}
IntKey RecordCount(int t, int l) {
    return {"RecordCount" + Pair(t, l)};
}
// Unlike the per-level keys, this one has an underscore before the theme: "RecordFinalAllCount_2".
IntKey RecordFinalAllCount(int t) {
    return {"RecordFinalAllCount_" + Num(t)};
}
FloatKey RecordTimeC(int t, int l) {
    return {"RecordTimeC" + Pair(t, l)};
}
IntKey RecordCountC(int t, int l) {
    return {"RecordCountC" + Pair(t, l)};
}

// Carries no slot number: one value is shared by all slots.
IntKey RecordLastCheck() {
    return {"RecordLastCheck"};
}
IntKey RecordDateYY(int s) {
    return {"RecordDateYY" + Num(s)};
}
IntKey RecordDateMM(int s) {
    return {"RecordDateMM" + Num(s)};
}
IntKey RecordDateDD(int s) {
    return {"RecordDateDD" + Num(s)};
}
// Begins like the best-time keys, but those go on with the theme's number, so "RecordTimeHH0"
// cannot meet "RecordTime0_0".
IntKey RecordTimeHH(int s) {
    return {"RecordTimeHH" + Num(s)};
}
IntKey RecordTimeMM(int s) {
    return {"RecordTimeMM" + Num(s)};
}
IntKey RecordTimeSS(int s) {
    return {"RecordTimeSS" + Num(s)};
}
IntKey RecordSelLevel(int s) {
    return {"RecordSelLevel" + Num(s)};
}
IntKey RecordSelThemes(int s) {
    return {"RecordSelThemes" + Num(s)};
}
FloatKey RecordLastTime(int s) {
    return {"RecordLastTime" + Num(s)};
}
IntKey RecordHintCount(int s) {
    return {"RecordHintCount" + Num(s)};
}
IntKey RecordReshuffleCount(int s) {
    return {"RecordReshuffleCount" + Num(s)};
}
StringKey RecordProgressVal(int s) {
    return {"RecordProgressVal" + Num(s)};
}

IntKey SelStyle() {
    return {"SelStyle"};
}
IntKey SelPage(int t) {
    return {"SelPage" + Num(t)};
}
IntKey RunMaxLevel() {
    return {"RunMaxLevel"};
}
IntKey RankAccountEnable() {
    return {"RankAccountEnable"};
}
IntKey Language() {
    return {"Language"};
}
IntKey SoundVolume() {
    return {"SoundVolume"};
}
IntKey SoundMute() {
    return {"SoundMute"};
}
}  // namespace Keys

}  // namespace tessera
