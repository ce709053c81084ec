/*
 * Checks that CommandLine::parse fills a CommandLine from an argv-style array and reports trouble
 * through its returned string, which is empty on success. Both tests go through one helper that
 * puts the program name in front, so a case lists only what a user would type.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

std::string parse(std::vector<const char*> args, CommandLine& cl) {
    args.insert(args.begin(), "assetgen");
    return CommandLine::parse(static_cast<int>(args.size()), args.data(), cl);
}

TEST(CommandLine, ReadsOutJobsAndOnly) {
    CommandLine cl;
    ASSERT_EQ(
        parse({"--out", "/tmp/x", "--jobs", "2", "--only", "marbles", "Sounds/Pause.mp3", "--no-contact"},
              cl),
        "");
    EXPECT_EQ(cl.out, "/tmp/x");
    EXPECT_EQ(cl.jobs, 2);
    // One --only gathers several names and stops at the next option, so --no-contact is not taken
    // as a third name.
    EXPECT_EQ(cl.only, (std::vector<std::string>{"marbles", "Sounds/Pause.mp3"}));
    EXPECT_FALSE(cl.contactSheets);
}

TEST(CommandLine, BadArgumentsGiveOneClearLine) {
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"--jobs", "2"},
        {"--out"},
        {"--out", "/tmp/x", "--jobs"},
        {"--out", "/tmp/x", "--jobs", "zero"},
        {"--out", "/tmp/x", "--jobs", "0"},
        {"--out", "/tmp/x", "--jobs", "3x"},
        {"--out", "/tmp/x", "--only"},
        {"--out", "/tmp/x", "--bogus"},
    };
    for (const auto& args : bad) {
        CommandLine cl;
        const std::string error = parse(args, cl);
        EXPECT_FALSE(error.empty()) << "accepted " << args.size() << " arguments";
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(error.rfind("assetgen: ", 0), 0u) << error;
    }
}

} // namespace
} // namespace assetgen
