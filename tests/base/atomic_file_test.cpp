// The atomic file write: a new file, a replaced one, the mode, and failures that leave the old
// file and no temporary one behind.
#include "base/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks base::writeFileAtomically against a real folder on disk. The fixture makes a fresh
// temporary folder for each test and removes it with its contents afterwards, so tests share no
// files. A test writes through the function, then reads back the text, the permission bits and the
// list of names in the folder. That list is how a leftover temporary file shows up, since it would
// appear beside the expected names.
class AtomicFile : public ::testing::Test {
protected:
    AtomicFile() {
        std::string pattern = (fs::temp_directory_path() / "sondeo-atomic-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer it is given and returns that same
        // buffer, so the pattern has to be a modifiable string that is still alive here.
        dir = ::mkdtemp(pattern.data());
    }
    ~AtomicFile() override { fs::remove_all(dir); }

    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        return out;
    }
    static mode_t modeOf(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        // st_mode also carries the file type, so only the nine permission bits are kept for
        // comparison with values such as 0644.
        return st.st_mode & 0777;
    }

    fs::path dir;
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOneWhole) {
    const fs::path file = dir / "banco.json";
    ASSERT_TRUE(base::writeFileAtomically(file, "{\"primero\": true}\n"));
    EXPECT_EQ(contents(file), "{\"primero\": true}\n");
    ASSERT_TRUE(base::writeFileAtomically(file, "2"));
    EXPECT_EQ(contents(file), "2") << "a shorter text leaves nothing of the longer one";
    ASSERT_TRUE(base::writeFileAtomically(file, ""));
    EXPECT_EQ(contents(file), "");
    EXPECT_EQ(names(), std::vector<std::string>{"banco.json"}) << "no temporary file stays";
}

TEST_F(AtomicFile, AGivenModeIsExactAndTheDefaultFollowsTheUmask) {
    // The umask belongs to the whole process, so the old one is kept and put back at the end.
    // Under 0022 a default of 0666 comes out as 0644.
    const mode_t mask = ::umask(0022);
    ASSERT_TRUE(base::writeFileAtomically(dir / "own", "x", {.mode = 0600}));
    EXPECT_EQ(modeOf(dir / "own"), 0600u);
    ASSERT_TRUE(base::writeFileAtomically(dir / "shared", "x"));
    EXPECT_EQ(modeOf(dir / "shared"), 0644u);
    ::umask(0077);
    // An ordinary create under umask 0077 would cut 0644 down to 0600.
    ASSERT_TRUE(base::writeFileAtomically(dir / "loose", "x", {.mode = 0644}));
    EXPECT_EQ(modeOf(dir / "loose"), 0644u) << "the umask does not take bits from a given mode";
    ::umask(mask);
}

TEST_F(AtomicFile, AFailedWriteReportsWhyAndLeavesTheOldFile) {
    const fs::path file = dir / "prefs.json";
    ASSERT_TRUE(base::writeFileAtomically(file, "viejo"));

    auto missing = base::writeFileAtomically(dir / "no-such-folder" / "prefs.json", "nuevo");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("no-such-folder/prefs.json"), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().message.find("No such file or directory"), std::string::npos) << missing.error();

    fs::create_directory(dir / "a-folder");
    // A folder cannot be replaced by a file, so this case fails at the replacement and not at
    // opening the target's parent.
    auto overFolder = base::writeFileAtomically(dir / "a-folder", "nuevo");
    ASSERT_FALSE(overFolder);
    EXPECT_NE(overFolder.error().message.find("cannot replace"), std::string::npos) << overFolder.error();

    // A failure returned by the hook stops the replacement and comes back with its message
    // unchanged.
    auto refused = base::writeFileAtomically(file, "nuevo", {.beforeReplace = [] {
        return base::Result<void>(base::failure("the backup could not be made"));
    }});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "the backup could not be made");

    EXPECT_EQ(contents(file), "viejo");
    auto left = names();
    // A directory iterator gives names in no set order, so they are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a-folder", "prefs.json"})) << "no temporary file stays";
}

TEST_F(AtomicFile, TheNewTextIsOnDiskBeforeTheHookAndInPlaceOnlyAfterIt) {
    const fs::path file = dir / "descargas.json";
    ASSERT_TRUE(base::writeFileAtomically(file, "viejo"));
    std::string seen;
    std::size_t filesThen = 0;
    // The hook looks at the folder from inside the write: it must still read the old text and
    // count two files, the old one and the one waiting to replace it.
    ASSERT_TRUE(base::writeFileAtomically(file, "nuevo", {.beforeReplace = [&] {
        seen = contents(file);
        filesThen = names().size();
        return base::Result<void>();
    }}));
    EXPECT_EQ(seen, "viejo") << "the hook runs before the replacement";
    EXPECT_EQ(filesThen, 2u) << "the new text waits beside the old file";
    EXPECT_EQ(contents(file), "nuevo");
}

}  // namespace
