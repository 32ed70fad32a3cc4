"""Every text drawn into a picture, and every text the game shows in its own
labels.  Change wording here and run make_art.sh: pictures and the font
subset follow."""

TITLE = {
    "en": ("TESSERA", "3D tile match"),
    "zh": ("立体对对碰", "Tessera"),
}

# Start-of-game description, dead-end message, (unused) reshuffle note and
# the lock refusal: one title line and one or two body lines each.
MESSAGES = {
    "dcp": {
        "en": ("How to play", "Pick two free tiles with the same picture.",
               "A tile is free when it is open on the left or right and in front or behind."),
        "zh": ("玩法", "点选两块图案相同的空闲方块即可消除。",
               "方块左右至少一侧、前后至少一侧没有方块时为空闲。"),
    },
    "des_d1": {
        "en": ("No pair can be made", "This shape has no free pair left.",
               "Touch a tile of another shape to go on."),
        "zh": ("无法配对", "当前形状已没有可消除的方块对。",
               "点选其他形状的方块继续游戏。"),
    },
    "des_d2": {
        "en": ("Tiles shuffled", "The pictures of this shape were dealt again.", ""),
        "zh": ("已重新洗牌", "当前形状的图案已重新分配。", ""),
    },
    "des_d3": {
        "en": ("The shape is locked", "Turn the lock off to switch to another shape.", ""),
        "zh": ("形状已锁定", "关闭锁定后才能切换到其他形状。", ""),
    },
}

HELP_TITLE = {"en": "How to play", "zh": "玩法说明"}

HELP_LINES = {
    "en": [
        "Pick two free tiles with the same picture to clear them.",
        "A tile is free when it is open on the left or right, and in front or behind. Tiles above or below never block it.",
        "You clear one shape at a time; the other shapes look blank. Touch a tile of another shape to switch to it, unless the lock is on.",
        "The hint button marks a pair for ten seconds. There are five hints in each game.",
        "When a shape has no pair left, its pictures are dealt again for you.",
        "Drag to turn and tilt the view. The zoom button moves the camera closer or back.",
        "Your game is saved when you leave. Continue it from the menu.",
    ],
    "zh": [
        "点选两块图案相同的空闲方块即可消除。",
        "方块左右至少一侧、前后至少一侧没有方块时为空闲。上方或下方的方块不会挡住它。",
        "每次只消除一个形状，其他形状显示为空白。点选其他形状的方块可以切换形状，锁定时除外。",
        "提示按钮会把一对方块标出十秒。每局有五次提示。",
        "当前形状没有可配对的方块时，图案会自动重新分配。",
        "拖动可以旋转和倾斜视角。缩放按钮让镜头拉近或拉远。",
        "离开时游戏会自动保存，可以在主菜单继续。",
    ],
}

CREDITS = {
    "en": ["Credits",
           "Fruit and plant pictures: Twemoji by Twitter, Inc and other contributors, CC BY 4.0, modified.",
           "Font: Noto Sans CJK, SIL Open Font License 1.1. Full list in LICENSES.md.",
           "Tap anywhere to close."],
    "zh": ["致谢",
           "水果与植物图案：Twemoji（Twitter, Inc 及其他贡献者），CC BY 4.0，已修改。",
           "字体：Noto Sans CJK，SIL Open Font License 1.1。完整列表见 LICENSES.md。",
           "点击任意位置关闭。"],
}

FINAL = {"en": "Well done!", "zh": "恭喜过关！"}

# Words the game may put into its own labels at run time (HUD, level list,
# slots panel, final panel).  Only their characters matter: they go into
# the font subset.
RUNTIME_WORDS = [
    "关卡 时间 最佳 提示 剩余 方块 继续 返回 帮助 主菜单 再玩一次 退出 随机 上一页 下一页",
    "新纪录 用时 胜利 次数 存档 空 花园 山石 湖泊 桥 花 主题 麻将 水果 植物 锁定 解锁 缩放 洗牌",
    "年月日时分秒 第页关 一二三四五六七八九十百零",
    "Level Tiles Time Best Hint New record Game over",
    # Pause panel, pairs count, record line and the settings page (state/Texts.h).
    "已暂停 继续 重新开始 退出 可配对 新纪录！ 设置 语言 声音 音量 静音 开 关 牌面 麻将 水果 植物",
    "清除记录 清除所有最佳时间和过关次数？ 清除 保留 记录已清除 返回 中文",
]


def game_texts():
    """The texts the game writes into its own labels (state/Texts.h), both
    languages: every string literal of that header."""
    import re
    from pathlib import Path
    header = Path(__file__).resolve().parents[2] / "state" / "Texts.h"
    source = header.read_text(encoding="utf-8")
    return re.findall(r'"((?:[^"\\]|\\.)*)"', source)


def all_text():
    parts = []
    for pair in TITLE.values():
        parts.extend(pair)
    for msg in MESSAGES.values():
        for lines in msg.values():
            parts.extend(lines)
    parts.extend(HELP_TITLE.values())
    for lines in HELP_LINES.values():
        parts.extend(lines)
    for lines in CREDITS.values():
        parts.extend(lines)
    parts.extend(FINAL.values())
    parts.extend(RUNTIME_WORDS)
    parts.extend(game_texts())
    return "".join(parts)
