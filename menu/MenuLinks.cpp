#include "menu/MenuLinks.h"

#include <string>

#include "platform/Settings.h"

namespace tessera::MenuLinks {

namespace {
std::string Num(int n) {
    return std::to_string(n);
}
// Stand-ins for the start scene's request flags while that scene is not part of the build.
bool gLangZh = false;
bool gInterstitialShow = false;
bool gInterstitialReload = false;
bool gBannerReload = false;
}  // namespace

SlotStamp ReadSlotStamp(int slot) {
    SlotStamp s;
    s.year = Settings::GetInt("RecordDateYY" + Num(slot));
    s.month = Settings::GetInt("RecordDateMM" + Num(slot));
    s.day = Settings::GetInt("RecordDateDD" + Num(slot));
    s.hour = Settings::GetInt("RecordTimeHH" + Num(slot));
    s.minute = Settings::GetInt("RecordTimeMM" + Num(slot));
    s.second = Settings::GetInt("RecordTimeSS" + Num(slot));
    return s;
}
int ReadSlotTheme(int slot) {
    return Settings::GetInt("RecordSelThemes" + Num(slot));
}
int ReadSlotLevel(int slot) {
    return Settings::GetInt("RecordSelLevel" + Num(slot));
}

int ReadSelStyle() {
    return Settings::GetInt("SelStyle");
}
void WriteSelStyle(int style) {
    Settings::SetInt("SelStyle", style);
}
int ReadSelPage(int theme) {
    return Settings::GetInt("SelPage" + Num(theme));
}
void WriteSelPage(int theme, int page) {
    Settings::SetInt("SelPage" + Num(theme), page);
}
int ReadRunMaxLevel() {
    return Settings::GetInt("RunMaxLevel");
}
int ReadRankAccountEnable() {
    return Settings::GetInt("RankAccountEnable");
}
float ReadRecordTime(int theme, int level) {
    return Settings::GetFloat("RecordTime" + Num(theme) + "_" + Num(level));
}
int ReadRecordCount(int theme, int level) {
    return Settings::GetInt("RecordCount" + Num(theme) + "_" + Num(level));
}

bool LangZh() {
    return gLangZh;
}
void RequestInterstitialShow() {
    gInterstitialShow = true;
}
void RequestInterstitialReload() {
    gInterstitialReload = true;
}
void RequestBannerReload() {
    gBannerReload = true;
}

}  // namespace tessera::MenuLinks
