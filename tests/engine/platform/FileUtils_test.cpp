/*
 * Exercises FileUtils against small trees built in temporary directories: finding names along the
 * search paths, reading text and bytes, and the path helpers that join, confine and create. The
 * lookup tests share the process-wide instance, so their fixture saves its root and search paths
 * and puts them back. Failed reads are recorded in MissingAssets, which is cleared around each of
 * those tests. The writable path test steers the result through environment variables that are
 * restored on leaving scope.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/MissingAssets.h"
#include "engine/platform/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

using engine::FileUtils;
using testing_support::TempDir;

namespace {

// An asset tree like the game's: the same name in both folders, and one only in Common.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = files().getAssetRoot();
        m_savedPaths = files().getSearchPaths();
        m_root.write("ipad/both.txt", "from ipad");
        m_root.write("Common/both.txt", "from Common");
        // The length is given because the bytes include a null, at which a plain C string would
        // end.
        m_root.write("Common/Sounds/pop.mp3", std::string("ID3\0\x01\xff", 6));
        m_root.write("Common/Levels/Folder/inner.plist", "x");
        m_root.write("root.txt", "at the root");
        files().setAssetRoot(m_root.path());
        // Relative search paths are taken from the asset root set just above.
        files().setSearchPaths({"ipad", "Common"});
        engine::MissingAssets::clear();
    }
    void TearDown() override {
        // The instance outlives the test, and the root set in SetUp() belongs to a temporary
        // directory that goes away with the fixture.
        files().setAssetRoot(m_savedRoot);
        files().setSearchPaths(m_savedPaths);
        engine::MissingAssets::clear();
    }
    static FileUtils& files() { return *FileUtils::getInstance(); }

    TempDir m_root;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    EXPECT_EQ(files().fullPathForFilename("both.txt"), m_root / "ipad/both.txt");
    EXPECT_EQ(files().fullPathForFilename("Sounds/pop.mp3"), m_root / "Common/Sounds/pop.mp3");
    EXPECT_EQ(files().fullPathForFilename("Levels/Folder/inner.plist"),
              m_root / "Common/Levels/Folder/inner.plist");

    // Reversing the order changes which copy wins, so the first answer did not come from a fixed
    // preference for one folder.
    files().setSearchPaths({"Common", "ipad"});
    EXPECT_EQ(files().fullPathForFilename("both.txt"), m_root / "Common/both.txt");
}

TEST_F(FileUtilsTest, WhatIsNotAFileIsNotFound) {
    EXPECT_EQ(files().fullPathForFilename("absent.txt"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
    // A folder is not a file, and the root is not searched while search paths are set.
    EXPECT_EQ(files().fullPathForFilename("Sounds"), "");
    // The file does exist at the root, so an empty answer shows that the root is no silent
    // fallback.
    EXPECT_EQ(files().fullPathForFilename("root.txt"), "");
    EXPECT_FALSE(files().isFileExist("absent.txt"));
    EXPECT_TRUE(files().isFileExist("both.txt"));
    // Looking is not missing: the caller decides whether it is.
    EXPECT_EQ(engine::MissingAssets::count(), 0u);
}

TEST_F(FileUtilsTest, WithoutSearchPathsTheRootIsUsed) {
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename("root.txt"), m_root / "root.txt");
    // The name exists in both subfolders, but the root is not searched downwards.
    EXPECT_EQ(files().fullPathForFilename("both.txt"), "");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAre) {
    std::string absolute = m_root / "Common/both.txt";
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    // An absolute path must still name an existing file; otherwise the answer is empty, as for a
    // relative one.
    EXPECT_EQ(files().fullPathForFilename(m_root / "nothing.txt"), "");

    TempDir other;
    other.write("extra.txt", "x");
    // Absolute and relative search paths may be mixed: the first is used as it stands, the second
    // is still taken from the asset root.
    files().setSearchPaths({other.path(), "Common"});
    EXPECT_EQ(files().fullPathForFilename("extra.txt"), other / "extra.txt");
    EXPECT_EQ(files().fullPathForFilename("both.txt"), m_root / "Common/both.txt");
}

TEST_F(FileUtilsTest, ReadsTextAndBytes) {
    FileUtils::TextResult text = files().getStringFromFile("both.txt");
    ASSERT_TRUE(text.ok()) << text.error;
    EXPECT_EQ(text.text, "from ipad");

    FileUtils::DataResult data = files().getDataFromFile("Sounds/pop.mp3");
    ASSERT_TRUE(data.ok()) << data.error;
    // Comparing all six bytes shows that reading neither stops at the null nor alters 0xff.
    EXPECT_EQ(data.bytes, (std::vector<std::uint8_t>{'I', 'D', '3', 0, 1, 0xff}));
}

TEST_F(FileUtilsTest, ReadingAMissingFileNamesItAndCountsIt) {
    FileUtils::TextResult text = files().getStringFromFile("Levels/galaxia9.plist");
    EXPECT_FALSE(text.ok());
    EXPECT_EQ(text.error, "Levels/galaxia9.plist: not found");
    FileUtils::DataResult data = files().getDataFromFile("Sounds/none.mp3");
    EXPECT_FALSE(data.ok());
    EXPECT_EQ(data.error, "Sounds/none.mp3: not found");
    // Both kinds of read record the name as it was asked for, with "file:" in front and in order
    // of failure. The list can be compared whole because SetUp() emptied it.
    EXPECT_EQ(engine::MissingAssets::list(),
              (std::vector<std::string>{"file:Levels/galaxia9.plist", "file:Sounds/none.mp3"}));
}

TEST(FileUtilsPaths, JoinPutsOneSlashBetween) {
    struct Case {
        const char* directory;
        const char* name;
        const char* joined;
    };
    // Slashes meeting at the seam shrink to one, however many there are. An empty directory adds
    // none, so "b" stays relative, while "/" keeps its slash and gives "/b".
    for (const Case& c : {Case{"a", "b", "a/b"}, Case{"a/", "b", "a/b"}, Case{"a", "/b", "a/b"},
                          Case{"a/", "//b/c", "a/b/c"}, Case{"", "b", "b"}, Case{"/", "b", "/b"}}) {
        EXPECT_EQ(FileUtils::joinPath(c.directory, c.name), c.joined) << c.directory << " + " << c.name;
    }
}

// What content names may reach: inside their folder, whatever '..' or a link inside it would make of them.
TEST(FileUtilsPaths, ContentStaysInsideItsFolder) {
    testing_support::TempDir dir;
    dir.write("content/Common/G1.plist", "x");
    // This folder's path begins with the same characters as the content folder's, so a plain text
    // prefix test would wrongly accept it.
    dir.write("contentX/G1.plist", "x");
    // By its spelling a path through this link is inside the content folder, but it leads out of
    // it, so links have to be resolved before comparing.
    std::filesystem::create_directory_symlink("/etc", dir / "content/out");
    const std::string content = dir / "content";
    struct Case {
        std::string path;
        bool inside;
    };
    const Case cases[] = {
        {content + "/Common/G1.plist", true},
        {content + "/Common/../Common/G1.plist", true},
        {content, true},
        {content + "/", true},
        {content + "/../contentX/G1.plist", false},
        {dir / "contentX/G1.plist", false},
        {content + "/out/passwd", false},
        {"/etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::isWithin(c.path, content), c.inside) << c.path;
    }
    // Two dots are refused only as a whole path component: "a..b" and "..." are ordinary names.
    for (const char* name : {"G1.plist", "Common/G1.plist", "a..b", "..."}) {
        EXPECT_TRUE(FileUtils::isContentName(name)) << name;
    }
    // Refused are the empty name, absolute paths and names that climb with "..", also after a
    // folder, as in "Common/../../x", or with backslashes as separators.
    for (const char* name : {"", "/etc/passwd", "..", "../G1.plist", "Common/../../x", "a\\..\\..\\x"}) {
        EXPECT_FALSE(FileUtils::isContentName(name)) << name;
    }
}

TEST(FileUtilsPaths, CreateDirectoryMakesParentsAndRefusesFiles) {
    TempDir dir;
    EXPECT_TRUE(FileUtils::createDirectory(dir / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    // A second call finds the directory already there and still counts as success.
    EXPECT_TRUE(FileUtils::createDirectory(dir / "a/b/c"));
    dir.write("file", "x");
    EXPECT_FALSE(FileUtils::createDirectory(dir / "file"));
    // A file in the place of a parent makes the call fail too.
    EXPECT_FALSE(FileUtils::createDirectory(dir / "file/sub"));
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null value removes the variable for the lifetime of the object. The old value is copied
    // first, because the pointer from getenv may not survive a later setenv or unsetenv.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
            // Tells a variable that was set but empty from one that was not set, since the saved
            // text is empty in both cases.
            m_had = true;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

TEST(FileUtilsPaths, WritablePathFollowsTheDataHomeUntilSet) {
    FileUtils& files = *FileUtils::getInstance();
    // Outlives both inner scopes, so the fallback below has a known home directory to build on.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv dataHome("XDG_DATA_HOME", "/data/home");
        // An empty path drops any earlier choice, so the location follows the environment again.
        files.setWritablePath("");
        EXPECT_EQ(files.getWritablePath(), "/data/home/orvanta");
    }
    {
        // A relative data home is ignored, as the XDG rules say.
        ScopedEnv dataHome("XDG_DATA_HOME", "relative");
        // The path was not set again since the first block, so this answer also shows that the
        // environment is read anew and the earlier result is not kept.
        EXPECT_EQ(files.getWritablePath(), "/home/player/.local/share/orvanta");
    }
    files.setWritablePath("/tmp/chosen");
    EXPECT_EQ(files.getWritablePath(), "/tmp/chosen");
    // Clears the choice, which would otherwise stay in the shared instance for later tests.
    files.setWritablePath("");
}

} // namespace
