/*
 * Turns the program's arguments into an Options record and writes the --help text and the roff
 * manual page. Both texts walk OptionTable, but the parser does not: ParseCommandLine recognises
 * options in its own chain of comparisons, so a new option needs a row in the table and a branch
 * there. Parsing stops at the first bad option or value and hands back the message in
 * ParseResult::error. Nothing here prints or exits; callers do that with the returned strings.
 */
#include "app/core/Cli.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tessera {

namespace {
// Larger windows need gigabytes of frame buffers; the window also checks what OpenGL can draw.
constexpr int kMaxSide = 8192;

// The whole text as one decimal float.
bool ParseFloat(const std::string& s, float& out) {
#ifdef __EMSCRIPTEN__
    // This libc++ has no float from_chars.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtof stops at the first character it cannot use, so end shows whether the whole text was a
    // number: "0.5x" leaves end at the x and is refused. It would also skip leading blanks, which
    // from_chars does not, hence the test above.
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size();
#else
    // "inf" and "nan" count as floats here, so callers must check the range in a way that turns
    // them down.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
#endif
}

// lo and hi are both allowed values. out is written only on success, so a failed parse leaves the
// option's default alone. Empty text, "12a", a leading blank or plus sign and a number too large
// for int are all refused.
bool ParseInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Splits at the first sep and needs a number of at least 1 on each side: "2-15" gives 2 and 15,
// while "-1-2" fails on its empty first half. When only the second half is bad, a has already been
// written, so callers must drop the result on false.
bool ParsePair(const std::string& s, char sep, int& a, int& b, int hiA, int hiB) {
    size_t d = s.find(sep);
    if (d == std::string::npos) return false;
    return ParseInt(s.substr(0, d), 1, hiA, a) && ParseInt(s.substr(d + 1), 1, hiB, b);
}
}  // namespace

const std::vector<OptionHelp>& OptionTable() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the string_views point at literals. Rows are printed in this order.
    static const std::vector<OptionHelp> table = {
        {"--lang", "en|zh", "interface language (default: the one chosen in the game, else the system's)"},
        {"--ads", "none|local", "advert service: none (default), or offline house adverts"},
        {"--seed", "N", "seed the shared random generator (unseeded in normal play)"},
        {"--resources", "DIR", "look for resources in DIR before the installed ones (repeatable)"},
        {"--settings", "FILE", "stored settings file (default: $XDG_DATA_HOME/tessera/settings.db)"},
        {"--log", "FILE", "diagnostic log (default: tessera.log beside the settings)"},
        {"--headless", "", "no window; fixed frame time"},
        {"--frames", "N", "stop after N frames"},
        {"--frame-time", "S",
         "fixed frame time in seconds (headless default 1/60); in a window, frames then follow each other without "
         "waiting"},
        {"--render-scale", "S",
         "share of the window's size the 3D view draws at while it moves, 0.25-1 (default: 0.7 with a software "
         "renderer, else 1; in a browser it follows the frame rate); still pictures are always drawn at full size"},
        {"--play", "T-L", "start level L of theme T (1-based)"},
        {"--autoplay", "", "a built-in player plays the level through the real input path"},
        {"--autoplay-pairs", "N", "autoplay stops after N pairs and exits the level (the game is saved)"},
        {"--autoplay-mouse", "", "autoplay through mouse events in the window's own event queue (not with --headless)"},
        {"--continue", "S", "continue saved slot S (0-4)"},
        {"--scene", "NAME",
         "start in any registered scene; older level screens: LevelScroll, LevelCubeWall, LevelCubeSingle, "
         "LevelCubeRandom"},
        {"--dump-level", "T-L", "print a built level and exit"},
        {"--style", "S", "face style: 0 mahjong, 1 fruit, 2 plants"},
        {"--screenshot", "FILE", "write a PNG of the last frame (with --frames)"},
        {"--size", "WxH", "window size in pixels"},
        {"--verbose", "", "diagnostic lines on standard error"},
        {"--help", "", "this text"},
        {"--version", "", "the version"},
    };
    return table;
}

// Fills each line word by word up to kWidth characters, with the option on the left and its text
// starting at kTextColumn.
std::string UsageText() {
    constexpr size_t kTextColumn = 24, kWidth = 100;
    std::string out = "usage: tessera [options]\n";
    for (const OptionHelp& h : OptionTable()) {
        // Words wrap onto lines indented to the text column.
        std::string line = "  ";
        line.append(h.option);
        if (!h.argument.empty()) line.append(" ").append(h.argument);
        // "  --seed N" is 10 characters long and gets 14 blanks. An entry that already reaches the
        // text column still gets one, so it cannot run into its text.
        line.append(line.size() < kTextColumn ? kTextColumn - line.size() : 1, ' ');
        size_t pos = 0;
        bool first = true;
        while (pos < h.text.size()) {
            size_t end = h.text.find(' ', pos);
            // The last word has no blank after it; end becomes the text's size, and pos = end + 1
            // then ends the loop.
            if (end == std::string_view::npos) end = h.text.size();
            std::string_view word = h.text.substr(pos, end - pos);
            // The 1 is the blank before the word: on a line of 94 characters a word of 5 still
            // fits, one of 6 moves down. Without the test of first, a word too long for any line
            // would leave a line of nothing but blanks before it.
            if (!first && line.size() + 1 + word.size() > kWidth) {
                out += line + "\n";
                line = std::string(kTextColumn, ' ');
                first = true;
            }
            if (!first) line += ' ';
            line += word;
            first = false;
            pos = end + 1;
        }
        out += line + "\n";
    }
    return out;
}

namespace {
// roff takes a leading dot or apostrophe as a request and a backslash as an escape; a plain '-' may print as a
// hyphen, which breaks copying options from the page.
std::string Roff(std::string_view s) {
    std::string out;
    // \& prints nothing but keeps the dot or apostrophe from being the first character of the
    // line. Only the start of s is looked at, so a text passed in must be a single line.
    if (!s.empty() && (s[0] == '.' || s[0] == '\'')) out.append("\\&");
    for (char c : s) {
        if (c == '\\')
            out.append("\\e");
        else if (c == '-')
            out.append("\\-");
        else
            out.push_back(c);
    }
    return out;
}
}  // namespace

// The fixed sections are roff already and do not go through Roff, so their escapes are written by
// hand; only the table's strings are escaped. version and date go between the quotes of .TH as
// they come and must not contain a quote themselves. The .nh request turns hyphenation off.
std::string ManPageText(std::string_view version, std::string_view date) {
    std::string out;
    out.append(".TH TESSERA 6 \"").append(date).append("\" \"tessera ").append(version).append("\" \"Games\"\n.nh\n");
    out += ".SH NAME\ntessera \\- 3D tile-matching puzzle game\n";
    out += ".SH SYNOPSIS\n.B tessera\n[\\fIoptions\\fR]\n";
    out +=
        ".SH DESCRIPTION\n"
        "Tessera is a single-player puzzle game: every level is a set of 3D shapes built from cube tiles, cleared "
        "by picking pairs of free tiles with equal faces.\n"
        "A tile is free unless both of its neighbours along one horizontal axis are there.\n"
        "Hints, an automatic reshuffle, an orbit camera, four scenery themes with 225 levels, three face styles, "
        "best times and five saved-game slots; English and Chinese texts.\n"
        ".PP\nWithout options the game opens its window at the start scene, which hands over to the menu.\n";
    out += ".SH OPTIONS\n";
    for (const OptionHelp& h : OptionTable()) {
        // .TP takes the next line as the tag and what follows as its indented body, so option and
        // argument must share one line and the text must start a new one. "--seed" with "N"
        // becomes .B \-\-seed \fIN\fR.
        out.append(".TP\n.B ").append(Roff(h.option));
        if (!h.argument.empty()) out.append(" \\fI").append(Roff(h.argument)).append("\\fR");
        out.append("\n").append(Roff(h.text)).append("\n");
    }
    out +=
        ".SH EXIT STATUS\n"
        "0 when the run ends normally; 2 for a bad option or value, an unknown scene, a level or slot that cannot "
        "be played, missing resources, or a window run with no display.\n";
    out +=
        ".SH FILES\n"
        ".TP\n.I $XDG_DATA_HOME/tessera/settings.db\n"
        "stored settings, records and saved games (an SQLite database; default ~/.local/share)\n"
        ".TP\n.I /usr/share/tessera/Resources\n"
        "levels, pictures and fonts; also looked for beside the binary and in $XDG_DATA_DIRS\n";
    return out;
}

// Reads the arguments from left to right. A repeated option overwrites its earlier value, except
// --resources, which collects its folders.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r that still holds the options read so far, so callers must look at error
    // before they use options.
    auto fail = [&](const std::string& msg) {
        r.error = msg;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument, even one that starts with dashes, and moves i past it so that
        // the loop does not read it as an option. False means the line ended first.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Only sets a flag and reads on, so a bad option later in the line still makes the
            // whole line an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-mouse") {
            o.autoplay = true;
            o.autoplayMouse = true;
        } else if (a == "--lang") {
            if (!value(v) || (v != "en" && v != "zh")) return fail("--lang takes en or zh");
            o.lang = v;
        } else if (a == "--ads") {
            if (!value(v) || (v != "none" && v != "local")) return fail("--ads takes none or local");
            o.ads = v;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v)) return fail("--seed takes a number");
            // For an unsigned type from_chars refuses a minus sign. The seed is stored in an
            // optional, so 0 is a seed like any other.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || p != v.data() + v.size()) return fail("--seed takes a number, not '" + v + "'");
            o.seed = s;
        } else if (a == "--resources") {
            if (!value(v) || v.empty()) return fail("--resources takes a folder");
            o.resources.push_back(v);
        } else if (a == "--settings") {
            if (!value(v) || v.empty()) return fail("--settings takes a file");
            o.settingsFile = v;
        } else if (a == "--log") {
            if (!value(v) || v.empty()) return fail("--log takes a file");
            o.logFile = v;
        } else if (a == "--frames") {
            // 0 is accepted and asks for no frames at all; the default of -1 means no limit.
            if (!value(v) || !ParseInt(v, 0, 1000000000, o.frames)) return fail("--frames takes a count");
        } else if (a == "--frame-time") {
            if (!value(v)) return fail("--frame-time takes seconds");
            float f = 0;
            // Comparisons with NaN are false, so !(f > 0) refuses "nan" where f <= 0 would let it
            // through. Exactly 1 is allowed.
            if (!ParseFloat(v, f) || !(f > 0) || f > 1 || !std::isfinite(f))
                return fail("--frame-time takes seconds between 0 and 1");
            o.frameTime = f;
            // frameTime has a usable default, so its value alone could not show that the option
            // was given.
            o.frameTimeGiven = true;
        } else if (a == "--render-scale") {
            float f = 0;
            if (!value(v) || !ParseFloat(v, f) || !(f >= 0.25f && f <= 1.0f))
                return fail("--render-scale takes a share between 0.25 and 1");
            o.renderScale = f;
        } else if (a == "--play") {
            // These caps are only the outer bounds. PrepareStart checks the level against the
            // theme's own count, and it relies on the cap of 4 when it uses the theme as an index.
            if (!value(v) || !ParsePair(v, '-', o.playTheme, o.playLevel, 4, 60))
                return fail("--play takes T-L, such as 1-1");
        } else if (a == "--dump-level") {
            if (!value(v) || !ParsePair(v, '-', o.dumpTheme, o.dumpLevel, 1000, 100000))
                return fail("--dump-level takes T-L, such as 1-1");
        } else if (a == "--autoplay-pairs") {
            // Does not set o.autoplay; AttachAutoPlayer takes any count from 0 up as a request for
            // the built-in player.
            if (!value(v) || !ParseInt(v, 0, 100000, o.autoplayPairs)) return fail("--autoplay-pairs takes a count");
        } else if (a == "--continue") {
            if (!value(v) || !ParseInt(v, 0, 4, o.continueSlot)) return fail("--continue takes a slot 0-4");
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene takes a scene name");
            o.scene = v;
        } else if (a == "--style") {
            if (!value(v) || !ParseInt(v, 0, 2, o.style)) return fail("--style takes 0, 1 or 2");
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot takes a file");
            o.screenshot = v;
        } else if (a == "--size") {
            if (!value(v) || !ParsePair(v, 'x', o.width, o.height, kMaxSide, kMaxSide))
                return fail("--size takes WxH, each from 1 to " + std::to_string(kMaxSide) + ", such as 720x1280");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (o.autoplayMouse && o.headless) return fail("--autoplay-mouse needs the window; leave out --headless");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs the window; leave out --headless");
    return r;
}

}  // namespace tessera
