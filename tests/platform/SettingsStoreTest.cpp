#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "tests/support/SettingsFile.h"

namespace tessera {
namespace {

using testing::CommittedValue;
using testing::TempDir;

std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// ---- Behaviour shared by both stores

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const TempDir&)> make;
};

class AnyStore : public ::testing::TestWithParam<StoreKind> {
protected:
    TempDir dir;
    std::unique_ptr<SettingsStore> store = GetParam().make(dir);
};

TEST_P(AnyStore, AbsentKeysAndOtherTypesReadAsTheAbsentValue) {
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_FALSE(store->HasKey("Missing"));

    store->SetInt("Count", 7);
    store->SetFloat("Time", 83.4f);
    store->SetString("Marker", "01A");
    EXPECT_EQ(store->GetInt("Count"), 7);
    EXPECT_EQ(store->GetFloat("Time"), 83.4f);
    EXPECT_EQ(store->GetString("Marker"), "01A");
    // A key is read only as the type it was written with.
    EXPECT_EQ(store->GetFloat("Count"), 0.0f);
    EXPECT_EQ(store->GetString("Count"), "");
    EXPECT_EQ(store->GetInt("Time"), 0);
    EXPECT_EQ(store->GetInt("Marker"), 0);

    store->SetString("Count", "now text");
    EXPECT_EQ(store->GetInt("Count"), 0);
    EXPECT_EQ(store->GetString("Count"), "now text");
}

TEST_P(AnyStore, BatchesNestAndEndCleanly) {
    {
        SettingsStore::Batch outer(*store);
        {
            SettingsStore::Batch inner(*store);
            store->SetInt("A", 1);
            EXPECT_TRUE(store->InBatch());
        }
        EXPECT_TRUE(store->InBatch());
        store->SetInt("B", 2);
    }
    EXPECT_FALSE(store->InBatch());
    EXPECT_EQ(store->GetInt("A"), 1);
    EXPECT_EQ(store->GetInt("B"), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, AnyStore,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](const TempDir&) -> std::unique_ptr<SettingsStore> {
                                                         return std::make_unique<MemorySettings>();
                                                     }},
                                           StoreKind{"Sqlite",
                                                     [](const TempDir& d) -> std::unique_ptr<SettingsStore> {
                                                         return std::make_unique<SqliteSettings>(d.File("s.db"));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The SQLite file

class SqliteStore : public ::testing::Test {
protected:
    TempDir dir;
    std::string file = dir.File("settings.db");
};

TEST_F(SqliteStore, ValuesSurviveReopening) {
    const std::string big(5000, 'g');
    {
        SqliteSettings s(file);
        ASSERT_TRUE(s.ok());
        s.SetInt("Min", INT_MIN);
        s.SetInt("Max", INT_MAX);
        s.SetFloat("Time", 83.4f);
        s.SetFloat("Tiny", -1.0e-30f);
        s.SetString("Empty", "");
        s.SetString("Big", big);
        s.SetInt("Gone", 5);
        s.DeleteKey("Gone");
        s.SetInt("Replaced", 1);
        s.SetInt("Replaced", 2);
    }
    SqliteSettings s(file);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.GetInt("Min"), INT_MIN);
    EXPECT_EQ(s.GetInt("Max"), INT_MAX);
    EXPECT_EQ(s.GetFloat("Time"), 83.4f);
    EXPECT_EQ(s.GetFloat("Tiny"), -1.0e-30f);
    EXPECT_TRUE(s.HasKey("Empty"));
    EXPECT_EQ(s.GetString("Empty"), "");
    EXPECT_EQ(s.GetString("Big"), big);
    EXPECT_FALSE(s.HasKey("Gone"));
    EXPECT_EQ(s.GetInt("Replaced"), 2);
}

TEST_F(SqliteStore, WritesReachTheFileOnlyAtCommit) {
    SqliteSettings s(file);
    s.SetInt("A", 1);
    EXPECT_EQ(CommittedValue(file, "A"), std::nullopt);
    EXPECT_EQ(s.pendingWrites(), 1u);
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(CommittedValue(file, "A"), "1");
    s.DeleteKey("A");
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(CommittedValue(file, "A"), std::nullopt);
}

TEST_F(SqliteStore, BatchHoldsBackOtherCommitsAndStoresAtItsEnd) {
    SqliteSettings s(file);
    {
        SettingsStore::Batch outer(s);
        s.SetInt("A", 1);
        {
            SettingsStore::Batch inner(s);
            s.SetInt("B", 2);
        }
        EXPECT_TRUE(s.Commit());  // e.g. the engine's frame commit: waits for the batch
        EXPECT_EQ(CommittedValue(file, "A"), std::nullopt);
        EXPECT_EQ(CommittedValue(file, "B"), std::nullopt);
        s.SetInt("C", 3);
    }
    EXPECT_EQ(s.pendingWrites(), 0u);
    EXPECT_EQ(CommittedValue(file, "A"), "1");
    EXPECT_EQ(CommittedValue(file, "B"), "2");
    EXPECT_EQ(CommittedValue(file, "C"), "3");
}

TEST_F(SqliteStore, FailedCommitKeepsItsWritesForTheNextOne) {
    SqliteSettings s(file);
    s.SetInt("A", 1);
    s.SetString("B", "two");
    // Another process holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(s.Commit());
    EXPECT_EQ(s.pendingWrites(), 2u);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(CommittedValue(file, "A"), std::nullopt);
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(CommittedValue(file, "A"), "1");
    EXPECT_EQ(CommittedValue(file, "B"), "two");
}

TEST_F(SqliteStore, KeysAndValuesAreStoredLiterally) {
    const std::string texts[] = {
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE settings; --",
        "'; DELETE FROM settings WHERE '1'='1",
        "%_*?1:a@b$c",
        std::string("nul\0inside", 10),
        "\xe6\x97\xa5\xe6\x9c\xac",
        "line\nbreak\ttab\\",
    };
    {
        SqliteSettings s(file);
        s.SetInt("Witness", 42);
        for (const auto& t : texts) s.SetString(t, t);
    }
    SqliteSettings s(file);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.GetInt("Witness"), 42);
    for (const auto& t : texts) {
        EXPECT_TRUE(s.HasKey(t)) << t;
        EXPECT_EQ(s.GetString(t), t);
    }
}

TEST_F(SqliteStore, UnreadableFileIsMovedAsideAndAFreshOneStarted) {
    const std::string contents[] = {
        "this is not a database at all\n",
        std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'),
    };
    std::vector<std::string> asides;
    for (const auto& bytes : contents) {
        std::filesystem::remove(file);
        WriteBytes(file, bytes);
        std::string& aside = asides.emplace_back();
        {
            SqliteSettings s(file);
            ASSERT_TRUE(s.ok());
            aside = s.movedAside();
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(s.GetInt("Anything"), 0);
            s.SetInt("Fresh", 1);
        }
        EXPECT_EQ(ReadBytes(aside), bytes);
        SqliteSettings again(file);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.GetInt("Fresh"), 1);
    }
    // Both unreadable files are kept, each under its own name.
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_EQ(ReadBytes(asides[0]), contents[0]);
}

// ---- The engine's commit points

std::optional<std::string> g_seenByNextScene;

struct ExitWriter : Cloneable<ExitWriter, Behaviour> {
    void Update() override {
        Settings::SetInt("ExitSaved", 1);
        Settings::SetString("ExitSlot", "whole");
        Engine::Get().LoadScene("SettingsStoreTest/Next");
    }
};

struct PauseWriter : Cloneable<PauseWriter, Behaviour> {
    int pauses = 0;
    void OnPause(bool) override { Settings::SetInt("Pauses", ++pauses); }
};

class EngineCommit : public SqliteStore {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::Get().SetSettings(std::make_unique<SqliteSettings>(file));
        SceneRegistry::Register("SettingsStoreTest/Next", [this] {
            g_seenByNextScene = CommittedValue(file, "ExitSaved");
            if (CommittedValue(file, "ExitSlot") != "whole") g_seenByNextScene = "slot incomplete";
        });
        g_seenByNextScene.reset();
    }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(EngineCommit, WritesOfAFrameAreStoredBeforeTheNextSceneIsBuilt) {
    GameObject::Create("Board")->AddComponent<ExitWriter>();
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "SettingsStoreTest/Next");
    EXPECT_EQ(g_seenByNextScene, "1");
}

TEST_F(EngineCommit, EachPauseChangeIsStoredAtOnce) {
    GameObject::Create("Board")->AddComponent<PauseWriter>();
    Engine::Get().Frame(1.0f / 60);
    Engine::Get().Pause(true);
    EXPECT_EQ(CommittedValue(file, "Pauses"), "1");
    Engine::Get().Pause(false);
    EXPECT_EQ(CommittedValue(file, "Pauses"), "2");
}

}  // namespace
}  // namespace tessera
