#pragma once
// Every text the game writes into its own labels, in English and in Chinese. The Chinese forms are drawn with the
// bundled font, whose subset tools/art/ui_texts.py lists: a text added here goes there too.

#include <string>
#include <vector>

namespace tessera {

struct Words {
    const char* en;
    const char* zh;
    // The form of the language the game runs in.
    const char* Get() const;
};

namespace Texts {
inline constexpr Words BannerStyle[3] = {
    {"Tessera: classic mahjong tiles", "立体对对碰：经典麻将牌"},
    {"Tessera: match the fruit tiles", "立体对对碰：水果方块配对"},
    {"Tessera: match the plant tiles", "立体对对碰：植物方块配对"},
};
inline constexpr Words CardTheme[4] = {
    {"45 levels in the first scenery", "第一个场景共 45 关"},
    {"60 levels in the second scenery", "第二个场景共 60 关"},
    {"60 levels in the third scenery", "第三个场景共 60 关"},
    {"60 levels in the fourth scenery", "第四个场景共 60 关"},
};
inline constexpr Words ThemeName[4] = {
    {"Garden", "花园"},
    {"Mountain rock", "山石"},
    {"Lake and bridges", "湖泊与桥"},
    {"Blossom", "樱花"},
};
// {0} levels won of {1}.
inline constexpr Words LevelsWon{"{0} of {1} won", "已过 {0}/{1} 关"};
inline constexpr Words NextLevel{"Next", "下一关"};
// The slot entry's level and the one-cell screen's label; the English forms are the stored screens' own.
inline constexpr Words SlotLevel{"Level: ", "关卡："};
inline constexpr Words CellLevel{"Level:", "关卡："};
// The play scene's level label: "L" + theme-level in English, these words before it in Chinese.
inline constexpr Words HudLevel{"L", "关卡 "};
inline constexpr Words DamagedSlot{"Damaged", "存档无法继续"};
inline constexpr Words OlderScreens{"Older screens", "旧版选关界面"};
inline constexpr Words OlderScreenName[4] = {
    {"List", "列表"},
    {"Wall", "方块墙"},
    {"Single", "单关"},
    {"Random 9", "随机九格"},
};
inline constexpr Words RandomLevels{"Random levels", "随机关卡"};
// {0} is the theme's name.
inline constexpr Words LevelList{"{0} - level list", "{0} - 关卡列表"};

// The pause panel, the HUD's pairs count, the final panel's record line and the settings page.
inline constexpr Words Paused{"Paused", "已暂停"};
inline constexpr Words Resume{"Resume", "继续"};
inline constexpr Words Restart{"Restart", "重新开始"};
inline constexpr Words Exit{"Exit", "退出"};
// {0} is the number of pairs that can be taken now in the current shape.
inline constexpr Words PairsLeft{"Pairs {0}", "可配对 {0}"};
inline constexpr Words NewBestTime{"New best time!", "新纪录！"};

inline constexpr Words SettingsTitle{"Settings", "设置"};
inline constexpr Words Language{"Language", "语言"};
inline constexpr Words SoundHeading{"Sound", "声音"};
inline constexpr Words Volume{"Volume", "音量"};
inline constexpr Words Mute{"Mute", "静音"};
inline constexpr Words SoundOn{"On", "开"};
inline constexpr Words SoundOff{"Off", "关"};
inline constexpr Words TileStyle{"Tile style", "牌面"};
inline constexpr Words StyleName[3] = {{"Mahjong", "麻将"}, {"Fruit", "水果"}, {"Plants", "植物"}};
inline constexpr Words ResetRecords{"Reset records", "清除记录"};
inline constexpr Words ResetQuestion{"Erase every best time and win count?", "清除所有最佳时间和过关次数？"};
inline constexpr Words ResetYes{"Erase", "清除"};
inline constexpr Words ResetNo{"Keep", "保留"};
inline constexpr Words RecordsErased{"Records erased", "记录已清除"};
inline constexpr Words Back{"Back", "返回"};
// Told once on screen when the settings file cannot take the game's writes (read-only, full, locked).
inline constexpr Words CannotSave{"Your game cannot be saved now", "游戏暂时无法保存"};
inline constexpr Words KeepsTrying{"The game keeps trying to save it", "游戏会自动重新保存"};
// Each language is offered under its own name.
inline constexpr const char* English = "English";
inline constexpr const char* Chinese = "中文";

// Every entry above, for the checks that each one fits and has its glyphs.
std::vector<const Words*> All();
// The text with {0}, {1} ... replaced by the arguments.
std::string Format(const char* pattern, const std::vector<std::string>& args);
}  // namespace Texts

}  // namespace tessera
