#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "app/core/Cli.h"

using namespace tessera;

namespace {

struct RunResult {
    int code = -1;
    std::string out;
};

// Runs the game binary with arguments and captures standard output and error together.
RunResult RunBinary(const std::string& args, const std::string& settingsName = "tessera-cli-test.db") {
    std::string settings = (std::filesystem::temp_directory_path() / settingsName).string();
    std::string cmd = std::string(TESSERA_BINARY) + " " + args + " --settings " + settings + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(CommandLine, BinaryAnswersHelpVersionHeadlessAndBadOptions) {
    RunResult help = RunBinary("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* opt : {"--headless", "--play", "--autoplay", "--continue", "--scene", "--dump-level",
                            "--screenshot", "--seed", "--resources", "--settings", "--lang", "--ads"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
    EXPECT_EQ(RunBinary("--version").code, 0);
    EXPECT_EQ(RunBinary("--headless --frames 10").code, 0);

    RunResult bogus = RunBinary("--bogus");
    EXPECT_EQ(bogus.code, 2);
    EXPECT_NE(bogus.out.find("unknown option '--bogus'"), std::string::npos);
    EXPECT_NE(bogus.out.find("usage:"), std::string::npos);
    RunResult unknown = RunBinary("--headless --scene NoSuchScene --frames 1");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.out.find("there is no scene named 'NoSuchScene'"), std::string::npos) << unknown.out;
    EXPECT_NE(unknown.out.find("LevelChallenge"), std::string::npos) << unknown.out;
}

TEST(CommandLine, PlainRunOpensTheStartSceneAndTheMenuLogsItsStart) {
    // 200 frames of 1/60 s pass the start scene's 1.5 s hand-over to the menu.
    std::filesystem::remove(std::filesystem::temp_directory_path() / "tessera-cli-menu-test.db");
    RunResult r = RunBinary("--headless --frames 200 --verbose", "tessera-cli-menu-test.db");
    EXPECT_EQ(r.code, 0) << r.out;
    size_t start = r.out.find("Scene Start\n"), menu = r.out.find("Scene Menu\n");
    ASSERT_NE(start, std::string::npos) << r.out;
    ASSERT_NE(menu, std::string::npos) << r.out;
    EXPECT_LT(start, menu);
    for (const char* line : {"Resolution1 : ", "Resolution2 : ", "MinProgressIdx 4"})
        EXPECT_NE(r.out.find(line, menu), std::string::npos) << line;
    EXPECT_EQ(r.out.find("not registered"), std::string::npos) << r.out;
}

TEST(CommandLine, ParsesValuesAndRefusesBadOnes) {
    ParseResult ok = ParseCommandLine({"--play", "2-15", "--seed", "7", "--lang", "zh", "--ads", "local", "--size",
                                       "720x1280", "--frame-time", "0.02", "--resources", "mods", "--continue", "3"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.playTheme, 2);
    EXPECT_EQ(ok.options.playLevel, 15);
    EXPECT_EQ(ok.options.seed.value_or(0), 7u);
    EXPECT_EQ(ok.options.lang, "zh");
    EXPECT_EQ(ok.options.width, 720);
    EXPECT_EQ(ok.options.height, 1280);
    EXPECT_FLOAT_EQ(ok.options.frameTime, 0.02f);
    EXPECT_EQ(ok.options.resources, std::vector<std::string>{"mods"});
    EXPECT_EQ(ok.options.continueSlot, 3);
    EXPECT_TRUE(ok.options.frameTimeGiven);
    EXPECT_FALSE(ParseCommandLine({"--play", "1-1"}).options.frameTimeGiven);
    ParseResult mouse = ParseCommandLine({"--play", "1-2", "--autoplay-mouse"});
    ASSERT_TRUE(mouse.error.empty()) << mouse.error;
    EXPECT_TRUE(mouse.options.autoplay) << "the mouse player is the built-in player";
    EXPECT_TRUE(mouse.options.autoplayMouse);

    const std::vector<std::vector<std::string>> bad = {
        {"--play", "5-1"},
        {"--play", "1-0"},
        {"--play", "1"},
        {"--continue", "5"},
        {"--lang", "fr"},
        {"--ads", "online"},
        {"--seed", "x"},
        {"--frames", "-1"},
        {"--size", "720"},
        {"--frame-time", "0"},
        {"--style", "3"},
        {"--frames"},
        {"--scene", ""},
        {"--play", "1-99999999999"},
        {"--headless", "--autoplay-mouse"},
    };
    for (const auto& args : bad)
        EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

}  // namespace

namespace {
// The option and argument heading each entry: "  --size WxH   text" in the usage, ".B \-\-size \fIWxH\fR" in roff.
std::vector<std::string> UsageHeads(const std::string& usage) {
    std::vector<std::string> heads;
    size_t at = 0;
    while ((at = usage.find("\n  --", at)) != std::string::npos) {
        size_t start = at + 3, end = usage.find("  ", start);
        heads.push_back(usage.substr(start, end - start));
        at = start;
    }
    return heads;
}

std::vector<std::string> ManHeads(const std::string& man) {
    std::vector<std::string> heads;
    size_t at = 0;
    while ((at = man.find(".TP\n.B ", at)) != std::string::npos) {
        size_t start = at + 7, end = man.find('\n', start);
        std::string h;
        for (size_t i = start; i < end; ++i) {
            if (man.compare(i, 2, "\\-") == 0) {
                h += '-';
                ++i;
            } else if (man.compare(i, 3, "\\fI") == 0 || man.compare(i, 3, "\\fR") == 0) {
                i += 2;
            } else {
                h += man[i];
            }
        }
        heads.push_back(h);
        at = end;
    }
    return heads;
}
}  // namespace

TEST(CommandLine, ManPageListsTheOptionsOfHelpInTheSameOrder) {
    std::string usage = UsageText(), man = ManPageText("9.8.7", "2026-01-02");
    std::vector<std::string> heads = UsageHeads(usage);
    ASSERT_EQ(heads.size(), OptionTable().size());
    EXPECT_EQ(ManHeads(man), heads);
    EXPECT_EQ(man.rfind(".TH TESSERA 6 \"2026-01-02\" \"tessera 9.8.7\"", 0), 0u) << man.substr(0, 80);
    // Every option the parser knows is documented: each one in the table is accepted (with a value if it takes one).
    for (const OptionHelp& h : OptionTable()) {
        std::string value = h.argument.empty() ? "" : std::string(h.argument == "T-L" ? "1-1" : "1");
        if (h.argument == "WxH") value = "720x1280";
        if (h.argument == "en|zh") value = "en";
        if (h.argument == "none|local") value = "none";
        std::vector<std::string> args{std::string(h.option)};
        if (!value.empty()) args.push_back(value);
        EXPECT_EQ(ParseCommandLine(args).error, "") << h.option;
    }
    // Long texts wrap under their column and no usage line runs past 100 characters.
    for (size_t at = 0, next; at < usage.size(); at = next + 1) {
        next = usage.find('\n', at);
        EXPECT_LE(next - at, 100u) << usage.substr(at, next - at);
    }
}
