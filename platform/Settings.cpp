#include "platform/Settings.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"

namespace tessera {

int SettingsStore::GetInt(std::string_view key, int absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return absent;
}

float SettingsStore::GetFloat(std::string_view key, float absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return absent;
}

std::string SettingsStore::GetString(std::string_view key, const std::string& absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return absent;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void SettingsStore::Put(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    ++store_.batchDepth_;
}

SettingsStore::Batch::~Batch() {
    // A failure is told by the store itself, once.
    if (--store_.batchDepth_ > 0) return;
    store_.Commit();
}

// ---- SQLite

std::string SqliteSettings::DefaultFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/tessera/settings.db";
}

namespace {
namespace fs = std::filesystem;

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The file a path names, through any chain of symlinks (a dangling link names the file it would create).
std::string FollowLinks(const std::string& file) {
    std::error_code ec;
    fs::path p = file;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

// A path as the path of a "file:" URI: the characters a URI gives a meaning to, and any byte outside printable
// ASCII, in %XX form.
std::string UriPath(const std::string& path) {
    std::string out;
    for (unsigned char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool IsOurTable(std::string_view name) {
    // SQLite's own tables (sqlite_sequence, sqlite_stat1) come with any database.
    return name == "settings" || name.substr(0, 7) == "sqlite_";
}
}  // namespace

SqliteSettings::SqliteSettings(const std::string& file) : file_(file), target_(FollowLinks(file)) {
    std::error_code ec;
    fs::file_status st = fs::status(target_, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        // A device, a FIFO or a folder: opening it as a database could only harm it.
        refusal_ = "settings file " + file_ + " is not a regular file; it is left alone";
        Log::Error(refusal_);
        return;
    }
    auto parent = fs::path(target_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    Attach a = Open(2000);
    if (a == Attach::NotADatabase) {
        Close();
        MoveAside("was not a database, starting a new one");
        if (!movedAside_.empty()) a = Open(2000);
    }
    if (a == Attach::Damaged && !readOnly_) {
        // Its values are read; they go on in a new file, and the damaged one is kept as it was.
        Close();
        MoveAside("was damaged; what could be read goes on in a new one");
        if (!movedAside_.empty()) a = Open(2000);
        for (const auto& [key, v] : values_) pending_.insert(key);
        if (a == Attach::Ready) Commit();
    }
    if (a == Attach::Foreign) {
        Close();
        Log::Error(refusal_);
        return;
    }
    if (a != Attach::Ready && !problem_.empty()) {
        Log::Error("Progress cannot be saved: " + problem_);
        told_ = true;
    }
}

SqliteSettings::~SqliteSettings() {
    Flush();
    Close();
}

void SqliteSettings::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteSettings::MoveAside(const std::string& what) {
    std::error_code ec;
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Never over an earlier one: it may be the only copy of someone's records.
    movedAside_ = target_ + ".unreadable-" + std::to_string(stamp);
    for (int n = 1; fs::exists(fs::symlink_status(movedAside_, ec)); ++n)
        movedAside_ = target_ + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
    fs::rename(target_, movedAside_, ec);
    if (ec) {
        problem_ = "settings file " + file_ + " could not be moved aside: " + ec.message();
        movedAside_.clear();
        return;
    }
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (fs::exists(target_ + side, ec)) fs::rename(target_ + side, movedAside_ + side, ec);
    Log::Error("Settings file " + file_ + " " + what + "; kept as " + movedAside_);
}

bool SqliteSettings::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        problem_ = err ? err : sqlite3_errmsg(db_);
        Log::Line(std::string("Settings: ") + problem_ + " in " + sql);
        sqlite3_free(err);
        return false;
    }
    return true;
}

SqliteSettings::Attach SqliteSettings::Open(int busyMs) {
    Close();
    readOnly_ = false;
    if (sqlite3_open_v2(target_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        problem_ = sqlite3_errmsg(db_);
        Close();
        std::error_code ec;
        if (!fs::exists(target_, ec)) {
            // Nothing to read, and nowhere to write: the run keeps its values in memory.
            loaded_ = true;
            return Attach::Failed;
        }
        readOnly_ = true;
        if (sqlite3_open_v2(target_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            problem_ = sqlite3_errmsg(db_);
            Close();
            return Attach::Failed;
        }
    }
    // A file the process may not write opens for reading only, without an error.
    if (sqlite3_db_readonly(db_, "main") == 1) readOnly_ = true;
    sqlite3_extended_result_codes(db_, 1);
    // Another process may hold the file for a moment; wait for it, but not for ever.
    sqlite3_busy_timeout(db_, busyMs);

    // The first read of the file: it tells a database from anything else, and ours from another program's.
    sqlite3_stmt* st = nullptr;
    bool haveTable = false;
    std::string foreign;
    auto readSchema = [&] {
        haveTable = false;
        foreign.clear();
        int r = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
        if (r == SQLITE_OK) {
            while ((r = sqlite3_step(st)) == SQLITE_ROW) {
                auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                std::string name = n ? n : "";
                if (name == "settings") haveTable = true;
                if (!IsOurTable(name) && foreign.empty()) foreign = name;
            }
            if (r == SQLITE_DONE) r = SQLITE_OK;
        }
        sqlite3_finalize(st);
        st = nullptr;
        return r;
    };
    int rc = readSchema();
    if (readOnly_ && ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN)) {
        // A WAL file in a folder this process may not write: its shared-memory file cannot be made. Nothing can
        // change the file while it is read-only here, so it is read as it stands.
        Close();
        readOnly_ = true;
        if (sqlite3_open_v2(("file:" + UriPath(target_) + "?immutable=1").c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            problem_ = sqlite3_errmsg(db_);
            Close();
            return Attach::Failed;
        }
        sqlite3_extended_result_codes(db_, 1);
        rc = readSchema();
    }
    int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return Attach::NotADatabase;
    if (rc != SQLITE_OK) {
        problem_ = std::string("settings file ") + file_ + ": " + sqlite3_errstr(rc);
        return Attach::Failed;
    }
    if (!foreign.empty()) {
        refusal_ = "settings file " + file_ + " is another program's database (it has a table '" + foreign +
                   "'); it is left alone";
        return Attach::Foreign;
    }
    // A damaged schema page may list no table that is there all the same; the table is looked for by name too.
    if (!haveTable) {
        st = nullptr;
        haveTable = sqlite3_prepare_v2(db_, "SELECT 1 FROM settings LIMIT 0", -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
    }
    if (haveTable) {
        // Our table has these three columns; a table of that name without them is not ours either.
        if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings LIMIT 0", -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            refusal_ = "settings file " + file_ + " has a settings table that is not the game's; it is left alone";
            return Attach::Foreign;
        }
        sqlite3_finalize(st);
        rc = Load();
        if ((rc & 0xff) == SQLITE_CORRUPT) return Attach::Damaged;
        if (rc != SQLITE_OK) return Attach::Failed;
    }
    // A damaged index or schema reads fine but makes later writes go astray; the full check also compares every
    // index with its table (a settings file is small).
    std::string verdict;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK) {
        if (sqlite3_step(st) == SQLITE_ROW)
            if (auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) verdict = t;
    }
    sqlite3_finalize(st);
    if (verdict != "ok") {
        problem_ = "settings file " + file_ + " is damaged";
        loaded_ = true;
        return Attach::Damaged;
    }
    loaded_ = true;
    if (readOnly_) {
        problem_ = "settings file " + file_ + " can only be read";
        return Attach::Failed;
    }
    // Only now that the file is known to be ours may its journal mode change. A failure here (full disk, a
    // read-only folder) leaves the file as it was; the commit says whether writing works.
    if (!Exec("PRAGMA journal_mode=WAL")) Log::Line("Settings: WAL mode not available: " + problem_);
    Exec("PRAGMA synchronous=FULL");
    if (!haveTable &&
        !Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
              "('int','float','string')), value)"))
        return Attach::Failed;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
        problem_ = sqlite3_errmsg(db_);
        return Attach::Failed;
    }
    problem_.clear();
    return Attach::Ready;
}

int SqliteSettings::Load() {
    sqlite3_stmt* st = nullptr;
    if (int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &st, nullptr); rc != SQLITE_OK) {
        problem_ = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return rc;
    }
    std::map<std::string, Value, std::less<>> read;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        const unsigned char* kind = sqlite3_column_text(st, 1);
        if (!k || !kind) continue;
        std::string key(reinterpret_cast<const char*>(k), size_t(sqlite3_column_bytes(st, 0)));
        std::string_view kd(reinterpret_cast<const char*>(kind));
        if (kd == "int") {
            // Stored by another program or edited by hand, a number may not fit; it is then not a value of ours.
            sqlite3_int64 i = sqlite3_column_int64(st, 2);
            if (i >= INT32_MIN && i <= INT32_MAX) read[key] = static_cast<int>(i);
        } else if (kd == "float") {
            read[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else {
            const unsigned char* t = sqlite3_column_text(st, 2);
            read[key] =
                t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, 2))) : std::string();
        }
    }
    sqlite3_finalize(st);
    const bool corrupt = (rc & 0xff) == SQLITE_CORRUPT;
    if (rc != SQLITE_DONE) problem_ = std::string("settings file ") + file_ + ": " + sqlite3_errstr(rc);
    // Writes this run made before the file could be read are newer than what it holds. Of a damaged file, the rows
    // read before the damage are kept.
    if (rc == SQLITE_DONE || corrupt)
        for (auto& [key, v] : read)
            if (!pending_.count(key)) values_[key] = std::move(v);
    if (corrupt) loaded_ = true;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqliteSettings::Put(std::string_view key, Value v) {
    SettingsStore::Put(key, std::move(v));
    pending_.emplace(key);
}

void SqliteSettings::DeleteKey(std::string_view key) {
    SettingsStore::DeleteKey(key);
    pending_.emplace(key);
}

// One pending key: its value as it is now, or its removal.
bool SqliteSettings::Store(const std::string& key) {
    auto it = values_.find(key);
    sqlite3_stmt* st = it == values_.end() ? remove_ : upsert_;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (it != values_.end()) {
        const Value& v = it->second;
        if (auto* i = std::get_if<int>(&v)) {
            sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, double(*f));
        } else {
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_TRANSIENT);
        }
    }
    bool done = sqlite3_step(st) == SQLITE_DONE;
    if (!done) problem_ = sqlite3_errmsg(db_);
    sqlite3_reset(st);
    return done;
}

bool SqliteSettings::TryCommit(int busyMs) {
    if (!refusal_.empty()) {
        problem_ = refusal_;
        return false;
    }
    // Read-only, locked or unreadable at the last try: the cause may have gone.
    if (!upsert_ && Open(busyMs) != Attach::Ready) return false;
    sqlite3_busy_timeout(db_, busyMs);
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (const std::string& key : pending_)
        if (!Store(key)) {
            Exec("ROLLBACK");
            return false;
        }
    if (!Exec("COMMIT")) {
        std::string why = problem_;
        Exec("ROLLBACK");
        problem_ = why;
        return false;
    }
    pending_.clear();
    return true;
}

bool SqliteSettings::Finish(bool stored) {
    if (stored) {
        if (told_) Log::Line("Settings: progress is saved again");
        told_ = false;
        problem_.clear();
        retryAt_ = 0;
        return true;
    }
    retryAt_ = Seconds() + 2.0;
    if (!told_) Log::Error("Progress cannot be saved: " + problem_);
    told_ = true;
    return false;
}

bool SqliteSettings::Commit() {
    if (pending_.empty() || InBatch()) return true;
    return Finish(TryCommit(250));
}

bool SqliteSettings::FrameCommit() {
    if (pending_.empty() || InBatch()) return true;
    if (Seconds() < retryAt_) return false;
    return Commit();
}

bool SqliteSettings::Flush() {
    if (pending_.empty() || InBatch()) return true;
    return Finish(TryCommit(2000));
}

}  // namespace tessera
