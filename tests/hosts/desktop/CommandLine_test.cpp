/*
 * These tests check how the desktop host's arguments become a HostOptions value or a one-line
 * error. CommandLine::parse() takes the arguments without a program name and returns a Result,
 * whose options count only when ok() is true. The tests cover the defaults, both ways of writing a
 * value, the precedence of help, the refusals and the usage text.
 */
#include "hosts/desktop/CommandLine.h"

#include <gtest/gtest.h>

namespace {

CommandLine::Result parse(std::initializer_list<const char*> arguments) {
    return CommandLine::parse(std::vector<std::string>(arguments.begin(), arguments.end()));
}

TEST(CommandLine, NoFlagsMeansAWindowOpeningOnTheSplash) {
    auto result = parse({});
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.options.headless);
    // The width, like the frame count and the seed below, is unset when its flag is missing, which
    // lets a caller tell "not given" from a given value.
    EXPECT_FALSE(result.options.width);
    EXPECT_EQ(result.options.start, "splash");
    EXPECT_FALSE(result.options.frames);
    EXPECT_FALSE(result.options.seed);
}

TEST(CommandLine, ReadsEveryFlag) {
    // Values are given as separate arguments except for --report, which uses the equals sign, so
    // both forms are read in one call.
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
    // A value may start with a dash: "-7" belongs to --seed and is not taken for a flag.
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_EQ(o.clockStart, 86400.5);

    // Full screen needs a call of its own, because it is refused together with --headless.
    auto windowed = parse({"--fullscreen", "--renderer=gl", "--lang=en"});
    ASSERT_TRUE(windowed.ok()) << windowed.error;
    EXPECT_TRUE(windowed.options.fullscreen);
    EXPECT_EQ(windowed.options.renderer, "gl");
}

TEST(CommandLine, HelpWinsOverEverythingElseButAnUnknownFlagBefore) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    // These two flags are refused as a pair, but the request for help sets that conflict aside.
    EXPECT_TRUE(parse({"--headless", "--fullscreen", "-h"}).ok());
    // Arguments are read from left to right, so the unknown flag fails before --help is reached.
    EXPECT_FALSE(parse({"--nope", "--help"}).ok());
}

TEST(CommandLine, RefusesBadFlagsWithOneLineNamingTheFlag) {
    struct Case {
        std::vector<std::string> arguments;
        // Text that must appear somewhere in the error. Most cases ask only for the flag's name,
        // which leaves the rest of the wording free to change.
        const char* mentions;
    };
    // Sizes need two plain positive numbers around one 'x', with no sign, space or third part, and
    // 99999 is over the limit. Frame counts start at 1, and twenty nines overflow 64 bits. Seeds
    // and clock values are refused in exponent form, and "nan" or a lone dot is no clock value. An
    // empty value is refused whether it comes as its own argument or after the equals sign.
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
        // Joins the flag and its first value into a label, so a failure inside the loop shows
        // which case it was.
        std::string line = c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : "");
        EXPECT_FALSE(result.ok()) << line;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << line << " -> " << result.error;
        // The message must be a single line without a newline at its end.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << line;
    }
}

TEST(CommandLine, UsageListsEveryFlagAndTheScreensGiven) {
    // The list of screens is passed in by the caller, so the names used here need not be real
    // ones.
    std::string text = CommandLine::usage({{"menu", "the main menu"}, {"level", "G:L:D"}});
    for (const char* flag :
         {"--size", "--fullscreen", "--headless", "--renderer", "--frames", "--start", "--lang", "--data-dir",
          "--assets", "--seed", "--clock", "--script", "--screenshot", "--report", "--help"}) {
        EXPECT_NE(text.find(flag), std::string::npos) << flag;
    }
    EXPECT_NE(text.find("menu"), std::string::npos);
    EXPECT_NE(text.find("the main menu"), std::string::npos);
    // It says what a launch really opens, with no stand-in for a missing splash.
    EXPECT_NE(text.find("default: splash"), std::string::npos);
    EXPECT_EQ(text.find("first screen available"), std::string::npos);
}

} // namespace
