// The level dump, in process and through the binary, and the headless player.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "board/BoardPlayer.h"
#include "board/LevelDump.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "play/PlayScript.h"
#include "state/GameState.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/board/LevelTextGen.h"

namespace tessera::test {
namespace {

// Dumps levels as text, once in process into a string stream and once by running the built
// program, and lets the headless player finish whole boards. The in-process dumps compare the text
// that DumpLevel writes with its return code; the other run reads the same text through a pipe and
// sees the code as an exit status. The player tests build a board from chosen faces or generated
// text, hand it to PlayBoardToEnd and check the result against the game state.
class DumpTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Engine::Reset();  // the dump makes its own board scene
    }
};

TEST_F(DumpTest, WorkedExample) {
    UseFixture("example");
    std::ostringstream out;
    ASSERT_EQ(DumpLevel(1, 1, 0, out), 0);
    std::string text = out.str();
    // The face code in each name is the deal's; everything else is fixed.
    const char* tiles[6][2] = {{"1", ":10:1:10 38.400 1.200 38.400"}, {"2", ":11:1:10 39.200 1.200 38.400"},
                               {"3", ":10:2:10 38.400 2.000 38.400"}, {"4", ":11:2:10 39.200 2.000 38.400"},
                               {"5", ":10:1:11 38.400 1.200 39.200"}, {"6", ":11:1:11 39.200 1.200 39.200"}};
    // Neighbouring cells lie 0.8 apart on each axis: x 10 to 11 moves 38.4 to 39.2, and y 1 to 2
    // moves 1.2 to 2.0.
    std::istringstream in(text);
    std::string line;
    for (auto& t : tiles) {
        ASSERT_TRUE(std::getline(in, line));
        std::string head = std::string("tile MJ:0:") + t[0] + ":";
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        // The face number ends at the first colon after the head. In "tile MJ:0:1:23:10:1:10 ..."
        // the head is 12 characters, the face is "23" and the compared remainder starts at the
        // colon at index 14.
        size_t face = line.find(':', head.size());
        ASSERT_NE(face, std::string::npos) << line;
        EXPECT_GT(std::stoi(line.substr(head.size(), face - head.size())), 0) << line;
        EXPECT_EQ(line.substr(face), t[1]) << line;
    }
    // Takes all that getline left unread, line breaks included, so a seventh tile line would fail
    // the comparison.
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, "shapes 1 current 0 pairs 3\ncards 6 shape 6\nerrors\nend\n");
}

TEST_F(DumpTest, ErrorsKeepTheirLineBreaksAndBadLevelsAreRefused) {
    UseFixture("play");
    std::ostringstream out;
    ASSERT_EQ(DumpLevel(1, 4, -1, out), 0);
    std::string text = out.str();
    // Each message begins with its own line break, hence the blank line after "errors".
    EXPECT_NE(text.find("errors\n\nShape pattern not found 0 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nRecord fields missing 5\nend\n"), std::string::npos) << text;
    // Themes run from 1 to 4. Level 46 is one past the 45 of theme 1, and 61 one past the 60 of
    // theme 2. A refusal returns 2 and writes nothing.
    for (auto [t, l] : {std::pair{0, 1}, {5, 1}, {1, 0}, {1, 46}, {2, 61}}) {
        std::ostringstream none;
        EXPECT_EQ(DumpLevel(t, l, 0, none), 2) << t << "-" << l;
        EXPECT_EQ(none.str(), "");
    }
    std::ostringstream last;
    EXPECT_EQ(DumpLevel(4, 60, 0, last), 0);
}

TEST(DumpBinaryTest, RunsFromTheCommandLine) {
    std::string settings = ::testing::TempDir() + "/board-dump-settings.db";
    std::string cmd = std::string(TESSERA_BINARY) + " --headless --seed 5 --dump-level 1-1 --resources " +
                      BoardFixtureDir("example") + " --settings " + settings;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    // pclose gives the wait status, which is 0 only for a normal exit with code 0.
    EXPECT_EQ(pclose(p), 0);
    // The prefix stops before the face, which depends on the deal.
    EXPECT_EQ(text.rfind("tile MJ:0:1:", 0), 0u) << text;
    EXPECT_NE(text.find("\nshapes 1 current 0 pairs 3\ncards 6 shape 6\nerrors\nend\n"), std::string::npos) << text;
    std::string bad = std::string(TESSERA_BINARY) + " --headless --dump-level 5-1 --settings " + settings;
    int rc = std::system((bad + " > /dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2);
}

class PlayerTest : public BoardTest {};

TEST_F(PlayerTest, PlaysFixtureLevelsToTheirEnd) {
    struct Row {
        int level;
        const char* faces;
        int pairs;
        int minReshuffles;  // "123456123456" offers no pair at the start
    };
    const Row rows[] = {{0, "AABBCCDDEEFF", 6, 0}, {0, "123456123456", 6, 1}, {2, "AABBCC", 3, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.faces);
        // Each row needs a fresh board, so the fixture's own steps are repeated by hand inside the
        // ones gtest runs around the test.
        SetUp();
        UseFixture("play");
        BuildWithFaces(r.level, r.faces);
        BoardPlayResult res = PlayBoardToEnd(*board);
        EXPECT_TRUE(res.won) << res.stopReason;
        EXPECT_EQ(res.pairs, r.pairs);
        EXPECT_GE(res.reshuffles, r.minReshuffles);
        EXPECT_EQ(res.unablePairs, 0);
        EXPECT_EQ(Game().board.tilesLeft, 0);
        TearDown();
    }
}

TEST_F(PlayerTest, PlaysAGeneratedLevelOfSeveralShapes) {
    // The sizes add up to 168 tiles, so 84 pairs; going through four shapes takes at least three
    // switches.
    const int sizes[4] = {60, 36, 24, 48};
    std::string level, shapes;
    BlockLevel(sizes, 4, level, shapes);
    WriteLevel(0, level, shapes);
    board->StartNewGame(0);
    ASSERT_EQ(Game().board.tilesLeft, 168);
    BoardPlayResult res = PlayBoardToEnd(*board);
    EXPECT_TRUE(res.won) << res.stopReason << " cards left " << Game().board.tilesLeft;
    EXPECT_EQ(res.pairs, 84);
    EXPECT_GE(res.switches, 3);
    EXPECT_EQ(Game().boardErrors, "");
}

TEST_F(PlayerTest, StopsWhenNoPairCanBeMade) {
    UseFixture("play");
    BuildWithFaces(0, "123456789ABC");
    BoardPlayResult res = PlayBoardToEnd(*board, {1.0f / 60.0f, 0.05f, 30.0f});
    EXPECT_FALSE(res.won);
    // The reason is checked too, because a run stopped for some other cause would also count as
    // not won.
    EXPECT_EQ(res.stopReason, "no pair left");
    // One reshuffle at the start of play; its 20 attempts find nothing and it gives up.
    EXPECT_EQ(res.reshuffles, 1);
    EXPECT_EQ(res.unablePairs, 1);
}

}  // namespace
}  // namespace tessera::test
