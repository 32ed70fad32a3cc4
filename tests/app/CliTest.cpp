/*
 * Tests the game's command line in two ways: by running the built binary as a child process and
 * checking its exit code, printed text and stored settings, and by calling the parser and the
 * help-text functions directly. RunBinary goes through a shell and captures the output, while
 * RunUntilSignal forks and execs because it needs the process id to send a signal. Tests that look
 * at saved games keep a settings file in a temporary folder and read it back from outside the game
 * with CommittedValue. In those tests the order of runs matters, as one run stores the state that
 * a later one continues or fails on.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/core/Cli.h"
#include "tests/support/SettingsFile.h"

using namespace tessera;

namespace {

struct RunResult {
    int code = -1;
    std::string out;
};

// Runs the game binary with arguments and captures standard output and error together.
RunResult RunBinary(const std::string& args, const std::string& settingsName = "tessera-cli-test.db") {
    // The command line reaches the shell unquoted, so args is split at spaces and a path inside it
    // must hold no space or shell character.
    std::string settings = (std::filesystem::temp_directory_path() / settingsName).string();
    std::string cmd = std::string(TESSERA_BINARY) + " " + args;
    // If args names no settings file, one in the temporary folder is used. Nothing here deletes
    // it, so runs with the same settingsName see what earlier ones stored.
    if (args.find("--settings") == std::string::npos) cmd += " --settings " + settings;
    // popen hands back a single stream, so error text is merged into standard output and checks on
    // r.out see both.
    cmd += " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    // If no process could be started, code keeps its -1, which no exit status can equal, and an
    // expectation of 0 or 2 fails.
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The output has been read to its end by now. Closing the pipe earlier could stop a child that
    // is still writing with SIGPIPE and change its result.
    int st = pclose(p);
    // pclose returns a wait status, not an exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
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
    // The reply must name the missing scene and also mention LevelChallenge. That name is not in
    // the arguments, so it has to come from the binary's own answer.
    RunResult unknown = RunBinary("--headless --scene NoSuchScene --frames 1");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.out.find("there is no scene named 'NoSuchScene'"), std::string::npos) << unknown.out;
    EXPECT_NE(unknown.out.find("LevelChallenge"), std::string::npos) << unknown.out;
}

TEST(CommandLine, PlainRunOpensTheStartSceneAndTheMenuLogsItsStart) {
    // 200 frames of 1/60 s pass the start scene's 1.5 s hand-over to the menu.
    std::filesystem::remove(std::filesystem::temp_directory_path() / "tessera-cli-menu-test.db");
    // At 1/60 s a frame, 200 frames are about 3.3 s, well past the hand-over. The settings file
    // was removed first so that values from an earlier test run cannot affect this one.
    RunResult r = RunBinary("--headless --frames 200 --verbose", "tessera-cli-menu-test.db");
    EXPECT_EQ(r.code, 0) << r.out;
    // The newline in each pattern keeps a longer scene name with the same beginning from matching.
    size_t start = r.out.find("Scene Start\n"), menu = r.out.find("Scene Menu\n");
    // Both positions must be real before they are compared: npos is the largest size_t, so a
    // missing menu line would pass the order check below.
    ASSERT_NE(start, std::string::npos) << r.out;
    ASSERT_NE(menu, std::string::npos) << r.out;
    EXPECT_LT(start, menu);
    // The search starts at the menu's line, so the same text logged earlier does not count.
    for (const char* line : {"Resolution1 : ", "Resolution2 : ", "MinProgressIdx 4"})
        EXPECT_NE(r.out.find(line, menu), std::string::npos) << line;
    EXPECT_EQ(r.out.find("not registered"), std::string::npos) << r.out;
}

TEST(CommandLine, LanguageReachesASceneStartedByName) {
    // The start scene is skipped; the menu still opens in the language asked for.
    std::filesystem::remove(std::filesystem::temp_directory_path() / "tessera-cli-lang-test.db");
    RunResult zh = RunBinary("--headless --scene Menu --lang zh --frames 3 --verbose", "tessera-cli-lang-test.db");
    EXPECT_EQ(zh.code, 0) << zh.out;
    EXPECT_NE(zh.out.find("ChangeSpriteImage title_zh"), std::string::npos) << zh.out;
    // This run shares the settings file with the zh run, so --lang en has to win over whatever
    // that run left there.
    RunResult en = RunBinary("--headless --scene Menu --lang en --frames 3 --verbose", "tessera-cli-lang-test.db");
    EXPECT_EQ(en.out.find("title_zh"), std::string::npos) << en.out;
}

TEST(CommandLine, ParsesValuesAndRefusesBadOnes) {
    ParseResult ok = ParseCommandLine({"--play", "2-15", "--seed", "7", "--lang", "zh", "--ads", "local", "--size",
                                       "720x1280", "--frame-time", "0.02", "--resources", "mods", "--continue", "3"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.playTheme, 2);
    EXPECT_EQ(ok.options.playLevel, 15);
    // value_or(0) makes a missing seed compare as 0 and fail the check, without reading an empty
    // optional.
    EXPECT_EQ(ok.options.seed.value_or(0), 7u);
    EXPECT_EQ(ok.options.lang, "zh");
    EXPECT_EQ(ok.options.width, 720);
    EXPECT_EQ(ok.options.height, 1280);
    EXPECT_FLOAT_EQ(ok.options.frameTime, 0.02f);
    EXPECT_EQ(ok.options.resources, std::vector<std::string>{"mods"});
    EXPECT_EQ(ok.options.continueSlot, 3);
    // frameTimeGiven separates a frame time set on the command line from the default, which the
    // number alone cannot show.
    EXPECT_TRUE(ok.options.frameTimeGiven);
    EXPECT_FALSE(ParseCommandLine({"--play", "1-1"}).options.frameTimeGiven);
    ParseResult mouse = ParseCommandLine({"--play", "1-2", "--autoplay-mouse"});
    ASSERT_TRUE(mouse.error.empty()) << mouse.error;
    EXPECT_TRUE(mouse.options.autoplay) << "the mouse player is the built-in player";
    EXPECT_TRUE(mouse.options.autoplayMouse);

    // Each entry must give an error: values out of range (theme 5, level 0, slot 5), values of the
    // wrong form ("720" without a height, "1" without a level), a missing or empty value, a number
    // too large for a 32-bit integer, and options that do not go together, such as --headless with
    // --screenshot. In "9000x100" one side is over the limit of 8192 although the area is small.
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
        {"--size", "16384x16384"},
        {"--size", "9000x100"},
        {"--headless", "--screenshot", "x.png"},
    };
    // {"--frames"} has no second element, so the failure message tests the size before it reads
    // args[1].
    for (const auto& args : bad)
        EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

// ---- Ways out and bad input: each gets a clear answer

TEST(CommandLine, InputThatCannotBeHonouredIsAnswered) {
    tessera::testing::TempDir dir;
    const std::string fifo = dir.File("fifo.db");
    std::filesystem::create_directories(dir.File("mod/LevelTab/Themes0/Level"));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before any run reads it.
    std::ofstream(dir.File("mod/LevelTab/Themes0/Level/L01_01_LB41_level.txt"))
        << "1,0,0,0,0,0,0,0,0,0,99,55,1,55,0,0,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0,0";
    // Opening a FIFO for reading can block until a writer appears, so a run that simply opened
    // this path could hang instead of answering.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // says is text that the combined output must contain. The code is 0 where the run reports the
    // problem and goes on, as with an unwritable log file, and 2 where it refuses to run.
    struct Row {
        std::string args;
        int code;
        const char* says;
    };
    const Row rows[] = {
        {"--dump-level 1-46", 2, "theme 1 has levels 1-45"},
        {"--dump-level 5-1", 2, "there is no theme 5"},
        {"--headless --frames 2 --log /proc/no-such-folder/tessera.log", 0, "cannot write the log file"},
        {"--headless --frames 2 --resources " + dir.File("missing"), 0, "does not exist; it is not used"},
        {"--headless --frames 2 --screenshot x.png", 2, "--screenshot needs the window"},
        {"--headless --frames 2 --size 16384x16384", 2, "--size takes WxH, each from 1 to 8192"},
        // A mod whose first level names a shape pattern the shape text does not have.
        {"--headless --play 1-1 --frames 30 --resources " + dir.File("mod"), 0,
         "Level 1-1 has errors:\nShape pattern not found"},
    };
    for (const Row& r : rows) {
        RunResult run = RunBinary(r.args);
        EXPECT_EQ(run.code, r.code) << r.args << "\n" << run.out;
        EXPECT_NE(run.out.find(r.says), std::string::npos) << r.args << "\n" << run.out;
    }
    RunResult node = RunBinary("--headless --frames 2 --settings " + fifo);
    EXPECT_EQ(node.code, 2) << node.out;
    EXPECT_NE(node.out.find("is not a regular file; it is left alone"), std::string::npos) << node.out;
    // The path must still be a FIFO afterwards, which shows that the run neither removed it nor
    // put a database in its place.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// Starts the game as a player would and ends it with a signal after some time; returns the exit status.
int RunUntilSignal(const std::vector<std::string>& args, double seconds, int sig, bool window) {
    // popen would give no process id and would put a shell between the test and the game, so the
    // signal might not reach the game itself.
    pid_t pid = fork();
    if (pid == 0) {
        if (window) {
            // These variables are set after the fork, so they pass through execv to the game and
            // leave the test program's own environment unchanged.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Mesa's drivers keep allocations until exit that the leak check cannot name (as for the window tests).
            setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
        }
        // Only standard output is silenced; error text still shows up in the test's output.
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        // execv wants mutable pointers and a closing null. The strings belong to args, which
        // outlives the call, so the casts copy nothing.
        std::vector<char*> argv{const_cast<char*>(TESSERA_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TESSERA_BINARY, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers that the forked copy
        // inherited from the test program, and 127 then fails the caller's check for 0.
        _exit(127);
    }
    // This is real time, not game time. It must be long enough for the game to start handling
    // signals and create something to save; a signal that comes too early ends the process by
    // default action.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    // A process killed by the signal has no exit code and gives -1, so a result of 0 means that
    // the game caught the signal and left normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, EveryWayOutStoresTheGame) {
    struct Row {
        const char* what;
        int sig;  // 0: the run ends by --frames
        bool window;
    };
    const Row rows[] = {
        {"SIGTERM, no window", SIGTERM, false},
        {"SIGINT, no window", SIGINT, false},
        {"end of --frames", 0, false},
        {"SIGTERM to a window", SIGTERM, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets a folder of its own, so a slot stored by one way out cannot satisfy the
        // checks for the next.
        tessera::testing::TempDir dir;
        const std::string settings = dir.File("settings.db");
        // Level 1-2 is expected back as "1" in RecordSelLevel0: levels count from 1 on the command
        // line and from 0 in the settings.
        std::vector<std::string> args = {"--play", "1-2", "--seed", "3", "--settings", settings};
        if (!r.window) args.insert(args.begin(), "--headless");
        if (r.window) args.insert(args.end(), {"--size", "360x640", "--frame-time", "0.0167"});
        // The introduction takes about four seconds of game time; the play clock runs after it.
        int code = r.sig ? RunUntilSignal(args, 3.0, r.sig, r.window)
                         : RunBinary("--headless --play 1-2 --seed 3 --frames 600 --settings " + settings).code;
        EXPECT_EQ(code, 0);
        // A new game leaves a slot (the first free one) that holds the level and can be continued.
        EXPECT_EQ(tessera::testing::CommittedValue(settings, "RecordSelLevel0"), "1");
        std::optional<std::string> year = tessera::testing::CommittedValue(settings, "RecordDateYY0");
        ASSERT_TRUE(year.has_value());
        // A loose lower bound checks that a full year was stored without tying the test to the
        // current date.
        EXPECT_GE(std::stoi(*year), 2020);
        // The keys show that something was stored; a second process must also accept the slot as a
        // game to continue.
        RunResult again = RunBinary("--headless --continue 0 --frames 30 --settings " + settings);
        EXPECT_EQ(again.code, 0) << again.out;
    }
}

TEST(CommandLine, FailedSaveIsToldAndEndsNonZero) {
    tessera::testing::TempDir dir;
    const std::string settings = dir.File("settings.db");
    // A run without the lock shows first that this settings file works, so the failure below
    // points to the lock.
    ASSERT_EQ(RunBinary("--headless --frames 2 --settings " + settings).code, 0);
    // Another program holds the write lock for the whole run.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(settings.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would lock nothing until
    // its first statement.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    RunResult run = RunBinary("--headless --play 1-2 --seed 3 --autoplay-pairs 1 --settings " + settings);
    // The lock is released before the checks, because CommittedValue and the second run need the
    // same file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NE(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("saved 1-2"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("progress could not be saved"), std::string::npos) << run.out;
    // nullopt means that the key has no committed value at all, which is stricter than an empty
    // one.
    EXPECT_EQ(tessera::testing::CommittedValue(settings, "RecordDateYY0"), std::nullopt);
    // Once the lock is gone the same run saves and says so.
    RunResult free = RunBinary("--headless --play 1-2 --seed 3 --autoplay-pairs 1 --settings " + settings);
    EXPECT_EQ(free.code, 0) << free.out;
    EXPECT_NE(free.out.find("saved 1-2"), std::string::npos) << free.out;
}

TEST(CommandLine, DamagedSlotIsRefusedInOneLineAndKept) {
    tessera::testing::TempDir dir;
    const std::string settings = dir.File("settings.db");
    // A real run writes the slot, so each damage below changes one value in data that is otherwise
    // valid.
    ASSERT_EQ(RunBinary("--headless --play 1-2 --seed 3 --autoplay-pairs 1 --settings " + settings).code, 0);
    // Each statement has its own connection, so no lock remains when the binary runs next. The
    // close also follows a failed open, since SQLite may still have returned a handle that must be
    // released.
    auto exec = [&](const std::string& sql) {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(settings.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    };
    const std::string board = tessera::testing::CommittedValue(settings, "RecordProgressVal0").value_or("");
    // The length is asserted because positions 2000 and 2001 are written below, and an index past
    // the end of the string would be undefined behaviour.
    ASSERT_EQ(board.size(), 2570u);
    // Level 1-2 has 24 tiles: a pair of faces at tile 2000 is not on its board.
    std::string beyond = board;
    // The string keeps its length and its kind of characters, so the damage can be found only by
    // comparing the positions with the tiles of the level.
    beyond[2000] = beyond[2001] = '1';
    // repair undoes damage exactly, so each row starts from a valid slot and its message has a
    // single cause.
    struct Row {
        std::string damage, repair;
        const char* says;
    };
    const Row rows[] = {
        {"UPDATE settings SET value = 998 WHERE key = 'RecordSelLevel0'",
         "UPDATE settings SET value = 1 WHERE key = 'RecordSelLevel0'", "level 999 is not in theme 1"},
        {"UPDATE settings SET value = '" + beyond + "' WHERE key = 'RecordProgressVal0'",
         "UPDATE settings SET value = '" + board + "' WHERE key = 'RecordProgressVal0'",
         "its board does not fit the level"},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(exec(r.damage));
        // These values are read after the damage, because the refused run must leave even the
        // damaged data as it is.
        const auto level = tessera::testing::CommittedValue(settings, "RecordSelLevel0");
        const auto stored = tessera::testing::CommittedValue(settings, "RecordProgressVal0");
        RunResult run = RunBinary("--headless --continue 0 --frames 30 --settings " + settings);
        EXPECT_EQ(run.code, 2);
        // The whole output is compared, so any extra line fails the test.
        EXPECT_EQ(run.out, std::string("tessera: slot 0 is damaged and cannot be continued: ") + r.says + "\n");
        // Nothing stored changes.
        EXPECT_EQ(tessera::testing::CommittedValue(settings, "RecordSelLevel0"), level);
        EXPECT_EQ(tessera::testing::CommittedValue(settings, "RecordProgressVal0"), stored);
        ASSERT_TRUE(exec(r.repair));
    }
    // Repaired, the slot continues.
    EXPECT_EQ(RunBinary("--headless --continue 0 --frames 30 --settings " + settings).code, 0);
}

}  // namespace

namespace {
// The option and argument heading each entry: "  --size WxH   text" in the usage, ".B \-\-size \fIWxH\fR" in roff.
std::vector<std::string> UsageHeads(const std::string& usage) {
    std::vector<std::string> heads;
    size_t at = 0;
    // The newline in the pattern ties an entry to the start of a line, so option names inside a
    // description are not counted.
    while ((at = usage.find("\n  --", at)) != std::string::npos) {
        // at + 3 skips the newline and two spaces and lands on the dashes. The head ends at the
        // next double space, so "\n  --size WxH   text" gives "--size WxH", with its single space
        // kept.
        size_t start = at + 3, end = usage.find("  ", start);
        heads.push_back(usage.substr(start, end - start));
        at = start;
    }
    return heads;
}

// Gives the heads from the man page in the same plain form as UsageHeads, so that the two lists
// can be compared directly. An entry is a .TP line followed by a .B line; font changes are dropped
// and escaped dashes restored.
std::vector<std::string> ManHeads(const std::string& man) {
    std::vector<std::string> heads;
    size_t at = 0;
    while ((at = man.find(".TP\n.B ", at)) != std::string::npos) {
        // 7 is the length of the pattern: four characters for ".TP" and its newline, three for ".B
        // " with its space.
        size_t start = at + 7, end = man.find('\n', start);
        std::string h;
        for (size_t i = start; i < end; ++i) {
            // Each branch skips one character less than its escape is long, since the loop's own
            // ++i adds the last step.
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
    // Counting against the table comes first; otherwise two lists that lack the same entry would
    // still agree.
    ASSERT_EQ(heads.size(), OptionTable().size());
    EXPECT_EQ(ManHeads(man), heads);
    // rfind with position 0 can match only at the start of the text, so this tests for a prefix.
    EXPECT_EQ(man.rfind(".TH TESSERA 6 \"2026-01-02\" \"tessera 9.8.7\"", 0), 0u) << man.substr(0, 80);
    // Every option the parser knows is documented: each one in the table is accepted (with a value if it takes one).
    for (const OptionHelp& h : OptionTable()) {
        // The value is picked from the argument's placeholder: T-L gives "1-1", and others get "1"
        // unless a line below replaces it. An option without an argument keeps the empty string,
        // and no value is passed.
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
        // The usage text has to end in a newline: with next at npos, next + 1 would wrap to 0 and
        // the loop would start over.
        next = usage.find('\n', at);
        EXPECT_LE(next - at, 100u) << usage.substr(at, next - at);
    }
}
