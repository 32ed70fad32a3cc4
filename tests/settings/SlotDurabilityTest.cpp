// A process killed at any moment while it saves games leaves a whole slot: the old one or the new one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "settings/Progress.h"
#include "settings/SettingsKeys.h"
#include "tests/support/SettingsFile.h"

namespace tessera {
namespace {

// Saves to this slot set RecordLastCheck to 90 + 3 = 93.
constexpr int kSlot = 3;

// Every field of save number v is made from v, so a slot mixed from two saves is seen at once.
ProgressSlot SaveNumber(int v) {
    // For v = 61 this gives 2081-02-06 13:01:01, level 61, theme 1, time 61.5, hints -61,
    // reshuffles 427 and the text "61:61:61:" and so on. SelLevel is v itself, which lets the test
    // work out from a slot which save it should be.
    ProgressSlot s;
    // The remainder keeps the year within 2020 to 2299. ReadSlot turns other years into 0, and a
    // whole slot would then look mixed.
    s.DateYY = 2020 + v % 280;
    s.DateMM = 1 + v % 12;
    s.DateDD = 1 + v % 28;
    s.TimeHH = v % 24;
    s.TimeMM = v % 60;
    s.TimeSS = (v / 60) % 60;
    s.SelLevel = v;
    s.SelThemes = v % 4;
    s.LastTime = float(v) + 0.5f;
    s.HintCount = -v;
    s.ReshuffleCount = 7 * v;
    std::string tag = std::to_string(v) + ":";
    while (s.ProgressVal.size() < size_t(ProgressValLength)) s.ProgressVal += tag;
    // The last tag may run past the end. A string longer than the marker would be cut on reading
    // and no longer compare equal.
    s.ProgressVal.resize(ProgressValLength);
    return s;
}

void ExpectSameSlot(const ProgressSlot& a, const ProgressSlot& b) {
    EXPECT_EQ(a.DateYY, b.DateYY);
    EXPECT_EQ(a.DateMM, b.DateMM);
    EXPECT_EQ(a.DateDD, b.DateDD);
    EXPECT_EQ(a.TimeHH, b.TimeHH);
    EXPECT_EQ(a.TimeMM, b.TimeMM);
    EXPECT_EQ(a.TimeSS, b.TimeSS);
    EXPECT_EQ(a.SelLevel, b.SelLevel);
    EXPECT_EQ(a.SelThemes, b.SelThemes);
    EXPECT_EQ(a.LastTime, b.LastTime);
    EXPECT_EQ(a.HintCount, b.HintCount);
    EXPECT_EQ(a.ReshuffleCount, b.ReshuffleCount);
    // Compared inside EXPECT_TRUE so that a failure prints 16 characters and not two whole
    // progress strings.
    EXPECT_TRUE(a.ProgressVal == b.ProgressVal) << "progress string of another save: " << a.ProgressVal.substr(0, 16);
}

// The slot's keys written one by one during a frame, with no batch: the frame's commit must bound them.
struct FrameSaver : Cloneable<FrameSaver, Behaviour> {
    int v = 0;
    void Update() override {
        // Counts up before use, so the first frame stores save 1 and level 0 never occurs.
        ProgressSlot s = SaveNumber(++v);
        SettingsStore& st = Settings::Store();
        Set(st, Keys::RecordLastCheck(), 90 + kSlot);
        Set(st, Keys::RecordDateYY(kSlot), s.DateYY);
        Set(st, Keys::RecordDateMM(kSlot), s.DateMM);
        Set(st, Keys::RecordDateDD(kSlot), s.DateDD);
        Set(st, Keys::RecordTimeHH(kSlot), s.TimeHH);
        Set(st, Keys::RecordTimeMM(kSlot), s.TimeMM);
        Set(st, Keys::RecordTimeSS(kSlot), s.TimeSS);
        Set(st, Keys::RecordSelLevel(kSlot), s.SelLevel);
        Set(st, Keys::RecordSelThemes(kSlot), s.SelThemes);
        Set(st, Keys::RecordLastTime(kSlot), s.LastTime);
        Set(st, Keys::RecordHintCount(kSlot), s.HintCount);
        Set(st, Keys::RecordReshuffleCount(kSlot), s.ReshuffleCount);
        Set(st, Keys::RecordProgressVal(kSlot), s.ProgressVal);
    }
};

enum class SaveWay { SlotBatch, EngineFrame };
const char* Name(SaveWay w) {
    return w == SaveWay::SlotBatch ? "SlotBatch" : "EngineFrame";
}
// gtest finds this by argument lookup and prints the name of the way in its messages.
void PrintTo(SaveWay w, std::ostream* os) {
    *os << Name(w);
}

// Runs in the child: saves forever (until killed), telling the parent once the first save is stored.
[[noreturn]] void SaveForever(const std::string& file, SaveWay way, int readyFd) {
    alarm(60);  // never outlive a parent that died
    if (way == SaveWay::SlotBatch) {
        SqliteSettings store(file);
        for (int v = 1;; ++v) {
            // The ready byte goes out only after the first WriteSlot has returned, so the parent
            // can rely on finding a slot.
            Progress::WriteSlot(store, kSlot, SaveNumber(v));
            // _exit skips the exit handlers the child inherited from the test process through
            // fork.
            if (v == 1 && write(readyFd, "r", 1) != 1) _exit(2);
        }
    }
    // The child starts with a copy of the parent's memory, so the engine is reset before it gets
    // the file store.
    Engine::Reset();
    Engine::Get().SetSettings(std::make_unique<SqliteSettings>(file));
    GameObject::Create("Scripts")->AddComponent<FrameSaver>();
    for (long frame = 1;; ++frame) {
        Engine::Get().Frame(1.0f / 60);
        // Sent after Frame has returned, when the commit of the first frame must be done.
        if (frame == 1 && write(readyFd, "r", 1) != 1) _exit(2);
    }
}

class SlotDurability : public ::testing::TestWithParam<SaveWay> {};

TEST_P(SlotDurability, KilledDuringSavesReopensToAWholeSlot) {
    // A fixed seed repeats the same delays on every run, and the added parameter gives each way
    // its own series.
    std::mt19937 rng(20240307u + unsigned(GetParam()));
    std::uniform_int_distribution<int> delayUs(0, 40000);
    testing::TempDir dir;
    // All ten rounds share this file, so a later child saves over the slot that the killed one
    // left.
    const std::string file = dir.File("settings.db");
    int lastSeen = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            // Never returns, so the child cannot run on into the parent's part of the loop.
            SaveForever(file, GetParam(), pipeFd[1]);
        }
        // While the parent held this end open, read would wait forever for a child that died
        // early. With it closed, read returns 0 and the assertion fails.
        close(pipeFd[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFd[0], &ready, 1), 1);
        close(pipeFd[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone, so that it cannot still be writing when the file
        // is opened below.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Tells the kill apart from a child that ended through _exit(2) or its alarm.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself";

        SqliteSettings store(file);
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE(store.movedAside().empty()) << "the file was unreadable after the kill";
        EXPECT_EQ(store.GetInt("RecordLastCheck"), 90 + kSlot);
        ProgressSlot slot = Progress::ReadSlot(store, kSlot);
        // Save 1 was stored before the kill, so a level below 1 means that the slot was lost.
        ASSERT_GE(slot.SelLevel, 1);
        ExpectSameSlot(slot, SaveNumber(slot.SelLevel));
        lastSeen = slot.SelLevel;
    }
    EXPECT_GE(lastSeen, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, SlotDurability, ::testing::Values(SaveWay::SlotBatch, SaveWay::EngineFrame),
                         [](const auto& info) { return std::string(Name(info.param)); });

}  // namespace
}  // namespace tessera
