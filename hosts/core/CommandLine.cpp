/*
 * Turns the argument list into HostOptions or a one-line error, and builds the version, help and
 * refusal texts. parse wraps parseFlags, which walks the arguments from left to right, looks each
 * flag up in one of two tables and lets the entry found write straight into the result's options;
 * checks that compare several options run after that loop. The first failure ends the walk, and
 * options stored before it stay set in the returned result, so a caller has to look at the error
 * first. The number readers change their outputs only on success.
 */
#include "hosts/core/CommandLine.h"
#include "engine/base/NumberText.h"

#include "engine/base/SafeText.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>

namespace {

// The --renderer setter compares against these, but its error message and the help text spell the
// names out by hand, so all of them change together.
constexpr const char* kSoftwareRenderer = "software";
constexpr const char* kGlRenderer = "gl";

} // namespace

bool CommandLine::parseInteger(const std::string& text, std::int64_t minimum, std::int64_t maximum,
                               std::int64_t& value) {
    // A leading minus is not refused here, since --seed allows negative numbers; for --frames and
    // --size the minimum of 1 keeps them out.
    if (text.empty() || text.front() == '+') {
        return false;
    }
    std::int64_t parsed = 0;
    auto [end, ec] = engine::NumberText::fromChars(text.data(), text.data() + text.size(), parsed);
    // The reader must have used the whole text: "12x" stops at the x and fails. Both ends of the
    // range are themselves accepted.
    if (ec != std::errc() || end != text.data() + text.size() || parsed < minimum || parsed > maximum) {
        return false;
    }
    value = parsed;
    return true;
}

bool CommandLine::parseSeconds(const std::string& text, double maximum, double& value) {
    // The character filter keeps out signs, exponents and words such as "inf" or "nan" before the
    // number is read, so the value cannot be negative and only the upper limit needs a check
    // below. "1.2.3" fails because its first and last points differ, and a lone point has no digit
    // to read.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        text.find('.') != text.rfind('.') || text == ".") {
        return false;
    }
    double parsed = 0.0;
    auto [end, ec] = engine::NumberText::fromChars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size() || parsed > maximum) {
        return false;
    }
    value = parsed;
    return true;
}

bool CommandLine::parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first lower-case x. In "640x480x2" the height text is then "480x2", which
    // parseInteger refuses, as it does the empty side of "640x" or "x480".
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    // Both sides are read into locals, so a good width with a bad height leaves the caller's
    // values untouched.
    std::int64_t w = 0, h = 0;
    if (!parseInteger(text.substr(0, x), 1, kMaxDimension, w) ||
        !parseInteger(text.substr(x + 1), 1, kMaxDimension, h)) {
        return false;
    }
    // The range check above caps both sides at kMaxDimension, so narrowing to int loses nothing.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& arguments) {
    // Escaping here covers every early return of parseFlags at once, so the messages built there
    // can quote arguments as typed.
    Result result = parseFlags(arguments);
    // Messages quote what was typed; a control character in it must not break the line or drive the
    // terminal.
    result.error = engine::SafeText::escaped(result.error);
    return result;
}

CommandLine::Result CommandLine::parseFlags(const std::vector<std::string>& arguments) {
    Result result;
    // Both tables below hold references or pointers into this local result, so they are good only
    // during this call.
    HostOptions& o = result.options;

    // Each flag that takes a value checks it and stores it; an empty return means it was accepted.
    using Setter = std::function<std::string(const std::string&)>;
    // Makes the setter for one file or folder option. The lambda refers to the option itself, not
    // to this helper's parameter, so it stays usable after the helper returns. Only emptiness is
    // checked, as in "--report="; whether the path exists is not looked at here.
    auto path = [](std::string& into) {
        return Setter([&into](const std::string& value) -> std::string {
            if (value.empty()) {
                return "needs a file or folder name";
            }
            into = value;
            return {};
        });
    };
    // A setter returns only the end of its message, because the loop below puts the flag name in
    // front: "--frames" and "expects a whole number of frames..." become one line.
    const std::map<std::string, Setter> valued = {
        {"--size",
         [&](const std::string& v) -> std::string {
             int w = 0, h = 0;
             if (!parseSize(v, w, h)) {
                 return "expects WxH with whole numbers from 1 to " + std::to_string(kMaxDimension) +
                        ", got '" + v + "'";
             }
             // Width and height are stored together or not at all, and the screenshot check after
             // the loop reads them as a pair.
             o.width = w;
             o.height = h;
             return {};
         }},
        {"--renderer",
         [&](const std::string& v) -> std::string {
             if (v != kSoftwareRenderer && v != kGlRenderer) {
                 return "expects software or gl, got '" + v + "'";
             }
             o.renderer = v;
             return {};
         }},
        {"--frames",
         [&](const std::string& v) -> std::string {
             std::int64_t n = 0;
             if (!parseInteger(v, 1, kMaxFrames, n)) {
                 return "expects a whole number of frames from 1 to " + std::to_string(kMaxFrames) +
                        ", got '" + v + "'";
             }
             o.frames = n;
             return {};
         }},
        {"--start",
         [&](const std::string& v) -> std::string {
             if (v.empty()) {
                 return "needs a screen name";
             }
             o.start = v;
             return {};
         }},
        {"--lang",
         [&](const std::string& v) -> std::string {
             // The match is exact, so a locale name such as "en_US" is refused.
             if (v != "en" && v != "es") {
                 return "expects en or es, got '" + v + "'";
             }
             o.language = v;
             return {};
         }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             std::int64_t n = 0;
             // The limits are those of long, whose width differs between platforms, so the cast
             // below cannot change the number.
             if (!parseInteger(v, std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), n)) {
                 return "expects a whole number, got '" + v + "'";
             }
             o.seed = static_cast<long>(n);
             return {};
         }},
        {"--clock",
         [&](const std::string& v) -> std::string {
             double seconds = 0.0;
             if (!parseSeconds(v, kMaxClockSeconds, seconds)) {
                 return "expects seconds since 1970-01-01 UTC (digits, at most one '.'), got '" + v + "'";
             }
             o.clockStart = seconds;
             return {};
         }},
        {"--data-dir", path(o.dataDir)},
        {"--assets", path(o.assetsDir)},
        {"--script", path(o.scriptPath)},
        {"--screenshot", path(o.screenshotPath)},
        {"--report", path(o.reportPath)},
        {"--record", path(o.recordPath)},
    };
    // Two spellings of a switch share one target, and giving a switch twice does no harm since it
    // can only be turned on.
    const std::map<std::string, bool*> switches = {
        {"--help", &o.help},         {"-h", &o.help},    {"--version", &o.version},
        {"--verbose", &o.verbose},   {"-v", &o.verbose}, {"--fullscreen", &o.fullscreen},
        {"--headless", &o.headless},
    };

    // A repeated flag with a value overwrites the earlier one: "--frames 5 --frames 9" leaves 9.
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        // Reached only where a flag is expected. After a flag that wants a value, "--" is taken as
        // that value instead, so "--report --" names a file called "--".
        if (flag == "--") {
            if (i + 1 < arguments.size()) {
                result.error = "takes no arguments, got '" + arguments[i + 1] + "' after '--'";
                return result;
            }
            break;
        }
        std::optional<std::string> inlineValue;
        // Only flags starting with two dashes are split, at the first '=': "--report=a=b.json"
        // gives the value "a=b.json", while "-v=1" stays whole and ends as an unknown option.
        // "--report=" gives an empty value, which is distinct from having none and is left for the
        // setter to judge.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Switches are looked up first and never consume the next argument, so "--headless
        // --frames 10" reads as two flags.
        if (auto s = switches.find(flag); s != switches.end()) {
            if (inlineValue) {
                result.error = flag + " takes no value";
                return result;
            }
            *s->second = true;
            continue;
        }
        auto v = valued.find(flag);
        if (v == valued.end()) {
            result.error = "unknown option '" + flag + "' (see --help)";
            return result;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, which lets "--seed -5" work; it
            // also means "--start --headless" stores "--headless" as the screen name. Advancing
            // the index keeps the value from being read as a flag.
            value = arguments[++i];
        } else {
            result.error = flag + " needs a value";
            return result;
        }
        if (std::string why = v->second(value); !why.empty()) {
            result.error = flag + " " + why;
            return result;
        }
    }
    // Help and version skip the combination checks below, so they work beside flags that conflict.
    // An error found in the loop has already returned, so "--help --bogus" still fails.
    if (o.help || o.version) {
        return result;
    }
    // These checks wait until all flags are read, so the order they were typed in does not matter.
    // The pixel limit itself is allowed: 4096x4096 and 8192x2048 both hold 16777216 pixels and
    // pass, while 4097x4096 is refused. Without --size there is no frame size to judge here.
    if (o.headless && o.fullscreen) {
        result.error = "--fullscreen cannot be used with --headless";
    } else if (!o.screenshotPath.empty() && o.width && o.height &&
               static_cast<std::int64_t>(*o.width) * *o.height > kMaxScreenshotPixels) {
        result.error = screenshotTooLarge(*o.width, *o.height);
    }
    return result;
}

// The text ends with its own line break, so it can be printed as it is.
std::string CommandLine::versionLine() {
    return std::string("orvanta ") + ORVANTA_VERSION + "\n";
}

// Unlike the setters' messages this one names its flag itself, because it does not pass through
// the loop that adds the name.
std::string CommandLine::screenshotTooLarge(int width, int height) {
    return "--size " + std::to_string(width) + "x" + std::to_string(height) +
           " is too large a frame to screenshot (at most " + std::to_string(kMaxScreenshotPixels) +
           " pixels)";
}

// The help is a raw string, printed with the line breaks and columns seen here. Nothing ties it to
// the flag tables or the limits, so a new flag, default or accepted value has to be written here
// by hand as well.
std::string CommandLine::usage(const std::vector<std::pair<std::string, std::string>>& screens) {
    std::string text = R"(Usage: orvanta [options]

Orvanta, marbles in a ring, in space. Without options the game opens in a window.

Options:
  --size WxH         window or headless frame size in pixels (default: a 3:4 window about 80 % of the
                     display height, 576x768 when the display is unknown; 768x1024 headless)
  --fullscreen       use the whole screen (F11 toggles it while playing)
  --headless         no window and no audio device; every step is exactly 1/60 s
  --renderer NAME    software | gl (default: what SDL picks)
  --frames N         run N frames (steps of 1/60 s; a drawn frame may hold several while play
                     hurries), then quit cleanly
  --start WHERE      the first screen (default: splash, the loading screen every launch opens
                     with, then the headphones notice and the menu); notice or menu open those
                     screens; level:G:L:D opens galaxy G, level L, difficulty D, all counted from 0.
  --lang en|es       device language (default: from the system locale)
  --data-dir DIR     where the settings store and local scores live
                     (default: $XDG_DATA_HOME/orvanta, else ~/.local/share/orvanta)
  --assets DIR       the asset folder holding ipad/ and Common/ (default: assets beside the program)
  --seed N           seed of the game's random numbers
  --clock SECONDS    the game clock's start, in seconds since 1970-01-01 UTC (daily gifts); from there
                     it moves 1/60 s a frame headless, and with real time in a window. Headless runs
                     without it start at 2026-01-01 00:00:00 UTC, so they repeat exactly; in a window
                     without it the game reads the real clock
  --script FILE      scripted input, one event a line (see below)
  --screenshot FILE  write the last frame as PNG
  --report FILE      write a JSON summary at exit: screen (and transition) running, its touchables
                     (name, window rectangle, visible, opacity, enabled, blocked), overlay, play-field
                     state, coins, supernovas, galaxies unlocked, volumes, missing assets, frames run
  --record FILE      write every input of the session (touches, back key, background, purchases, clock)
                     as a script, with the seed and the flags that shape the run, as it goes: a crash
                     or a kill keeps everything up to the last frame. `orvanta --script FILE` plays it
                     again the same way (use a fresh --data-dir to match a session on a fresh one)
  -v, --verbose      say on standard output what the host does unasked: analytics sessions starting
                     and ending, the sign-in, scores kept, adverts skipped
  --version          print the version and quit
  -h, --help         show this text
  --                 ends the options (the program takes no other arguments)

Script lines (FRAME counts steps from 0; X, Y in window pixels, origin top left; # starts a comment):
  FRAME press X Y | FRAME move X Y | FRAME release X Y    the single touch
  FRAME back                                              the back key
  FRAME background | FRAME foreground                     the app is hidden or shown again
  FRAME screenshot FILE                                   write that frame as PNG
  FRAME purchase PRODUCT                                  the store completes a purchase of PRODUCT
                                                          (coinstier1, coinstier2, coinstier4 or a
                                                          full product identifier)
  FRAME tap NAME                                          press and release at the centre of the
                                                          running screen's touchable NAME
  FRAME drag NAME DX DY FRAMES                            press at NAME's centre, move by DX, DY
                                                          pixels evenly over FRAMES frames, release
  FRAME clock SECONDS | FRAME clock +SECONDS | FRAME clock -SECONDS
                                                          set the game clock, or move it on or back
  FRAME flags --seed N --start WHERE --size WxH --lang L --clock SECONDS
                                                          a recording's flags (the command line wins)
  FRAME end                                               nothing: the last frame a recording stepped
  FRAME resize W H                                        the window becomes W x H pixels; the running
                                                          screen is fitted to it at once, keeping its
                                                          state, and the next screen is laid out for it
                                                          (headless, such a script draws in software)
  FRAME wait SCENE [MAXFRAMES]                            hold the script until the running screen's
                                                          class is SCENE and no transition runs
                                                          (default at most 3600 frames)
  A name is looked up at its own frame (the report's "touchables" lists them); an unknown, hidden or
  blocked name, or a wait that runs out, stops the run with exit status 2. The script's frames stand
  still while a wait waits: a line of frame G after "F wait ..." comes G - F frames after the wait ends
  (G may not be less than F).

Keys while playing: Escape or Backspace is the back key, F11 toggles full screen, F12 saves a screenshot
into the pictures folder and F3 shows the frame time and draw count.

Reporting a bug: run the game with --record bug.txt, make the fault happen, quit (or let it crash), and
attach bug.txt to the report; `orvanta --script bug.txt` shows the same session again.
Exit status: 0 when the run ended normally, 2 for a bad option, script line or file.
)";
    text += "\nScreens for --start:\n";
    // An empty list still gets a line, so the heading above never stands alone.
    if (screens.empty()) {
        text += "  (none in this build)\n";
    }
    for (const auto& [name, help] : screens) {
        text += "  " + name;
        if (!help.empty()) {
            // Pads the name so that help texts line up: "menu" gets 14 spaces to fill 18 columns.
            // A name of 18 characters or more gets a single space; the size test also keeps the
            // unsigned subtraction from wrapping round to a huge count. A screen without help gets
            // no padding, so its line has no trailing spaces.
            text += std::string(name.size() < 18 ? 18 - name.size() : 1, ' ') + help;
        }
        text += '\n';
    }
    return text;
}
