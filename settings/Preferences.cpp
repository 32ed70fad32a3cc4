/*
 * Reads the player's choices out of the store and repairs them on the way: an unknown language
 * becomes the system's, a volume outside its range the default. On writing, the volume is clamped
 * while the language goes in as given. No copy is held here, so a changed setting shows at the
 * next read.
 */
#include "settings/Preferences.h"

#include <algorithm>

#include "settings/SettingsKeys.h"

namespace tessera::Preferences {

namespace {
// Beyond every theme's level count, as far as the older level screens read records.
constexpr int kRecordLevels = 200;
constexpr int kThemes = 4;
}  // namespace

Language StoredLanguage(const SettingsStore& store) {
    int v = Get(store, Keys::Language());
    // An absent key reads as 0, which equals LanguageOfSystem, so a store without a choice follows
    // the system.
    return v == LanguageEnglish || v == LanguageChinese ? Language(v) : LanguageOfSystem;
}

void StoreLanguage(SettingsStore& store, Language language) {
    Set(store, Keys::Language(), int(language));
}

bool UseChinese(const SettingsStore& store, const std::string& systemLanguage, bool languageGivenOnCommandLine) {
    const bool systemChinese = systemLanguage == "ChineseSimplified" || systemLanguage == "ChineseTraditional";
    // With the flag set the stored choice is passed over: stored English with "ChineseTraditional"
    // still gives Chinese.
    if (languageGivenOnCommandLine) return systemChinese;
    switch (StoredLanguage(store)) {
        case LanguageEnglish:
            return false;
        case LanguageChinese:
            return true;
        default:
            return systemChinese;
    }
}

int Volume(const SettingsStore& store) {
    int v = Get(store, Keys::SoundVolume());
    // Not clamped: 105 reads as 80, not 100, and so does the 0 of an absent key.
    if (v < kVolumeMin || v > kVolumeMax) return kVolumeDefault;
    return v;
}

void StoreVolume(SettingsStore& store, int percent) {
    Set(store, Keys::SoundVolume(), std::clamp(percent, kVolumeMin, kVolumeMax));
}

bool Muted(const SettingsStore& store) {
    return Get(store, Keys::SoundMute()) == 1;
}

void StoreMuted(SettingsStore& store, bool muted) {
    Set(store, Keys::SoundMute(), muted ? 1 : 0);
}

void ResetRecords(SettingsStore& store) {
    // Only keys that hold something are written, so the store does not grow by a reset.
    for (int t = 0; t < kThemes; ++t) {
        if (Get(store, Keys::RecordFinalAllCount(t)) != 0) Set(store, Keys::RecordFinalAllCount(t), 0);
        for (int l = 0; l < kRecordLevels; ++l) {
            // NaN differs from 0 too, so a damaged time is also reset.
            if (Get(store, Keys::RecordTime(t, l)) != 0.0f) Set(store, Keys::RecordTime(t, l), 0.0f);
            if (Get(store, Keys::RecordCount(t, l)) != 0) Set(store, Keys::RecordCount(t, l), 0);
        }
    }
}

}  // namespace tessera::Preferences
