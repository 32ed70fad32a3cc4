#pragma once
// Stored settings: int, float and string values by key. Absent values read as 0, 0.0 and "".

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace tessera {

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;
    virtual ~SettingsStore() = default;
    virtual int GetInt(std::string_view key, int absent = 0) const;
    virtual float GetFloat(std::string_view key, float absent = 0.0f) const;
    virtual std::string GetString(std::string_view key, const std::string& absent = "") const;
    virtual void SetInt(std::string_view key, int v) { Put(key, v); }
    virtual void SetFloat(std::string_view key, float v) { Put(key, v); }
    virtual void SetString(std::string_view key, const std::string& v) { Put(key, v); }
    virtual bool HasKey(std::string_view key) const;
    virtual void DeleteKey(std::string_view key);
    // Makes every write so far durable. Inside a Batch it waits for the batch to end.
    virtual bool Commit() { return true; }
    // The engine's end-of-frame commit: after a failure it waits a little before trying again, so that a locked
    // file does not stall every frame.
    virtual bool FrameCommit() { return Commit(); }
    // The last commit of a run: waits longest for a lock held by another process.
    virtual bool Flush() { return Commit(); }
    // Why writes cannot be stored at the moment ("" when they can).
    virtual std::string SaveProblem() const { return ""; }

    // Writes that belong together (one saved game): they reach storage all together or not at all, and are
    // durable as soon as the outermost batch ends, wherever it runs (frame, pause handler, scene build).
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };
    bool InBatch() const { return batchDepth_ > 0; }

protected:
    virtual void Put(std::string_view key, Value v);
    std::map<std::string, Value, std::less<>> values_;

private:
    int batchDepth_ = 0;
};

// Kept in memory only: for tests.
class MemorySettings : public SettingsStore {};

// SQLite file: table settings(key TEXT PRIMARY KEY, kind TEXT, value). Writes are held in memory and stored by
// Commit in one transaction, so a kill leaves the file as it was after the previous commit. A commit that fails
// (file locked by another process, read-only, disk full) keeps its writes pending and is tried again later; the
// file itself is never given up while it is a database.
class SqliteSettings : public SettingsStore {
public:
    // Opens (or creates) the file; a symlink is followed to its target. A file that SQLite says is not a database
    // is renamed aside and a new one started (movedAside() tells where the old one went). A file that is not a
    // regular file, or another program's database, is refused and left as it is (refusal() says why). A file that
    // can only be read, or is locked, is read as far as it can be and written later when it can.
    explicit SqliteSettings(const std::string& file);
    ~SqliteSettings() override;
    // The file has been read as a settings database.
    bool ok() const { return loaded_ && db_ != nullptr; }
    const std::string& refusal() const { return refusal_; }
    const std::string& movedAside() const { return movedAside_; }
    const std::string& file() const { return file_; }
    void DeleteKey(std::string_view key) override;
    bool Commit() override;
    bool FrameCommit() override;
    bool Flush() override;
    std::string SaveProblem() const override { return problem_; }
    // Writes not yet stored.
    size_t pendingWrites() const { return pending_.size(); }
    // The default file: $XDG_DATA_HOME/tessera/settings.db, or ~/.local/share/tessera/settings.db.
    static std::string DefaultFile();

protected:
    void Put(std::string_view key, Value v) override;

private:
    // Damaged: a database of ours whose pages do not agree (a write to it could be lost); what could be read is in
    // the values.
    enum class Attach { Ready, NotADatabase, Damaged, Foreign, Failed };
    Attach Open(int busyMs);
    void Close();
    int Load();
    bool Exec(const char* sql);
    bool Store(const std::string& key);
    bool TryCommit(int busyMs);
    bool Finish(bool stored);
    void MoveAside(const std::string& what);
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    ::sqlite3_stmt* remove_ = nullptr;
    bool readOnly_ = false;
    bool loaded_ = false;
    bool told_ = false;
    double retryAt_ = 0;
    std::set<std::string, std::less<>> pending_;
    std::string file_;    // as given
    std::string target_;  // the file itself, symlinks followed
    std::string movedAside_;
    std::string refusal_;
    std::string problem_;
};

// The game's store (owned by the engine).
struct Settings {
    static SettingsStore& Store();
    static int GetInt(std::string_view key, int absent = 0) { return Store().GetInt(key, absent); }
    static float GetFloat(std::string_view key, float absent = 0.0f) { return Store().GetFloat(key, absent); }
    static std::string GetString(std::string_view key, const std::string& absent = "") {
        return Store().GetString(key, absent);
    }
    static void SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Store().SetFloat(key, v); }
    static void SetString(std::string_view key, const std::string& v) { Store().SetString(key, v); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static bool Save() { return Store().Commit(); }
};

}  // namespace tessera
