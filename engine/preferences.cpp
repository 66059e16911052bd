/*
 * Holds typed values in memory and moves them to and from a JSON file as one unit. load() replaces
 * the whole map from the main file or, failing that, from the backup; save() writes the whole map,
 * but only after a setter or a delete has raised the dirty flag. One strict reader serves both: it
 * picks the file to load and decides whether the present main file may become the backup. Texts
 * under secret keys are handed to the debug log for masking when they are loaded, set or marked.
 */
#include "engine/preferences.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/atomic_file.h"
#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

Preferences::Preferences(fs::path directory) : dir_(std::move(directory)) {}

bool Preferences::readFile(const fs::path& p, std::map<std::string, Value>& out) const {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, a parse error yields a discarded value, which is not an object and so
    // fails the next test.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return false;
    std::map<std::string, Value> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_string()) values[it.key()] = it->get<std::string>();
        else if (it->is_number_integer()) values[it.key()] = it->get<int>();
        else return false;
    }
    // The caller's map changes only on success, so a main file that fails halfway leaves nothing
    // behind for the backup to mix with.
    out = std::move(values);
    return true;
}

void Preferences::load() {
    values_.clear();
    dirty_ = false;
    if (readFile(file(), values_)) {
        source_ = Source::Main;
    } else if (readFile(backupFile(), values_)) {
        source_ = Source::Backup;
        if (fs::exists(file())) debugLog("preferences: main file damaged, read the backup");
        else debugLog("preferences: main file missing, read the backup");
    } else if (fs::exists(file()) || fs::exists(backupFile())) {
        source_ = Source::Damaged;
        debugLog("preferences: no readable file, starting empty");
    } else {
        source_ = Source::None;
    }
    // Keys can be marked before their values are read, so the freshly loaded texts must be
    // registered here.
    for (const std::string& k : secretKeys_) maskSecret(k);
}

bool Preferences::save() {
    if (!dirty_) return true;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    ::chmod(dir_.c_str(), 0700);
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_) {
        if (auto* s = std::get_if<std::string>(&v)) j[k] = *s;
        else j[k] = std::get<int>(v);
    }
    std::string data = j.dump(1) + "\n";
    base::AtomicWrite how;
    how.mode = 0600;
    how.beforeReplace = [&]() -> base::Result<void> {
        if (onStage) onStage(Stage::TempWritten);
        // Keep the previous good file as the backup; only a readable file may replace the backup.
        std::map<std::string, Value> current;
        // This runs before the new file takes the main name. If the process stops after the rename
        // below, no main file exists and load() finds the previous values in the backup. A damaged
        // main file is not renamed, which leaves the older good backup in place.
        if (readFile(file(), current)) {
            if (std::rename(file().c_str(), backupFile().c_str()) != 0)
                return base::failure("cannot keep the backup: " + std::string(std::strerror(errno)));
            if (onStage) onStage(Stage::BackupMade);
        }
        return {};
    };
    if (base::Result<void> written = base::writeFileAtomically(file(), data, how); !written) {
        debugLog("preferences: could not save (" + written.error().message + ")");
        return false;
    }
    // Cleared only after a successful write, so a failed save stays pending and the next save()
    // tries again.
    dirty_ = false;
    if (onStage) onStage(Stage::Committed);
    return true;
}

std::string Preferences::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return "";
}

int Preferences::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return 0;
}

bool Preferences::hasKey(const std::string& key) const { return values_.count(key) > 0; }

void Preferences::setString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
    maskSecret(key);
}

void Preferences::setInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void Preferences::deleteKey(const std::string& key) {
    // Deleting a missing key changes nothing and must not cause a write.
    if (values_.erase(key)) dirty_ = true;
}

void Preferences::deleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

void Preferences::markSecret(const std::string& key) {
    secretKeys_.insert(key);
    maskSecret(key);
}

void Preferences::maskSecret(const std::string& key) const {
    if (!isSecret(key)) return;
    // A missing key or an integer comes back as "", so only non-empty texts reach the log's mask
    // list.
    std::string v = getString(key);
    if (!v.empty()) DebugLog::instance().addSecret(v);
}

std::string Preferences::describe(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return std::get<std::string>(it->second);
}

}  // namespace engine
