#include "app/core/Cli.h"

#include <charconv>
#include <cmath>

namespace tessera {

namespace {
// Larger windows need gigabytes of frame buffers; the window also checks what OpenGL can draw.
constexpr int kMaxSide = 8192;

bool ParseInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParsePair(const std::string& s, char sep, int& a, int& b, int hiA, int hiB) {
    size_t d = s.find(sep);
    if (d == std::string::npos) return false;
    return ParseInt(s.substr(0, d), 1, hiA, a) && ParseInt(s.substr(d + 1), 1, hiB, b);
}
}  // namespace

std::string UsageText() {
    return "usage: tessera [options]\n"
           "  --lang en|zh          interface language (default: from the system)\n"
           "  --ads none|local      advert service: none, or offline house adverts\n"
           "  --seed N              seed the shared random generator\n"
           "  --resources DIR       look for resources in DIR first (repeatable)\n"
           "  --settings FILE       stored settings file (default: $XDG_DATA_HOME/tessera/settings.db)\n"
           "  --log FILE            diagnostic log file (default: beside the settings)\n"
           "  --headless            no window; fixed frame time\n"
           "  --frames N            stop after N frames\n"
           "  --frame-time S        fixed frame time in seconds (headless default 1/60); in a window,\n"
           "                        frames then follow each other without waiting\n"
           "  --play T-L            start level L of theme T (1-based)\n"
           "  --autoplay            a built-in player plays the level\n"
           "  --autoplay-pairs N    autoplay stops after N pairs and exits the level\n"
           "  --autoplay-mouse      autoplay with mouse events through the window (not with --headless)\n"
           "  --continue S          continue saved slot S (0-4)\n"
           "  --scene NAME          start in the named scene; older level screens: LevelScroll,\n"
           "                        LevelCubeWall, LevelCubeSingle, LevelCubeRandom\n"
           "  --dump-level T-L      print a built level and exit\n"
           "  --style S             face style 0 mahjong, 1 fruit, 2 plants\n"
           "  --screenshot FILE     write a PNG of the last frame (with --frames)\n"
           "  --size WxH            window size in pixels\n"
           "  --verbose             diagnostic lines on standard error\n"
           "  --help                this text\n"
           "  --version             the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](const std::string& msg) {
        r.error = msg;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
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
            if (!value(v) || !ParseInt(v, 0, 1000000000, o.frames)) return fail("--frames takes a count");
        } else if (a == "--frame-time") {
            if (!value(v)) return fail("--frame-time takes seconds");
            float f = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
            if (ec != std::errc() || p != v.data() + v.size() || !(f > 0) || f > 1 || !std::isfinite(f))
                return fail("--frame-time takes seconds between 0 and 1");
            o.frameTime = f;
            o.frameTimeGiven = true;
        } else if (a == "--play") {
            if (!value(v) || !ParsePair(v, '-', o.playTheme, o.playLevel, 4, 60))
                return fail("--play takes T-L, such as 1-1");
        } else if (a == "--dump-level") {
            if (!value(v) || !ParsePair(v, '-', o.dumpTheme, o.dumpLevel, 1000, 100000))
                return fail("--dump-level takes T-L, such as 1-1");
        } else if (a == "--autoplay-pairs") {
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
    if (o.autoplayMouse && o.headless) return fail("--autoplay-mouse needs the window; leave out --headless");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs the window; leave out --headless");
    return r;
}

}  // namespace tessera
