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
RunResult RunBinary(const std::string& args) {
    std::string settings = (std::filesystem::temp_directory_path() / "tessera-cli-test.db").string();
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
    for (const char* opt : {"--headless", "--play", "--autoplay", "--continue", "--scene", "--dump-level", "--screenshot",
                            "--seed", "--resources", "--settings", "--lang", "--ads"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
    EXPECT_EQ(RunBinary("--version").code, 0);
    EXPECT_EQ(RunBinary("--headless --frames 10").code, 0);

    RunResult bogus = RunBinary("--bogus");
    EXPECT_EQ(bogus.code, 2);
    EXPECT_NE(bogus.out.find("unknown option '--bogus'"), std::string::npos);
    EXPECT_NE(bogus.out.find("usage:"), std::string::npos);
    EXPECT_EQ(RunBinary("--headless --scene NoSuchScene --frames 1").code, 2);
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

    const std::vector<std::vector<std::string>> bad = {
        {"--play", "5-1"},   {"--play", "1-0"},      {"--play", "1"},       {"--continue", "5"},
        {"--lang", "fr"},    {"--ads", "online"},    {"--seed", "x"},       {"--frames", "-1"},
        {"--size", "720"},   {"--frame-time", "0"},  {"--style", "3"},      {"--frames"},
        {"--scene", ""},     {"--play", "1-99999999999"},
    };
    for (const auto& args : bad) EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

}  // namespace
