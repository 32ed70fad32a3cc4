// Kill test: the real game is SIGKILLed at random moments while it plays and saves (new games, continues, wins,
// exits), and after every kill the settings file must be whole: the database passes its integrity check, every slot
// in use holds one save (its level and its board belong together) and continuing it starts.
// usage: tessera_killtest BINARY KILLS WORKDIR [SEED]

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "menu/MenuScript.h"
#include "platform/Settings.h"
#include "settings/Progress.h"

namespace {

struct Level {
    std::string shown;         // "2-15"
    int theme = 0, level = 0;  // 0-based
    std::set<int> tiles;       // the tile indices the level builds
    bool shortGame = true;     // played to its end quickly enough for a kill to hit it
};

std::string Output(const std::vector<std::string>& argv, int& code) {
    int fd[2];
    if (pipe(fd) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fd[1], 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(fd[0]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fd[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

pid_t Spawn(const std::vector<std::string>& argv) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The tile indices of a level, from the game's own dump ("tile MJ:shape:index:face:x:y:z ...").
bool ReadLevel(const std::string& binary, Level& l) {
    int code = 0;
    std::string out = Output({binary, "--dump-level", l.shown}, code);
    if (code != 0) return false;
    for (size_t at = out.find("tile MJ:"); at != std::string::npos; at = out.find("tile MJ:", at + 1)) {
        size_t a = out.find(':', at + 8);
        l.tiles.insert(std::atoi(out.c_str() + a + 1));
    }
    return !l.tiles.empty();
}

// Size and change time of the file and its write-ahead log: whether a run wrote anything.
std::string Footprint(const std::string& file) {
    std::string out;
    for (const std::string& f : {file, file + "-wal"}) {
        std::error_code ec;
        auto size = std::filesystem::file_size(f, ec);
        auto when = std::filesystem::last_write_time(f, ec);
        out += std::to_string(ec ? 0 : size) + ":" + std::to_string(when.time_since_epoch().count()) + " ";
    }
    return out;
}

std::optional<std::string> Pragma(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        if (auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) out = t;
    sqlite3_finalize(st);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tessera;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s BINARY KILLS WORKDIR [SEED]\n", argv[0]);
        return 2;
    }
    const std::string binary = argv[1];
    const int kills = std::atoi(argv[2]);
    const std::filesystem::path work = argv[3];
    const unsigned seed = argc > 4 ? unsigned(std::strtoul(argv[4], nullptr, 10)) : std::random_device{}();
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const std::string settings = (work / "settings.db").string();
    const std::string log = (work / "tessera.log").string();

    // Levels of different sizes, so that a slot mixing two saves shows.
    std::vector<Level> levels = {{"1-1", 0, 0}, {"1-2", 0, 1}, {"3-5", 2, 4}, {"2-15", 1, 14}};
    levels.back().shortGame = false;
    for (Level& l : levels)
        if (!ReadLevel(binary, l)) {
            std::fprintf(stderr, "killtest: cannot read level %s from %s\n", l.shown.c_str(), binary.c_str());
            return 2;
        }

    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    int killed = 0, killedAfterWrites = 0, endedFirst = 0, failed = 0, attempts = 0;
    std::vector<int> inUse;
    while (killed < kills && attempts < kills * 4) {
        ++attempts;
        std::vector<std::string> args = {binary,       "--headless", "--seed", std::to_string(attempts),
                                         "--settings", settings,     "--log",  log};
        const Level& l = levels[size_t(pick(int(levels.size())))];
        const bool toTheEnd = pick(4) == 0;
        if (!inUse.empty() && pick(2) == 0)
            args.insert(args.end(), {"--continue", std::to_string(inUse[size_t(pick(int(inUse.size())))])});
        else
            args.insert(args.end(), {"--play", l.shown});
        if (toTheEnd)
            args.push_back("--autoplay");
        else
            args.insert(args.end(), {"--autoplay-pairs", std::to_string(1 + pick(12))});
        // A run with a few pairs takes some 20-40 ms, one played to its end up to a quarter of a second.
        const int waitUs = pick(toTheEnd && !l.shortGame ? 300000 : 40000);

        const std::string before = Footprint(settings);
        pid_t pid = Spawn(args);
        std::this_thread::sleep_for(std::chrono::microseconds(waitUs));
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ++killed;
            if (Footprint(settings) != before) ++killedAfterWrites;
        } else {
            ++endedFirst;
        }

        // The file as the next start of the game finds it.
        std::string problem;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(settings.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            if (std::filesystem::exists(settings)) problem = std::string("cannot open: ") + sqlite3_errmsg(db);
        } else if (auto ok = Pragma(db, "PRAGMA integrity_check"); ok != "ok") {
            problem = "integrity_check: " + ok.value_or("no answer");
        }
        sqlite3_close(db);
        inUse.clear();
        if (problem.empty() && std::filesystem::exists(settings)) {
            SqliteSettings store(settings);
            for (int s = 0; s < ProgressSlotCount && problem.empty(); ++s) {
                ProgressSlot slot = Progress::ReadSlotListing(store, s, MenuScript::DefMaxLevel);
                if (!slot.InUse()) continue;
                std::string where = "slot " + std::to_string(s) + ": ";
                if (!slot.Damage.empty()) {
                    problem = where + slot.Damage;
                    break;
                }
                const Level* of = nullptr;
                for (const Level& c : levels)
                    if (c.theme == slot.SelThemes && c.level == slot.SelLevel) of = &c;
                if (!of) {
                    problem = where + "level " + std::to_string(slot.SelLevel + 1) + " was never played";
                    break;
                }
                // Level and board of one save: every tile the board holds is one this level builds.
                for (int i = 0; i < ProgressValLength; ++i)
                    if (slot.ProgressVal[size_t(i)] != '0' && !of->tiles.count(i)) {
                        problem = where + "tile " + std::to_string(i) + " is not one of level " + of->shown;
                        break;
                    }
                if (slot.DateMM < 1 || slot.DateMM > 12 || slot.DateDD < 1 || slot.DateDD > 31 || slot.TimeHH > 23 ||
                    slot.TimeMM > 59 || slot.TimeSS > 59)
                    problem = where + "date or time out of range";
                if (problem.empty()) inUse.push_back(s);
            }
        }
        for (int s : inUse) {
            if (!problem.empty()) break;
            int code = 0;
            Output({binary, "--headless", "--continue", std::to_string(s), "--frames", "30", "--settings", settings,
                    "--log", log},
                   code);
            if (code != 0) problem = "--continue " + std::to_string(s) + " exits " + std::to_string(code);
        }
        if (!problem.empty()) {
            ++failed;
            std::string line;
            for (size_t i = 1; i < args.size(); ++i) line += " " + args[i];
            std::printf("killtest: after run %d (%s, killed after %d us):%s\n  %s\n", attempts,
                        WIFSIGNALED(status) ? "killed" : "ended", waitUs, line.c_str(), problem.c_str());
            // The next run starts from a fresh file, so that one fault is not counted again and again.
            std::filesystem::rename(settings, settings + ".failed-" + std::to_string(attempts));
        }
    }
    std::printf(
        "killtest: %d kills tried (%d after the run had written to the file; %d runs ended before their kill), "
        "%d failed; seed %u\n",
        killed, killedAfterWrites, endedFirst, failed, seed);
    return failed == 0 && killed >= kills ? 0 : 1;
}
