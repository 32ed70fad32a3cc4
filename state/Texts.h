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

// Every entry above, for the checks that each one fits and has its glyphs.
std::vector<const Words*> All();
// The text with {0}, {1} ... replaced by the arguments.
std::string Format(const char* pattern, const std::vector<std::string>& args);
}  // namespace Texts

}  // namespace tessera
