#pragma once
// Screen, language, network reachability and the local clock.

#include <string>

namespace tessera {

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct Device {
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int w, int h);
    static float dpi();
    // "ChineseSimplified", "ChineseTraditional", "English", ... from the system locale unless overridden.
    static std::string systemLanguage();
    static void SetSystemLanguage(const std::string& name);
    // Whether SetSystemLanguage put a language in place of the system's (the command line's --lang does).
    static bool systemLanguageGiven();
    static std::string LanguageFromLocale(const std::string& locale);
    // 0 not reachable, 1 carrier, 2 local network. This build never goes online, so 0 by default.
    static int internetReachability();
    static void SetInternetReachability(int r);
    // The local clock; tests can fix it.
    static LocalDateTime Now();
    static void SetFixedNow(const LocalDateTime* fixed);
};

}  // namespace tessera
