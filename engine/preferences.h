// The key-value preference store: texts and integers, kept in one file in the data directory.
//
// Changes are held in memory and committed together by save() (the runtime saves at the end of
// every frame in which something changed), so the keys written by one operation land in one
// commit: temp file, fsync, the previous good file kept as the backup, rename. A damaged main
// file falls back to the backup, and source() tells where the values came from. Files are
// readable by their owner only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

class Preferences {
public:
    // Stages of a commit, for tests that stop the process in the middle of one.
    enum class Stage { TempWritten, BackupMade, Committed };
    // Where load() found the values: the main file read cleanly; the backup (the main file
    // missing or damaged), which is one commit old; no file at all; or only damaged files.
    enum class Source { Main, Backup, None, Damaged };

    // Keeps its file(s) in `directory` (created, owner-only, at the first save).
    explicit Preferences(std::filesystem::path directory);

    // Reads the file (or the backup when the file is missing or damaged). Missing both: empty.
    void load();
    // Where the last load() found the values (None before any load).
    Source source() const { return source_; }
    // Commits pending changes; false (and a log line) when the disk refused. No-op when clean.
    bool save();
    // True when there are changes not yet committed.
    bool dirty() const { return dirty_; }

    // A text value, or "" when the key is missing or holds an integer.
    std::string getString(const std::string& key) const;
    // An integer value, or 0 when the key is missing or holds a text.
    int getInt(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    void setString(const std::string& key, std::string value);
    void setInt(const std::string& key, int value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // The key's value is a secret: masked in the debug log (and in the driver's `pref`).
    void markSecret(const std::string& key);
    bool isSecret(const std::string& key) const { return secretKeys_.count(key) > 0; }

    // The value as text whatever its kind ("" when missing), for the driver.
    std::string describe(const std::string& key) const;

    std::filesystem::path file() const { return dir_ / "prefs.json"; }
    std::filesystem::path backupFile() const { return dir_ / "prefs.json.bak"; }

    // Called at each stage of a commit (tests only).
    std::function<void(Stage)> onStage;

private:
    using Value = std::variant<std::string, int>;
    bool readFile(const std::filesystem::path& p, std::map<std::string, Value>& out) const;
    void maskSecret(const std::string& key) const;

    std::filesystem::path dir_;
    std::map<std::string, Value> values_;
    std::set<std::string> secretKeys_;
    bool dirty_ = false;
    Source source_ = Source::None;
};

}  // namespace engine
