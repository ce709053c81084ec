/*
 * These tests feed argument lists to CommandLine::parse and check either the options it fills in
 * or the single error line it returns. A result carries both, so the accepting tests require ok()
 * before reading options, and the refusing ones look at error. Most go through the local parse
 * helper, while the table of bad flags and the fuzz fixtures call CommandLine::parse directly. The
 * usage text and the version line are checked as plain strings, the latter against the changelog
 * in the source tree.
 */
#include "hosts/core/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Builds the vector CommandLine::parse takes from literals. The list holds only the arguments,
// with no program name in front, so the first entry is already treated as a flag.
CommandLine::Result parse(std::initializer_list<const char*> arguments) {
    return CommandLine::parse(std::vector<std::string>(arguments.begin(), arguments.end()));
}

TEST(CommandLine, NoFlagsMeansAWindowOpeningOnTheSplash) {
    auto result = parse({});
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.options.headless);
    // Size, frame count and seed test false when their flags are absent, so the caller can tell
    // "not given" from a chosen value.
    EXPECT_FALSE(result.options.width);
    EXPECT_EQ(result.options.start, "splash");
    EXPECT_FALSE(result.options.frames);
    EXPECT_FALSE(result.options.seed);
}

TEST(CommandLine, ReadsEveryFlag) {
    // Mixes both spellings, "--flag value" and "--flag=value" (the report). The seed "-7" starts
    // with a dash yet is taken as the value of the flag before it, not as a flag of its own.
    auto result = parse({"--size", "720x1280",     "--headless",  "--renderer",      "software", "--frames",
                         "60",     "--start",      "level:0:3:1", "--lang",          "es",       "--data-dir",
                         "d",      "--assets",     "a",           "--seed",          "-7",       "--script",
                         "s.txt",  "--screenshot", "shot.png",    "--report=r.json", "--clock",  "86400.5"});
    ASSERT_TRUE(result.ok()) << result.error;
    const HostOptions& o = result.options;
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.renderer, "software");
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.start, "level:0:3:1");
    EXPECT_EQ(o.language, "es");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_EQ(o.clockStart, 86400.5);

    // Parsed apart from the long list above because --fullscreen together with --headless is
    // refused.
    auto windowed = parse({"--fullscreen", "--renderer=gl", "--lang=en"});
    ASSERT_TRUE(windowed.ok()) << windowed.error;
    EXPECT_TRUE(windowed.options.fullscreen);
    EXPECT_EQ(windowed.options.renderer, "gl");
}

// Help lifts the clash between --headless and --fullscreen, which is otherwise an error. An
// unknown flag ahead of it still fails, since it is met first.
TEST(CommandLine, HelpWinsOverEverythingElseButAnUnknownFlagBefore) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--headless", "--fullscreen", "-h"}).ok());
    EXPECT_FALSE(parse({"--nope", "--help"}).ok());
}

// "--" ends the options as in other programs; with no operands to take, nothing may follow it.
TEST(CommandLine, TwoDashesEndTheOptionsAndVersionAndVerboseAreSwitches) {
    auto ended = parse({"--headless", "--frames", "3", "--"});
    ASSERT_TRUE(ended.ok()) << ended.error;
    EXPECT_EQ(ended.options.frames, 3);
    // The same flags as above with "--" moved forward: what was a valid frame count becomes a
    // refused operand, and the message names the first one.
    auto after = parse({"--headless", "--", "--frames", "3"});
    EXPECT_EQ(after.error, "takes no arguments, got '--frames' after '--'");
    // A flag's value may itself be "--".
    auto value = parse({"--data-dir", "--"});
    ASSERT_TRUE(value.ok()) << value.error;
    EXPECT_EQ(value.options.dataDir, "--");

    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_TRUE(parse({"--headless", "--fullscreen", "--version"}).ok()) << "it prints and quits";
    // A switch given a value is refused even when the switch alone would print and quit.
    EXPECT_FALSE(parse({"--version=1"}).ok());
    // The version the changelog's last entry gives the package.
    std::ifstream changelog(std::string(ORVANTA_SOURCE_DIR) + "/dist/linux/changelog");
    std::string entry;
    std::getline(changelog, entry);
    // Takes the text between the first parentheses. For "orvanta (1.2) x" they stand at 8 and 12,
    // so substr(9, 3) gives "1.2". If the changelog can't be opened, entry stays empty, packaged
    // is empty too, and the comparison below fails rather than passing unnoticed.
    const std::string packaged = entry.substr(entry.find('(') + 1, entry.find(')') - entry.find('(') - 1);
    EXPECT_EQ(CommandLine::versionLine(), "orvanta " + packaged + "\n") << entry;
    EXPECT_FALSE(parse({}).options.verbose) << "quiet unless asked";
    EXPECT_TRUE(parse({"-v"}).options.verbose);
    EXPECT_TRUE(parse({"--verbose"}).options.verbose);
}

TEST(CommandLine, RefusesBadFlagsWithOneLineNamingTheFlag) {
    struct Case {
        std::vector<std::string> arguments;
        // Text the error must contain somewhere; it need not be the whole message.
        const char* mentions;
    };
    // The sizes cover a missing half, a zero, signs, an inner space, a third part and a side over
    // the limit. The twenty-digit frame count doesn't fit in 64 bits, so it must be refused rather
    // than wrapped. Exponents are refused for seed and clock alike, and an empty value counts as a
    // bad one.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"extra"}, "extra"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "720"}, "--size"},
        {{"--size", "720x"}, "--size"},
        {{"--size", "x1280"}, "--size"},
        {{"--size", "0x1280"}, "--size"},
        {{"--size", "-720x1280"}, "--size"},
        {{"--size", "720x1280x3"}, "--size"},
        {{"--size", "99999x100"}, "--size"},
        {{"--size", "7 20x1280"}, "--size"},
        {{"--size", "+720x1280"}, "--size"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "10.5"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--renderer", "vulkan"}, "--renderer"},
        {{"--lang", "fr"}, "--lang"},
        {{"--lang", ""}, "--lang"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "1e3"}, "--seed"},
        {{"--clock", "-5"}, "--clock"},
        {{"--clock", "1e9"}, "--clock"},
        {{"--clock", "1.2.3"}, "--clock"},
        {{"--clock", "."}, "--clock"},
        {{"--clock", "nan"}, "--clock"},
        {{"--clock", "999999999999"}, "--clock"},
        {{"--start", ""}, "--start"},
        {{"--start="}, "--start"},
        {{"--report", ""}, "--report"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--fullscreen"}, "--fullscreen"},
    };
    for (const auto& c : cases) {
        auto result = CommandLine::parse(c.arguments);
        // Rebuilds at most the first two arguments to label a failure; the size check keeps
        // one-argument cases from reading past the end.
        std::string line = c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : "");
        EXPECT_FALSE(result.ok()) << line;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << line << " -> " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << line;
    }
}

TEST(CommandLine, UsageListsEveryFlagAndTheScreensGiven) {
    std::string text = CommandLine::usage({{"menu", "the main menu"}, {"level", "G:L:D"}});
    for (const char* flag : {"--size", "--fullscreen", "--headless", "--renderer", "--frames", "--start",
                             "--lang", "--data-dir", "--assets", "--seed", "--clock", "--script",
                             "--screenshot", "--report", "--help", "--version", "--verbose", "--record"}) {
        EXPECT_NE(text.find(flag), std::string::npos) << flag;
    }
    EXPECT_NE(text.find("menu"), std::string::npos);
    EXPECT_NE(text.find("the main menu"), std::string::npos);
    // It says what a launch really opens, with no stand-in for a missing splash.
    EXPECT_NE(text.find("default: splash"), std::string::npos);
    EXPECT_EQ(text.find("first screen available"), std::string::npos);
}

} // namespace

namespace {

TEST(CommandLine, AFrameTooLargeToScreenshotIsRefused) {
    // 16384 x 16384 is 268435456 pixels, far over the limit. 4096 x 4096 is exactly 16777216 and
    // passes, so the limit itself is allowed.
    auto refused = parse({"--headless", "--size", "16384x16384", "--screenshot", "x.png"});
    EXPECT_EQ(refused.error,
              "--size 16384x16384 is too large a frame to screenshot (at most 16777216 pixels)");
    EXPECT_TRUE(parse({"--headless", "--size", "4096x4096", "--screenshot", "x.png"}).ok());
    // Without a screenshot nothing reads the frame back.
    EXPECT_TRUE(parse({"--headless", "--size", "16384x16384"}).ok());
}

// Values are quoted in messages escaped, so a message stays one line that cannot drive the terminal; the
// inputs under tests/fixtures/fuzz/command_line are arguments split at NUL bytes.
TEST(CommandLine, MessagesQuoteControlCharactersEscaped) {
    // The newline must come out as a backslash and an n, and the escape byte as the four
    // characters \x1b; the doubled backslashes here are C++ spelling.
    EXPECT_EQ(parse({"--lang", "e\ns\x1b[2J"}).error, "--lang expects en or es, got 'e\\ns\\x1b[2J'");
    const std::filesystem::path fixtures =
        std::filesystem::path(ORVANTA_SOURCE_DIR) / "tests/fixtures/fuzz/command_line";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Starts with one empty argument so back() is valid from the first byte. Each NUL opens
        // another: "a", NUL, "b" gives two arguments, a trailing NUL leaves an empty last one, and
        // an empty file gives a single empty argument.
        std::vector<std::string> arguments(1);
        for (char c : bytes) {
            if (c == '\0') {
                arguments.emplace_back();
            } else {
                arguments.back().push_back(c);
            }
        }
        // A fixture may parse or fail; only the characters of its message matter, and an empty
        // message has none to check.
        const std::string error = CommandLine::parse(arguments).error;
        for (char c : error) {
            // The cast matters where char is signed: bytes from 0x80 up would be negative there
            // and count as control characters, failing on UTF-8 text.
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << entry.path() << ": " << error;
        }
    }
}

} // namespace
