#pragma once
// What the settings page stores: the language, the sound's volume and mute, and the reset of every record.

#include <string>

#include "platform/Settings.h"

namespace tessera::Preferences {

enum Language { LanguageOfSystem = 0, LanguageEnglish = 1, LanguageChinese = 2 };

// The stored choice; anything other than English or Chinese is the system's.
Language StoredLanguage(const SettingsStore& store);
void StoreLanguage(SettingsStore& store, Language language);
// Chinese texts: a choice on the command line first, then the stored one, then the system's language.
bool UseChinese(const SettingsStore& store, const std::string& systemLanguage, bool languageGivenOnCommandLine);

constexpr int kVolumeDefault = 80, kVolumeMin = 10, kVolumeMax = 100, kVolumeStep = 10;
// Percent in 10-100; absent or damaged reads as the default. Silence is the mute switch, not a volume of 0.
int Volume(const SettingsStore& store);
void StoreVolume(SettingsStore& store, int percent);
bool Muted(const SettingsStore& store);
void StoreMuted(SettingsStore& store, bool muted);

// Every level's best time and win count and every theme's win count back to none. Saved games stay.
void ResetRecords(SettingsStore& store);

}  // namespace tessera::Preferences
