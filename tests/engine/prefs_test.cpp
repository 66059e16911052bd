// Preferences: missing keys, one commit per save, a crash in the middle of a commit, a damaged
// file and where the values came from, owner-only files and secrets kept out of the log.
#include "engine/preferences.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "fixture.h"

namespace {
using namespace testing_engine;
using Stage = engine::Preferences::Stage;

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() : dir(freshDir() / "prefs") { engine::DebugLog::instance().clear(); }
    ~PrefsTest() override { std::filesystem::remove_all(dir.parent_path()); }
    std::filesystem::path dir;
};

TEST_F(PrefsTest, MissingKeysReadEmptyAndKindsDoNotMix) {
    engine::Preferences p(dir);
    p.load();
    EXPECT_EQ(p.getString("name"), "");
    EXPECT_EQ(p.getInt("levelP"), 0);
    p.setString("nombreP", "Ñandú");
    p.setInt("levelP", 12);
    EXPECT_EQ(p.getInt("nombreP"), 0);
    EXPECT_EQ(p.getString("levelP"), "");
    ASSERT_TRUE(p.save());

    engine::Preferences again(dir);
    again.load();
    EXPECT_EQ(again.getString("nombreP"), "Ñandú");
    EXPECT_EQ(again.getInt("levelP"), 12);
    EXPECT_EQ(again.describe("levelP"), "12");
}

TEST_F(PrefsTest, FilesAndFolderAreOwnerOnly) {
    engine::Preferences p(dir);
    p.setInt("a", 1);
    ASSERT_TRUE(p.save());
    p.setInt("a", 2);
    ASSERT_TRUE(p.save());
    for (const auto& f : {p.file(), p.backupFile()}) {
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0) << f;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
    }
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A save of several keys killed at each stage of the commit: the next start reads either all
// the old values or all the new ones, never a mixture and never nothing.
TEST_F(PrefsTest, ACrashMidCommitNeverLosesTheLastGoodValues) {
    for (Stage stop : {Stage::TempWritten, Stage::BackupMade}) {
        std::filesystem::remove_all(dir);
        {
            engine::Preferences p(dir);
            p.setString("nombreP", "viejo");
            p.setInt("levelP", 1);
            ASSERT_TRUE(p.save());
        }
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::Preferences p(dir);
            p.load();
            p.setString("nombreP", "nuevo");
            p.setInt("levelP", 2);
            p.onStage = [stop](Stage s) {
                if (s == stop) _exit(0);
            };
            p.save();
            _exit(1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        engine::Preferences after(dir);
        after.load();
        EXPECT_EQ(after.getString("nombreP"), "viejo") << static_cast<int>(stop);
        EXPECT_EQ(after.getInt("levelP"), 1) << static_cast<int>(stop);
        // The next save still works from there.
        after.setInt("levelP", 3);
        ASSERT_TRUE(after.save());
        engine::Preferences last(dir);
        last.load();
        EXPECT_EQ(last.getInt("levelP"), 3);
        EXPECT_EQ(last.getString("nombreP"), "viejo");
    }
}

TEST_F(PrefsTest, ADamagedFileFallsBackToTheBackup) {
    engine::Preferences p(dir);
    p.setString("name", "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(p.save());
    p.setInt("levelP", 5);
    ASSERT_TRUE(p.save());  // the backup now holds the first commit
    {
        std::ofstream damage(p.file(), std::ios::trunc);
        damage << "{\"name\": \"0123";
    }
    engine::Preferences again(dir);
    again.load();
    EXPECT_EQ(again.getString("name"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(logCount("main file damaged"), 1);
}

// What the game needs to know before it trusts the values: a backup is one commit old.
TEST_F(PrefsTest, LoadTellsWhereTheValuesCameFrom) {
    using Source = engine::Preferences::Source;
    namespace fs = std::filesystem;
    auto truncate = [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "{\"levelP\": 2"; };
    auto empty = [](const fs::path& f) { std::ofstream(f, std::ios::trunc); };
    auto remove = [](const fs::path& f) { fs::remove(f); };
    auto keep = [](const fs::path&) {};
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> main, backup;
        Source source;
        int levelP;  // 2 from the main file, 1 from the backup, 0 when nothing was read
    };
    const Case cases[] = {
        {"both files clean", keep, keep, Source::Main, 2},
        {"main truncated", truncate, keep, Source::Backup, 1},
        {"main emptied", empty, keep, Source::Backup, 1},
        {"main deleted", remove, keep, Source::Backup, 1},
        {"both deleted", remove, remove, Source::None, 0},
        {"both damaged", truncate, empty, Source::Damaged, 0},
        {"main damaged, no backup", truncate, remove, Source::Damaged, 0},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        engine::Preferences p(dir);
        EXPECT_EQ(p.source(), Source::None) << "before any load";
        p.setInt("levelP", 1);
        ASSERT_TRUE(p.save());
        p.setInt("levelP", 2);
        ASSERT_TRUE(p.save());
        c.main(p.file());
        c.backup(p.backupFile());
        engine::Preferences again(dir);
        again.load();
        EXPECT_EQ(again.source(), c.source) << c.what;
        EXPECT_EQ(again.getInt("levelP"), c.levelP) << c.what;
    }
}

TEST_F(PrefsTest, SecretsNeverReachTheLog) {
    const std::string clave = "f00dfeedcafebeef0011223344556677";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << "{\"clave\": \"" << clave << "\", \"name\": \"visible\"}";
    engine::Preferences p(dir);
    p.markSecret("clave");
    p.load();
    engine::debugLog("Authorization: Bearer " + p.getString("clave") + " for " + p.getString("name"));
    auto lines = engine::DebugLog::instance().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Authorization: Bearer *** for visible");
}

}  // namespace
