/*
 * Checks how settings are kept: values read back by type, writes wait for a commit or the end of a
 * batch or store, and a SQLite file is handled with care under damage, locks and faults. The
 * shared tests run against the memory and the SQLite store; the others use SQLite alone. Many of
 * those prepare a file, open a store on it in an inner block, let the block's end destroy the
 * store, then examine the file or open it again. The engine tests look at what the file holds when
 * a scene changes or the game pauses.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before a store opens the file.
void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// ---- Behaviour shared by both stores

struct StoreKind {
    // Becomes the last part of the test's name, so it must hold only letters and digits.
    const char* name;
    // Takes the folder because the SQLite store needs a path in it; the memory store ignores it.
    std::function<std::unique_ptr<SettingsStore>(const TempDir&)> make;
};

class AnyStore : public ::testing::TestWithParam<StoreKind> {
protected:
    TempDir dir;
    // Declared after dir because it is built from it, and therefore destroyed before it.
    std::unique_ptr<SettingsStore> store = GetParam().make(dir);
};

// Floats are compared exactly: 83.4f has to come back as the same float, not merely a close one.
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

    // Writing under another type replaces the old value and its type, so the former 7 must no
    // longer be readable as an integer.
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
        // The end of the inner batch must not end the outer one, so a plain on/off flag would not
        // do.
        EXPECT_TRUE(store->InBatch());
        store->SetInt("B", 2);
    }
    EXPECT_FALSE(store->InBatch());
    EXPECT_EQ(store->GetInt("A"), 1);
    EXPECT_EQ(store->GetInt("B"), 2);
}

// The closing lambda names each instance after its store, so a failure shows which of the two
// broke.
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
    // Built from dir, so it must stay below it. The path has no file yet; each test creates one
    // through a store or with SQLite directly.
    std::string file = dir.File("settings.db");
};

// No Commit is called here: the first store's destruction alone has to bring the writes to the
// file.
TEST_F(SqliteStore, ValuesSurviveReopening) {
    // Longer than SQLite's default page of 4096 bytes, so the value cannot fit in a single page.
    const std::string big(5000, 'g');
    {
        SqliteSettings s(file);
        ASSERT_TRUE(s.ok());
        s.SetInt("Min", INT_MIN);
        s.SetInt("Max", INT_MAX);
        s.SetFloat("Time", 83.4f);
        // Text with six decimals would turn this into zero, so it shows that small floats keep
        // their value.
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
    // GetString gives an empty string for an absent key too; only HasKey tells the two apart.
    EXPECT_TRUE(s.HasKey("Empty"));
    EXPECT_EQ(s.GetString("Empty"), "");
    EXPECT_EQ(s.GetString("Big"), big);
    EXPECT_FALSE(s.HasKey("Gone"));
    EXPECT_EQ(s.GetInt("Replaced"), 2);
}

TEST_F(SqliteStore, IntegersBeyond32BitsAreNotCutToFit) {
    // 2^32 + 2020 would read as the year 2020 if cut to 32 bits, and list a slot that was never saved.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The rows are written with plain SQL because they hold integers outside the range of int. Cut
    // to 32 bits, -4294965275 would read as 2021. The third row is the largest value that still
    // fits and must be read normally.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                           "INSERT INTO settings VALUES('RecordDateYY4', 'int', 4294969316);"
                           "INSERT INTO settings VALUES('RecordDateYY3', 'int', -4294965275);"
                           "INSERT INTO settings VALUES('RecordDateYY2', 'int', 2147483647);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        SqliteSettings s(file);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s.GetInt("RecordDateYY4"), 0);
        EXPECT_EQ(s.GetInt("RecordDateYY3"), 0);
        EXPECT_EQ(s.GetInt("RecordDateYY2"), INT_MAX);
        // A commit of another key must not write the two unreadable values back as 0.
        s.SetInt("SelStyle", 1);
        EXPECT_TRUE(s.Commit());
    }
    // The file keeps what it held.
    EXPECT_EQ(CommittedValue(file, "RecordDateYY4"), "4294969316");
}

// A write is visible through the store at once, while the file shows it only after Commit; nullopt
// means that the file has no such key.
TEST_F(SqliteStore, WritesReachTheFileOnlyAtCommit) {
    SqliteSettings s(file);
    s.SetInt("A", 1);
    EXPECT_EQ(CommittedValue(file, "A"), std::nullopt);
    EXPECT_EQ(s.pendingWrites(), 1u);
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(CommittedValue(file, "A"), "1");
    // A deletion takes the same way as a write: the commit is what removes the row from the file.
    s.DeleteKey("A");
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(CommittedValue(file, "A"), std::nullopt);
}

// A and B are set before the inner batch ends, C after it. None may appear early, and all three
// must be there once the outer batch ends.
TEST_F(SqliteStore, BatchHoldsBackOtherCommitsAndStoresAtItsEnd) {
    SqliteSettings s(file);
    {
        SettingsStore::Batch outer(s);
        s.SetInt("A", 1);
        {
            SettingsStore::Batch inner(s);
            s.SetInt("B", 2);
        }
        // True means here that nothing failed, not that the values are in the file, as the next
        // two checks show.
        EXPECT_TRUE(s.Commit());  // e.g. the engine's frame commit: waits for the batch
        EXPECT_EQ(CommittedValue(file, "A"), std::nullopt);
        EXPECT_EQ(CommittedValue(file, "B"), std::nullopt);
        s.SetInt("C", 3);
    }
    // Nobody called Commit after C was set; the end of the outer batch emptied the queue.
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
    // IMMEDIATE takes the write lock at once, without waiting for a first write, so the store's
    // commit is sure to meet it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(s.Commit());
    // Both writes are still queued, so a failed commit loses nothing and can simply be repeated.
    EXPECT_EQ(s.pendingWrites(), 2u);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Checked after the lock is gone but before the retry: the failed commit must not have left a
    // part of its writes behind.
    EXPECT_EQ(CommittedValue(file, "A"), std::nullopt);
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(CommittedValue(file, "A"), "1");
    EXPECT_EQ(CommittedValue(file, "B"), "two");
}

TEST_F(SqliteStore, KeysAndValuesAreStoredLiterally) {
    // Quotes, pieces of SQL, wildcard and parameter signs, a zero byte, non-ASCII bytes and
    // control characters. The text with the zero byte needs its length of 10 given (3 + 1 + 6), or
    // the string would end after "nul".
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
        // Each text serves as key and as value, so both ways into the database are covered.
        for (const auto& t : texts) s.SetString(t, t);
    }
    SqliteSettings s(file);
    ASSERT_TRUE(s.ok());
    // If one of the texts had run as SQL and dropped or emptied the table, this row would be gone.
    EXPECT_EQ(s.GetInt("Witness"), 42);
    for (const auto& t : texts) {
        EXPECT_TRUE(s.HasKey(t)) << t;
        EXPECT_EQ(s.GetString(t), t);
    }
}

TEST_F(SqliteStore, UnreadableFileIsMovedAsideAndAFreshOneStarted) {
    // The first has no SQLite header. The second has the right 16 bytes at its start and then 4080
    // bytes of filler, 4096 in all, so looking at the header alone would not find it unreadable.
    const std::string contents[] = {
        "this is not a database at all\n",
        std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'),
    };
    // Kept across both rounds, because the second file moved aside must not replace the first.
    std::vector<std::string> asides;
    for (const auto& bytes : contents) {
        std::filesystem::remove(file);
        WriteBytes(file, bytes);
        // The reference stays valid for the whole round, as the vector grows again only in the
        // next one.
        std::string& aside = asides.emplace_back();
        {
            SqliteSettings s(file);
            ASSERT_TRUE(s.ok());
            aside = s.movedAside();
            // Stops the test here, since the checks below need a real path to read from.
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(s.GetInt("Anything"), 0);
            s.SetInt("Fresh", 1);
        }
        EXPECT_EQ(ReadBytes(aside), bytes);
        SqliteSettings again(file);
        // The fresh file must open as an ordinary one; being moved aside again would lose the
        // value just stored.
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.GetInt("Fresh"), 1);
    }
    // Both unreadable files are kept, each under its own name.
    EXPECT_NE(asides[0], asides[1]);
    // Read again after the second round, to show that the first file was not overwritten.
    EXPECT_EQ(ReadBytes(asides[0]), contents[0]);
}

TEST_F(SqliteStore, DamagedDatabaseIsKeptAsideAndItsValuesGoOnInANewFile) {
    // Both found by fuzzing; writes to such a file read back as the old value. A row missing from the key index,
    // and a schema page that lists no table while the table is there (with an index out of step too).
    const std::pair<const char*, const char*> fixtures[] = {{"damaged-index.db", "RecordLastTime0"},
                                                            {"damaged-schema.db", "RecordLastTime1"}};
    for (const auto& [fixture, heldKey] : fixtures) {
        SCOPED_TRACE(fixture);
        std::filesystem::remove(file);
        const std::string damaged = ReadBytes(std::string(TESSERA_TEST_FIXTURES) + "/settings/" + fixture);
        // A missing fixture reads as empty, and SQLite takes an empty file for a new database, so
        // the test would no longer be about damage.
        ASSERT_FALSE(damaged.empty());
        WriteBytes(file, damaged);
        std::string aside;
        {
            SqliteSettings s(file);
            ASSERT_TRUE(s.ok());
            aside = s.movedAside();
            EXPECT_FALSE(aside.empty());
            s.SetInt("RecordDateYY0", 2026);
            EXPECT_TRUE(s.Commit());
        }
        // Taking the values over must only read the damaged file: its copy stays the same byte for
        // byte.
        EXPECT_EQ(ReadBytes(aside), damaged);
        SqliteSettings again(file);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.GetInt("RecordDateYY0"), 2026);
        // What the damaged file held goes on.
        EXPECT_TRUE(again.HasKey(heldKey));
        std::filesystem::remove(aside);
    }
}

// ---- A healthy file under a fault of the disk, the permissions or a lock

// A settings file as an earlier run left it (rollback journal, so that a lock held elsewhere also stops readers).
void MakeHealthyFile(const std::string& file) {
    // The ASSERT macros need a function returning void, and a failure leaves only this helper, not
    // the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // 83.5 has an exact binary form, so the tests can compare the float they read for equality.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                           "INSERT INTO settings VALUES('RecordDateYY1', 'int', 2026);"
                           "INSERT INTO settings VALUES('RecordTime0_3', 'float', 83.5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Directory order is unspecified, so the names are sorted to let a test compare the whole list.
// That also reveals journals or renamed files left beside the expected ones.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Crosses a pipe as raw bytes, so it may hold only plain values, no strings or pointers. The
// answers are int rather than bool because -1 has to mean that the child reported nothing.
struct FaultSeen {
    int year = -1;        // the slot's year as read
    float best = -1;      // the record as read
    int committed = -1;   // Commit's answer after a write
    int told = -1;        // a reason was given
    int movedAside = -1;  // the file was renamed
};

// Opens the file, writes and commits in a child process under the fault, and says what the store did.
FaultSeen OpenUnderFault(const std::string& file, const std::function<void()>& fault) {
    // The fault changes the user or the limits of a whole process, so it must strike a child and
    // not the tests that follow. fd[0] is the end to read from, fd[1] the end to write to.
    int fd[2];
    if (pipe(fd) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        // Must come before the store is opened, so that opening already meets the fault.
        fault();
        FaultSeen seen;
        {
            // The inner block destroys the store under the fault before the report is sent. _exit
            // runs no destructors, so without the block that step would be skipped.
            SqliteSettings s(file);
            seen.year = s.GetInt("RecordDateYY1");
            seen.best = s.GetFloat("RecordTime0_3");
            // Differs from the stored 2026, so a write that slipped through would show in the
            // file's bytes.
            s.SetInt("RecordDateYY1", 0);
            seen.committed = s.Commit();
            seen.told = !s.SaveProblem().empty();
            seen.movedAside = !s.movedAside().empty();
        }
        // The file size limit does not apply to pipes, so the report gets through even under the
        // full-disk fault.
        ssize_t n = write(fd[1], &seen, sizeof seen);
        // Leaves without the exit handlers and buffered output that the child inherited from the
        // test process.
        _exit(n == ssize_t(sizeof seen) ? 0 : 1);
    }
    // While the parent holds this end open, the read below would wait forever for a child that
    // died without writing.
    close(fd[1]);
    FaultSeen seen;
    // The few bytes of the struct are written in one piece, well below the pipe's limit for whole
    // writes, so one read is enough.
    ssize_t n = read(fd[0], &seen, sizeof seen);
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A short report or a bad exit gives the defaults of -1, which fail the test's expectations
    // instead of passing by chance.
    if (n != ssize_t(sizeof seen) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return seen;
}

struct Fault {
    const char* name;
    bool wal;  // the file is in WAL mode, as the game leaves it
    std::function<void(const TempDir&, const std::string& file)> arrange;  // in the test process
    // Runs after the fork and before the store opens, for changes that belong to the process and
    // not to the file.
    std::function<void()> inChild;
};

class HealthyFileUnderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(HealthyFileUnderFault, IsReadKeptInPlaceAndUntouched) {
    TempDir dir;
    std::string file = dir.File("settings.db");
    MakeHealthyFile(file);
    if (GetParam().wal) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The mode is recorded in the file and outlives the connection. Closing the last
        // connection removes the side files, so the folder holds only settings.db again.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Taken after the switch to WAL, which itself changes bytes in the file, and before the fault
    // is arranged.
    const std::string before = ReadBytes(file);
    GetParam().arrange(dir, file);
    FaultSeen seen = OpenUnderFault(file, GetParam().inChild);
    // The rights return before the checks, so that a failed expectation cannot leave a locked
    // folder behind.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The slot and the record stay visible for the whole run.
    EXPECT_EQ(seen.year, 2026);
    // The child had asked for 0 as the year, but these values were read before that write.
    EXPECT_EQ(seen.best, 83.5f);
    // The write could not be stored, and the store says so instead of claiming success.
    EXPECT_EQ(seen.committed, 0);
    EXPECT_EQ(seen.told, 1);
    // The file is where it was, as it was, with nothing beside it.
    EXPECT_EQ(seen.movedAside, 0);
    EXPECT_EQ(ReadBytes(file), before);
    // A leftover journal, shared-memory file or renamed copy would make this list longer.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"settings.db"});
}

// The folder loses its write permission too, so no journal can be created in it and the file
// cannot be renamed. Others keep read and search rights because the child may run as another user.
void MakeReadOnly(const TempDir& d, const std::string& f) {
    namespace fs = std::filesystem;
    fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(d.path(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
}

// The group is changed first, because after setuid the process may no longer do so. Exit code 3
// makes the parent discard the run. A user other than root is bound by the permissions already and
// stays as it is.
void BecomeNobody() {
    // Permissions do not hold for root: the child becomes "nobody".
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
}

void FillTheDisk() {
    // No file of the process may grow: the same answers from the file system as a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // Zero is also the hard limit, which an ordinary process cannot raise again. With the signal
    // ignored, a write that hits the limit returns an error instead of ending the process.
    rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
}

INSTANTIATE_TEST_SUITE_P(Faults, HealthyFileUnderFault,
                         ::testing::Values(Fault{"ReadOnlyFileAndFolder", false, MakeReadOnly, BecomeNobody},
                                           // Its shared-memory file cannot be made: read as the file stands.
                                           Fault{"ReadOnlyFolderWalFile", true, MakeReadOnly, BecomeNobody},
                                           Fault{"FullDisk", false, [](const TempDir&, const std::string&) {},
                                                 FillTheDisk}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, LockedFileWaitsThenIsReadAndWrittenOnceFree) {
    MakeHealthyFile(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The exclusive lock keeps readers out as well. The update sets the value to itself, so 2026
    // can still be expected at the end.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE settings SET value = value WHERE key = 'RecordDateYY1';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The file cannot be read at this moment, but a lock is not damage: it must stay in place,
    // with the problem reported.
    SqliteSettings s(file);
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_FALSE(s.SaveProblem().empty());
    s.SetInt("SelStyle", 2);
    EXPECT_FALSE(s.Commit());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // The same store object recovers without being reopened: this commit stores the waiting
    // SelStyle, and afterwards the year from the file is readable too.
    EXPECT_TRUE(s.Commit());
    EXPECT_TRUE(s.SaveProblem().empty());
    EXPECT_EQ(s.GetInt("RecordDateYY1"), 2026);
    EXPECT_EQ(s.GetInt("SelStyle"), 2);
    EXPECT_EQ(CommittedValue(file, "SelStyle"), "2");
    EXPECT_EQ(CommittedValue(file, "RecordDateYY1"), "2026");
}

TEST_F(SqliteStore, OtherKindsOfFileAreRefusedAndLeftAlone) {
    // A FIFO and a folder (a device is refused the same way, but no test should point the store at one).
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    std::string folder = dir.File("folder.db");
    std::filesystem::create_directory(folder);
    // Both paths exist but are no regular files, so the store has to refuse them without renaming
    // or replacing them.
    for (const std::string& f : {file, folder}) {
        SqliteSettings s(f);
        EXPECT_FALSE(s.refusal().empty()) << f;
        EXPECT_FALSE(s.ok());
        // Setting a value on a refused store is allowed; it is the commit that reports the
        // failure.
        s.SetInt("A", 1);
        EXPECT_FALSE(s.Commit());
        EXPECT_TRUE(s.movedAside().empty());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"folder.db", "settings.db"}));
}

TEST_F(SqliteStore, AnotherProgramsDatabaseIsRefusedUnchanged) {
    // The first database has no settings table. The second has one with other columns, so the
    // table's name alone must not be taken as proof.
    const char* schemas[] = {
        "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann');",
        "CREATE TABLE settings(name TEXT, colour TEXT); INSERT INTO settings VALUES('bg', 'red');",
    };
    for (const char* schema : schemas) {
        // Without this the second schema would be added to the first one's database, and its users
        // table would still be there.
        std::filesystem::remove(file);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string before = ReadBytes(file);
        {
            SqliteSettings s(file);
            EXPECT_FALSE(s.refusal().empty()) << schema;
            s.SetInt("A", 1);
            EXPECT_FALSE(s.Commit());
        }
        // Compared after the store is destroyed, so a late write from its destructor would be
        // noticed as well.
        EXPECT_EQ(ReadBytes(file), before) << schema;
        EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"settings.db"});
    }
}

TEST_F(SqliteStore, SymlinkIsFollowedAndKept) {
    std::string real = dir.File("real.db");
    MakeHealthyFile(real);
    // The relative target is resolved from the link's own folder, not from the working directory.
    std::filesystem::create_symlink("real.db", file);
    {
        SqliteSettings s(file);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s.GetInt("RecordDateYY1"), 2026);
        s.SetInt("SelStyle", 1);
    }
    // Renaming a new file over the link's path would have turned the link into an ordinary file.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(CommittedValue(real, "SelStyle"), "1");
    // A link to a file that is not a database: the file is moved aside, the link stays and names the new one.
    std::filesystem::remove(real);
    WriteBytes(real, "not a database\n");
    {
        SqliteSettings s(file);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(ReadBytes(s.movedAside()), "not a database\n");
        s.SetInt("Fresh", 1);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(CommittedValue(real, "Fresh"), "1");
}

// ---- The engine's commit points

std::optional<std::string> g_seenByNextScene;

// Writes two keys and asks for the next scene in one Update without calling Commit, so storing
// them is left to the engine.
struct ExitWriter : Cloneable<ExitWriter, Behaviour> {
    void Update() override {
        Settings::SetInt("ExitSaved", 1);
        Settings::SetString("ExitSlot", "whole");
        Engine::Get().LoadScene("SettingsStoreTest/Next");
    }
};

struct PauseWriter : Cloneable<PauseWriter, Behaviour> {
    int pauses = 0;
    // Counts both pausing and resuming, so each change leaves a different number in the file.
    void OnPause(bool) override { Settings::SetInt("Pauses", ++pauses); }
};

class EngineCommit : public SqliteStore {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::Get().SetSettings(std::make_unique<SqliteSettings>(file));
        SceneRegistry::Register("SettingsStoreTest/Next", [this] {
            // Runs while the next scene is being built and notes what the file holds at that
            // moment, not what the store has in memory.
            g_seenByNextScene = CommittedValue(file, "ExitSaved");
            // A missing second key replaces the noted value, so one comparison in the test covers
            // both keys.
            if (CommittedValue(file, "ExitSlot") != "whole") g_seenByNextScene = "slot incomplete";
        });
        // Clears what an earlier test noted, which could otherwise pass for a result of this one.
        g_seenByNextScene.reset();
    }
    // Runs before the fixture's members are destroyed, so the folder still exists during the
    // reset.
    void TearDown() override { Engine::Reset(); }
};

TEST_F(EngineCommit, WritesOfAFrameAreStoredBeforeTheNextSceneIsBuilt) {
    GameObject::Create("Board")->AddComponent<ExitWriter>();
    // This single frame covers the update, the commit and the scene change.
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "SettingsStoreTest/Next");
    EXPECT_EQ(g_seenByNextScene, "1");
}

TEST_F(EngineCommit, EachPauseChangeIsStoredAtOnce) {
    GameObject::Create("Board")->AddComponent<PauseWriter>();
    Engine::Get().Frame(1.0f / 60);
    // No frame runs between the pause and the check, so the frame's commit cannot be what stores
    // the value.
    Engine::Get().Pause(true);
    EXPECT_EQ(CommittedValue(file, "Pauses"), "1");
    Engine::Get().Pause(false);
    EXPECT_EQ(CommittedValue(file, "Pauses"), "2");
}

}  // namespace
}  // namespace tessera
