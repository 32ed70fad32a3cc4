#pragma once
// Texts of the pause panel, the HUD's pairs count, the final panel's record line and the settings page, in English
// and Chinese. The Chinese forms are drawn with the bundled font: each one's characters are listed in
// tools/art/ui_texts.py so the font subset holds them.

#include <string>

namespace tessera {

struct Phrase {
    const char* en;
    const char* zh;
    // The form of the language the game runs in now.
    const char* Get() const;
};

namespace PlayerTexts {
inline constexpr Phrase Paused{"Paused", "已暂停"};
inline constexpr Phrase Resume{"Resume", "继续"};
inline constexpr Phrase Restart{"Restart", "重新开始"};
inline constexpr Phrase Exit{"Exit", "退出"};
// {0} is the number of pairs that can be taken now in the current shape.
inline constexpr Phrase PairsLeft{"Pairs {0}", "可配对 {0}"};
inline constexpr Phrase NewBestTime{"New best time!", "新纪录！"};

inline constexpr Phrase SettingsTitle{"Settings", "设置"};
inline constexpr Phrase Language{"Language", "语言"};
inline constexpr Phrase SoundHeading{"Sound", "声音"};
inline constexpr Phrase Volume{"Volume", "音量"};
inline constexpr Phrase Mute{"Mute", "静音"};
inline constexpr Phrase SoundOn{"On", "开"};
inline constexpr Phrase SoundOff{"Off", "关"};
inline constexpr Phrase TileStyle{"Tile style", "牌面"};
inline constexpr Phrase StyleName[3] = {{"Mahjong", "麻将"}, {"Fruit", "水果"}, {"Plants", "植物"}};
inline constexpr Phrase ResetRecords{"Reset records", "清除记录"};
inline constexpr Phrase ResetQuestion{"Erase every best time and win count?", "清除所有最佳时间和过关次数？"};
inline constexpr Phrase ResetYes{"Erase", "清除"};
inline constexpr Phrase ResetNo{"Keep", "保留"};
inline constexpr Phrase RecordsErased{"Records erased", "记录已清除"};
inline constexpr Phrase Back{"Back", "返回"};
// Each language is offered under its own name.
inline constexpr const char* English = "English";
inline constexpr const char* Chinese = "中文";

// The text with {0} replaced by the argument.
std::string With(const char* pattern, const std::string& arg);
}  // namespace PlayerTexts

}  // namespace tessera
