/*
 * Reads script text into events ordered by frame, or into one error naming the line at fault.
 * load() checks the file and hands its text to parse(), which cuts comments, splits each line into
 * words, reads the frame and fills an event by its kind. A drag line becomes a press, moves and a
 * release. Once all lines are read, the events are sorted by frame, and a last pass checks that
 * presses, moves and releases follow each other properly. That pass needs the sorted order, since
 * lines may be written out of order.
 */
#include "hosts/core/InputScript.h"
#include "engine/base/NumberText.h"

#include "hosts/core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The whole word must be a finite number, so "12px" and "inf" are refused. Negative values pass,
// as a drag to the left or up needs them. `value` is left alone on failure.
bool parseCoordinate(const std::string& text, float& value) {
    float parsed = 0.0f;
    auto [end, ec] = engine::NumberText::fromChars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool isProductCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Touchable names and scene classes: letters, digits and '.', '_', '-', ':'.
bool isName(const std::string& word) {
    return !word.empty() && word.size() <= InputScript::kMaxNameLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return isProductCharacter(c) || c == ':'; });
}

// Runs of blanks count as one gap, and "\r" is a blank, so a file with Windows line ends gives the
// same words.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    const char* const kSpace = " \t\r\n\v\f";
    size_t start = line.find_first_not_of(kSpace);
    while (start != std::string::npos) {
        const size_t end = line.find_first_of(kSpace, start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Once the last word is taken, `start` becomes npos too, which ends the loop.
        start = end == std::string::npos ? end : line.find_first_not_of(kSpace, end);
    }
    return words;
}

std::string tooManyEvents() {
    return "the script holds more than " + std::to_string(InputScript::kMaxEvents) +
           " events, drags counted as their moves";
}

} // namespace

// On failure `events` is empty and `error` is set. A script of blank lines and comments gives no
// events and no error.
InputScript::Result InputScript::parse(const std::string& text) {
    using Kind = ScriptEvent::Kind;
    static const std::map<std::string, Kind> kKinds = {
        {"press", Kind::Press},
        {"move", Kind::Move},
        {"release", Kind::Release},
        {"back", Kind::Back},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"screenshot", Kind::Screenshot},
        {"purchase", Kind::Purchase},
        {"tap", Kind::Tap},
        {"wait", Kind::Wait},
        {"clock", Kind::Clock},
        {"flags", Kind::Flags},
        {"end", Kind::End},
        {"resize", Kind::Resize},
    };

    Result result;
    // load() makes the same check on the file, but this one also covers text handed in directly.
    // The shift by 20 turns bytes into megabytes.
    if (text.size() > kMaxBytes) {
        result.error = "the script is " + std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(kMaxBytes >> 20) + " MB a script may be";
        return result;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The frame of the last wait written so far: no later line may name an earlier frame.
    std::int64_t waitFrame = 0;
    // Captures `number` by reference, so the message names whichever line is being looked at when
    // it is called. Dropping the events keeps a caller from playing half a script.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(number) + ": " + why;
        result.events.clear();
        return result;
    };
    while (std::getline(in, line)) {
        ++number;
        // A '#' begins a comment wherever it stands, so a screenshot's file name cannot hold one.
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        auto words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        ScriptEvent event;
        // Kept because sorting separates events from their place in the file; the last pass still
        // names the line in its errors.
        event.line = number;
        if (!CommandLine::parseInteger(words[0], 0, kMaxFrame, event.frame)) {
            return fail("'" + words[0] + "' is not a frame number (0 to " + std::to_string(kMaxFrame) + ")");
        }
        if (words.size() < 2) {
            return fail("a frame number needs an event after it");
        }
        // After a wait at frame 30, a line for frame 10 is refused and one for frame 30 is
        // accepted. Without a wait above them, lines may go back in frames freely.
        if (event.frame < waitFrame) {
            // Frames after a wait count from where it ended; an earlier one would silently jump before it.
            return fail("frame " + words[0] + " comes before the wait at frame " + std::to_string(waitFrame) +
                        " written above it");
        }
        if (words[1] == "drag") {
            // Written as one line, played as its press, its moves and its release.
            std::int64_t frames = 0;
            // Its x and y hold the drag's distance while the words are checked, and are cleared
            // before it is stored.
            ScriptEvent press = event;
            if (words.size() != 6) {
                return fail("drag needs NAME DX DY FRAMES");
            }
            if (!isName(words[2])) {
                return fail("'" + words[2] + "' is not a touchable's name");
            }
            if (!parseCoordinate(words[3], press.x) || !parseCoordinate(words[4], press.y)) {
                return fail("'" + words[3] + " " + words[4] + "' is not a distance in pixels");
            }
            if (!CommandLine::parseInteger(words[5], 1, kMaxDragFrames, frames)) {
                return fail("'" + words[5] + "' is not a number of frames (1 to " +
                            std::to_string(kMaxDragFrames) + ")");
            }
            if (event.frame + frames > kMaxFrame) {
                return fail("the drag ends past frame " + std::to_string(kMaxFrame));
            }
            // Its press, its moves and a last move beside the release.
            if (result.events.size() + static_cast<size_t>(frames) + 2 > kMaxEvents) {
                return fail(tooManyEvents());
            }
            // Saved before press.x and press.y are zeroed below: the press is placed by its
            // target's name, not by a point.
            const float dx = press.x;
            const float dy = press.y;
            press.kind = Kind::Press;
            press.target = words[2];
            press.x = press.y = 0.0f;
            result.events.push_back(press);
            // "10 drag knob 40 0 4" gives a press at frame 10, moves of 10, 20 and 30 at frames 11
            // to 13, then a move and a release of 40 at frame 14: six events, the frames plus two.
            for (std::int64_t i = 1; i <= frames; ++i) {
                ScriptEvent step = event;
                step.kind = i == frames ? Kind::Release : Kind::Move;
                step.frame = event.frame + i;
                // Marks x and y as an offset from where the press landed, not a point in the
                // frame.
                step.fromPress = true;
                // Worked out afresh from `i` rather than added up, so the last share is exactly 1
                // and the drag ends on the full distance without rounding drift.
                const float share = static_cast<float>(i) / static_cast<float>(frames);
                step.x = dx * share;
                step.y = dy * share;
                if (i == frames) {
                    // The last move and the release land on the same point in the same frame.
                    ScriptEvent move = step;
                    move.kind = Kind::Move;
                    // Stored ahead of the release; the other way round, the last pass would meet a
                    // move with no touch down.
                    result.events.push_back(move);
                }
                result.events.push_back(step);
            }
            continue;
        }
        auto kind = kKinds.find(words[1]);
        if (kind == kKinds.end()) {
            return fail("unknown event '" + words[1] + "'");
        }
        event.kind = kind->second;
        switch (event.kind) {
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
            if (words.size() != 4) {
                return fail(words[1] + " needs X and Y");
            }
            if (!parseCoordinate(words[2], event.x) || !parseCoordinate(words[3], event.y)) {
                return fail("'" + words[2] + " " + words[3] + "' is not a point in pixels");
            }
            break;
        case Kind::Resize: {
            std::int64_t w = 0;
            std::int64_t h = 0;
            // Whole numbers only, unlike touch points; the size then travels in the event's x and
            // y.
            if (words.size() != 4 || !CommandLine::parseInteger(words[2], 1, CommandLine::kMaxDimension, w) ||
                !CommandLine::parseInteger(words[3], 1, CommandLine::kMaxDimension, h)) {
                return fail("resize needs a width and a height in pixels (1 to " +
                            std::to_string(CommandLine::kMaxDimension) + ")");
            }
            event.x = static_cast<float>(w);
            event.y = static_cast<float>(h);
            break;
        }
        // "5 screenshot my shot.png" gives the argument "my shot.png". It is cut from the line
        // itself because the split words have lost the spacing between them. The search finds the
        // event word first, as only the frame number stands before it.
        case Kind::Screenshot: {
            // The file name is the rest of the line, so it may hold spaces.
            auto start = line.find(words[1]) + words[1].size();
            auto first = line.find_first_not_of(" \t", start);
            auto last = line.find_last_not_of(" \t\r");
            if (first == std::string::npos) {
                return fail("screenshot needs a file name");
            }
            event.argument = line.substr(first, last - first + 1);
            break;
        }
        case Kind::Purchase:
            if (words.size() != 3) {
                return fail("purchase needs one product name");
            }
            // Stricter than a touchable's name: ':' is not allowed here.
            if (words[2].size() > kMaxProductLength ||
                !std::all_of(words[2].begin(), words[2].end(), isProductCharacter)) {
                return fail("'" + words[2] + "' is not a product name (letters, digits, '.', '_', '-')");
            }
            event.argument = words[2];
            break;
        case Kind::Tap:
            if (words.size() != 3) {
                return fail("tap needs one touchable's name");
            }
            if (!isName(words[2])) {
                return fail("'" + words[2] + "' is not a touchable's name");
            }
            event.target = words[2];
            break;
        case Kind::Wait:
            if (words.size() != 3 && words.size() != 4) {
                return fail("wait needs a scene and at most a number of frames");
            }
            if (!isName(words[2])) {
                return fail("'" + words[2] + "' is not a scene's class name");
            }
            event.argument = words[2];
            // Holds when the line gives no limit; a fourth word replaces it.
            event.maxFrames = kDefaultWaitFrames;
            if (words.size() == 4 && !CommandLine::parseInteger(words[3], 1, kMaxFrame, event.maxFrames)) {
                return fail("'" + words[3] + "' is not a number of frames (1 to " +
                            std::to_string(kMaxFrame) + ")");
            }
            break;
        case Kind::Clock: {
            if (words.size() != 3) {
                return fail("clock needs SECONDS, +SECONDS or -SECONDS");
            }
            std::string amount = words[2];
            double sign = 1.0;
            // A sign makes the time a shift and its absence makes it a clock reading: "+90" and
            // "-30" are relative, "90" is not. The sign is removed before parsing, so the limit
            // applies to the size of the shift in either direction.
            if (amount[0] == '+' || amount[0] == '-') {
                event.relative = true;
                sign = amount[0] == '-' ? -1.0 : 1.0;
                amount.erase(0, 1);
            }
            if (!CommandLine::parseSeconds(amount, CommandLine::kMaxClockSeconds, event.seconds)) {
                return fail("'" + words[2] + "' is not a time in seconds");
            }
            event.seconds *= sign;
            break;
        }
        case Kind::Flags:
            // The frame and the word "flags" make two, so complete pairs keep the count even: "0
            // flags --seed 7 --lang en" has six words.
            if (words.size() % 2 != 0) {
                return fail("flags needs pairs of a flag and its value");
            }
            for (size_t i = 2; i < words.size(); i += 2) {
                // Only the flag's name is checked here; its value is passed on as text.
                if (!isRecordedFlag(words[i])) {
                    return fail("'" + words[i] +
                                "' is not a flag a script may set (--seed, --start, --size, " +
                                "--lang, --clock)");
                }
                // Rejoined with single spaces, whatever spacing the line had.
                event.argument += (event.argument.empty() ? "" : " ") + words[i] + " " + words[i + 1];
            }
            break;
        // Back, background, foreground and end, which are complete with the frame and the word.
        default:
            if (words.size() != 2) {
                return fail(words[1] + " takes nothing after it");
            }
        }
        // A drag never gets here, so only a wait raises the bound for the lines below it.
        if (event.kind == Kind::Wait) {
            waitFrame = event.frame;
        }
        // Tested before adding, so exactly kMaxEvents events are still accepted.
        if (result.events.size() >= kMaxEvents) {
            return fail(tooManyEvents());
        }
        result.events.push_back(std::move(event));
    }

    // Must be stable: events of one frame are played in the order written, and a press and release
    // sharing a frame could otherwise change places.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    // Follows the single touch through the sorted events. A tap needs it up and leaves it up, a
    // move needs it down and keeps it down. With a drag holding it from frame 10 to 14, a tap at
    // frame 12 is refused wherever it is written. A script may end with the touch still down.
    bool pressed = false;
    for (const auto& event : result.events) {
        // Points fail() at the line the event came from; all the moves of a drag share one.
        number = event.line;
        if (event.kind == Kind::Press || event.kind == Kind::Tap) {
            if (pressed) {
                return fail(std::string(event.kind == Kind::Tap ? "tap" : "press") +
                            " while the touch is already down");
            }
            pressed = event.kind == Kind::Press;
        } else if (event.kind == Kind::Move || event.kind == Kind::Release) {
            if (!pressed) {
                return fail(std::string(event.kind == Kind::Move ? "move" : "release") +
                            " without a press before it");
            }
            pressed = event.kind == Kind::Move;
        }
    }
    return result;
}

// parse() refuses a flags line holding anything else. Its error message lists the same flags, so a
// new one must be added in both places.
bool InputScript::isRecordedFlag(const std::string& flag) {
    return flag == "--seed" || flag == "--start" || flag == "--size" || flag == "--lang" || flag == "--clock";
}

InputScript::Result InputScript::load(const std::string& path) {
    // Passing an error code keeps the filesystem calls from throwing. If the size cannot be read,
    // the early check is skipped and parse() still applies the limit to the text.
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, ignored) || !in) {
        Result result;
        result.error = "cannot read '" + path + "'";
        return result;
    }
    // Refused before it is read into memory.
    if (const std::uintmax_t size = std::filesystem::file_size(path, ignored); !ignored && size > kMaxBytes) {
        Result result;
        result.error = "'" + path + "' is " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(kMaxBytes >> 20) + " MB a script may be";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Result result;
        result.error = "cannot read '" + path + "'";
        return result;
    }
    // An empty file ends here as an empty script, without an error.
    return parse(text.str());
}
