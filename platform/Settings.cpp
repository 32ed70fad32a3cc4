#include "platform/Settings.h"

#include <sqlite3.h>

#include <chrono>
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
    if (--store_.batchDepth_ > 0) return;
    if (!store_.Commit()) Log::Error("Settings could not be saved");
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

SqliteSettings::SqliteSettings(const std::string& file) : file_(file) {
    std::error_code ec;
    auto parent = std::filesystem::path(file_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (Open() && Load()) return;
    // Not a readable settings database: keep it under another name and start afresh.
    if (db_) {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        upsert_ = remove_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
    }
    values_.clear();
    if (std::filesystem::exists(file_, ec)) {
        auto stamp =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        // Never over an earlier one: it may be the only copy of someone's records.
        movedAside_ = file_ + ".unreadable-" + std::to_string(stamp);
        for (int n = 1; std::filesystem::exists(movedAside_, ec); ++n)
            movedAside_ = file_ + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
        std::filesystem::rename(file_, movedAside_, ec);
        if (ec) {
            Log::Error("Settings file " + file_ + " is unreadable and could not be moved aside: " + ec.message());
            movedAside_.clear();
            return;
        }
        for (const char* side : {"-wal", "-shm", "-journal"})
            if (std::filesystem::exists(file_ + side, ec))
                std::filesystem::rename(file_ + side, movedAside_ + side, ec);
        Log::Error("Settings file " + file_ + " was unreadable; kept as " + movedAside_ + ", starting a new one");
    }
    if (!Open() || !Load()) {
        Log::Error("Settings file " + file_ + " cannot be used; settings stay in memory");
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        upsert_ = remove_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteSettings::~SqliteSettings() {
    Commit();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    if (db_) sqlite3_close(db_);
}

bool SqliteSettings::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Line(std::string("Settings: ") + (err ? err : "error") + " in " + sql);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqliteSettings::Open() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
              "('int','float','string')), value)"))
        return false;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK)
        return false;
    return true;
}

bool SqliteSettings::Load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        const unsigned char* kind = sqlite3_column_text(st, 1);
        if (!k || !kind) continue;
        std::string key(reinterpret_cast<const char*>(k), size_t(sqlite3_column_bytes(st, 0)));
        std::string_view kd(reinterpret_cast<const char*>(kind));
        if (kd == "int") {
            values_[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        } else if (kd == "float") {
            values_[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else {
            const unsigned char* t = sqlite3_column_text(st, 2);
            values_[key] =
                t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, 2))) : std::string();
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void SqliteSettings::Put(std::string_view key, Value v) {
    SettingsStore::Put(key, std::move(v));
    if (db_) pending_.emplace(key);
}

void SqliteSettings::DeleteKey(std::string_view key) {
    SettingsStore::DeleteKey(key);
    if (db_) pending_.emplace(key);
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
    sqlite3_reset(st);
    if (!done) Log::Line("Settings: could not store " + key + ": " + sqlite3_errmsg(db_));
    return done;
}

bool SqliteSettings::Commit() {
    if (!db_ || pending_.empty() || InBatch()) return true;
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (const std::string& key : pending_)
        if (!Store(key)) {
            Exec("ROLLBACK");
            return false;
        }
    if (!Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    pending_.clear();
    return true;
}

}  // namespace tessera
