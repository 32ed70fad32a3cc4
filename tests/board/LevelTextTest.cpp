// Catalogue, cleaning and the number parsers of the level texts.

#include <gtest/gtest.h>

#include "board/MakeCube.h"
#include "board/TableName.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "play/PlayScript.h"
#include "state/GameState.h"
#include "tests/board/BoardTestSupport.h"

namespace tessera::test {
namespace {

// Checks the way from a theme and level number to clean text: the catalogue gives a file name, the
// board loads and cleans the text, and the parsers turn its digits into numbers. The file tests
// set SelThemes first, because GetLevelBuffers and GetShapeBuffers choose their list and folders
// by it. Each read replaces the text held by the board, and a failed one leaves it empty and adds
// a message to the shared boardErrors.
TEST(TableNameTest, ListsHoldTheCatalogueClosedByAnEmptyEntry) {
    struct Row {
        int theme;
        size_t entries;
        const char* first;
        const char* last;
    };
    const Row rows[] = {{0, 46, "L01_01_LB41", "L11_15_LB43"},
                        {1, 61, "L02_01_QB45", "L12_30_YB44"},
                        {2, 61, "L03_01_TB25", "L13_30_YB39"},
                        {3, 61, "L04_01_CB32", "L14_30_YB47"},
                        {7, 61, "L04_01_CB32", "L14_30_YB47"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.theme);
        const auto& list = TableName::ListForTheme(r.theme);
        ASSERT_EQ(list.size(), r.entries);
        EXPECT_EQ(list.front(), r.first);
        // The last name sits at entries - 2, since the closing empty entry takes the final place.
        // Theme 7 has no list of its own and gets that of theme 3.
        EXPECT_EQ(list[r.entries - 2], r.last);
        EXPECT_EQ(list.back(), "");
        for (size_t i = 0; i + 1 < list.size(); ++i) EXPECT_EQ(list[i].size(), 11u) << list[i];
    }
    // The closing entries are not counted: 45 + 60 + 60 + 60 = 225.
    EXPECT_EQ(TableName::LevelCount(0) + TableName::LevelCount(1) + TableName::LevelCount(2) + TableName::LevelCount(3),
              225);
}

TEST(LevelTextTest, NumberParsers) {
    EXPECT_EQ(ParseDecimal("081"), 81);
    EXPECT_EQ(ParseDecimal(""), 0);
    EXPECT_EQ(MakeCube::str3int("090"), 90);
    EXPECT_EQ(MakeCube::str2int("46"), 46);
    EXPECT_EQ(MakeCube::str2int("4677"), 46);  // only the first two characters count
    // No digit check: each character counts by its code minus "0".
    EXPECT_EQ(ParseDecimal("1:"), 20);
    // Too many digits wrap around 2^32 instead of overflowing.
    EXPECT_EQ(ParseDecimal("4294967296"), 0);
    // The value 2^32 - 1 has all bits set, which reads as -1 in a signed int.
    EXPECT_EQ(ParseDecimal("4294967295"), -1);
    // Twenty nines are 10^20 - 1, and 10^20 leaves 1661992960, hence one less.
    EXPECT_EQ(ParseDecimal("99999999999999999999"), 1661992959);  // 10^20 mod 2^32
}

TEST(LevelTextTest, CleaningDeletesEveryListedCharacterAnywhere) {
    EXPECT_EQ(LevelFormat::CleanLevelText(""), "");
    // Commas stay in level text because they separate its fields; shape text has no use for them
    // and loses them too.
    EXPECT_EQ(LevelFormat::CleanLevelText("'a' \"b\"+c\r\n\td=e,f"), "abcde,f");
    EXPECT_EQ(LevelFormat::CleanShapeText("'a' \"b\"+c\r\n\td=e,f"), "abcdef");
}

class LevelTextFiles : public BoardTest {};

TEST_F(LevelTextFiles, QuotedMultiLineTextParsesLikeThePlainOne) {
    UseFixture("example");
    board->SelThemes = 0;
    board->GetLevelBuffers(0);
    // A copy is needed here, as the next read replaces the board's text.
    std::string plain = board->LevelText();
    board->GetLevelBuffers(1);
    EXPECT_EQ(board->LevelText(), plain);
    EXPECT_EQ(plain, "1,0,0,0,0,0,0,0,0,0,0,55,1,55,0,0,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0,0");
    board->GetShapeBuffers(0);
    auto plainShapes = board->ShapeTexts();
    board->GetShapeBuffers(1);
    EXPECT_EQ(board->ShapeTexts(), plainShapes);
    // A text ending in "z" yields one more, empty pattern.
    EXPECT_EQ(plainShapes, (std::vector<std::string>{"##-##/aa-z", "z"}));
}

TEST_F(LevelTextFiles, ThemesPickTheirListAndFolders) {
    UseFixture("scenery");
    for (int theme : {2, 7}) {
        SCOPED_TRACE(theme);
        // Cleared each round so that a message from one theme cannot count against the next.
        Game().boardErrors.clear();
        board->SelThemes = theme;
        board->GetLevelBuffers(0);
        board->GetShapeBuffers(0);
        EXPECT_FALSE(board->LevelText().empty());
        EXPECT_EQ(board->ShapeTexts(), (std::vector<std::string>{"##-z", "z"}));
        EXPECT_EQ(Game().boardErrors, "");
    }
    board->SelThemes = 0;
    // No such file in the fixture, and none built in: the shipped levels are set aside for this read.
    std::string shipped = Resources::BaseDir();
    Resources::SetBaseDir(BoardFixtureDir("example") + "/no-such-folder");
    // Level numbers start at 0 here, so 5 asks for the sixth name, L01_06.
    board->GetLevelBuffers(5);
    // The base folder is shared by the whole process and must be back before any later read.
    Resources::SetBaseDir(shipped);
    EXPECT_EQ(board->LevelText(), "");
    EXPECT_EQ(Game().boardErrors, "\nLevel text not found LevelTab/Themes0/Level/L01_06_LB16_level");
}

TEST_F(LevelTextFiles, ShapeTextWithTwoClosingLettersGivesTwoEmptyPatterns) {
    WriteLevel(0, "1,0,0,0,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "##-##/aa-zz");
    board->GetShapeBuffers(0);
    // The text is cut after each "z". What remains after the last one is empty and still gets a
    // closing "z", which makes the third entry.
    EXPECT_EQ(board->ShapeTexts(), (std::vector<std::string>{"##-##/aa-z", "z", "z"}));
}

}  // namespace
}  // namespace tessera::test
