/*
 * Writes through AtomicFile to an existing file, a new name, a symbolic link and a named pipe in a
 * temporary directory, and checks that the last two are refused and left as they were.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/TempDir.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;

// A target that turns into a link or a pipe after the run started is still never replaced.
TEST(AtomicFile, ReplacesARegularFileButNeverALinkOrAPipe) {
    TempDir dir;
    const std::string plain = dir.write("plain.json", "old");
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::write(plain, "new", &error)) << error;
    EXPECT_EQ(readFile(plain), "new");
    ASSERT_TRUE(engine::AtomicFile::write(dir / "fresh.json", "made", &error)) << error;
    EXPECT_EQ(readFile(dir / "fresh.json"), "made");

    const std::string link = dir / "link.json";
    fs::create_symlink(plain, link);
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0644), 0);
    for (const std::string& target : {link, dir / "pipe.json"}) {
        EXPECT_FALSE(engine::AtomicFile::write(target, "replaced", &error)) << target;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        // A refusal must not leave the temporary file beside the target.
        EXPECT_FALSE(fs::exists(target + ".tmp"));
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.json"));
    // The link points at this file, so a write that followed the link would show up here as
    // changed content.
    EXPECT_EQ(readFile(plain), "new");
}

} // namespace
