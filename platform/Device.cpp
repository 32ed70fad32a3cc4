/*
 * Answers questions about the screen, language, network and clock. Size and reachability are plain
 * values that setters replace; a language or time that has been set takes precedence over the
 * system's own.
 */
#include "platform/Device.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace tessera {

namespace {
int gW = 1080, gH = 1920;
std::optional<std::string> gLang;
int gReach = 0;
std::optional<LocalDateTime> gFixed;
}  // namespace

int Device::screenWidth() {
    return gW;
}
int Device::screenHeight() {
    return gH;
}
void Device::SetScreenSize(int w, int h) {
    // Zero and negative sizes become 1, so code that divides by the size never meets a zero.
    gW = w > 0 ? w : 1;
    gH = h > 0 ? h : 1;
}
float Device::dpi() {
    return 160.0f;
}

std::string Device::LanguageFromLocale(const std::string& locale) {
    std::string l;
    for (char c : locale) l += char(std::tolower(static_cast<unsigned char>(c)));
    // Region or script picks the variant: "zh_TW.UTF-8" is lowered to "zh_tw.utf-8" and gives
    // ChineseTraditional, while "zh_CN" gives ChineseSimplified.
    if (l.rfind("zh", 0) == 0) {
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("mo") != std::string::npos || l.find("hant") != std::string::npos)
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    static const std::pair<const char*, const char*> table[] = {
        {"en", "English"}, {"fr", "French"},  {"de", "German"},  {"ja", "Japanese"},   {"ko", "Korean"},
        {"es", "Spanish"}, {"it", "Italian"}, {"ru", "Russian"}, {"pt", "Portuguese"}, {"nl", "Dutch"},
    };
    for (auto& [code, name] : table)
        if (l.rfind(code, 0) == 0) return name;
    return l.empty() || l == "c" || l == "posix" ? "English" : "Unknown";
}

std::string Device::systemLanguage() {
    if (gLang) return *gLang;
    // The first variable that is set and not empty wins, so LC_ALL overrides LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageFromLocale(v);
    }
    return "English";
}
void Device::SetSystemLanguage(const std::string& name) {
    gLang = name;
}
bool Device::systemLanguageGiven() {
    return gLang.has_value();
}

int Device::internetReachability() {
    return gReach;
}
void Device::SetInternetReachability(int r) {
    gReach = r;
}

LocalDateTime Device::Now() {
    if (gFixed) return *gFixed;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
// The time is copied, so the caller's object may go away; null returns to the real clock.
void Device::SetFixedNow(const LocalDateTime* fixed) {
    if (fixed)
        gFixed = *fixed;
    else
        gFixed.reset();
}

}  // namespace tessera
