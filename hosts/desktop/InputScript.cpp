/*
 * Turns script text into a frame-ordered list of events, or into one error that names the line at
 * fault. Each line is split into words, checked according to its kind and appended. The list is
 * then sorted and walked once more, because whether a move or release follows a press depends on
 * frame order, not on the order written. A failure in either pass drops the events gathered so
 * far, so a caller gets the whole script or none of it.
 */
#include "hosts/desktop/InputScript.h"

#include "hosts/desktop/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The whole text must be one finite number: "12px" stops short of the end, and "inf" parses but is
// not finite, so both fail. value is left untouched on failure.
bool parseCoordinate(const std::string& text, float& value) {
    float parsed = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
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

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

} // namespace

InputScript::Result InputScript::parse(const std::string& text) {
    using Kind = ScriptEvent::Kind;
    static const std::map<std::string, Kind> kKinds = {
        {"press", Kind::Press},           {"move", Kind::Move},
        {"release", Kind::Release},       {"back", Kind::Back},
        {"background", Kind::Background}, {"foreground", Kind::Foreground},
        {"screenshot", Kind::Screenshot}, {"purchase", Kind::Purchase},
    };

    Result result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures by reference, so it reports whatever number holds when it is called. It also
    // empties the event list, so a loop over that list has to return at once after calling it.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(number) + ": " + why;
        result.events.clear();
        return result;
    };
    while (std::getline(in, line)) {
        ++number;
        // The comment is cut before the line is split, so a file name cannot hold a '#' either: "5
        // screenshot a#1.png" asks for the file "a".
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        auto words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        ScriptEvent event;
        event.line = number;
        if (!CommandLine::parseInteger(words[0], 0, kMaxFrame, event.frame)) {
            return fail("'" + words[0] + "' is not a frame number (0 to " + std::to_string(kMaxFrame) + ")");
        }
        if (words.size() < 2) {
            return fail("a frame number needs an event after it");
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
        case Kind::Screenshot: {
            // The file name is the rest of the line, so it may hold spaces.
            auto start = line.find(words[1]) + words[1].size();
            auto first = line.find_first_not_of(" \t", start);
            auto last = line.find_last_not_of(" \t\r");
            if (first == std::string::npos) {
                return fail("screenshot needs a file name");
            }
            // Inner spaces stay and outer ones go: "7 screenshot  my shot.png " gives "my
            // shot.png".
            event.argument = line.substr(first, last - first + 1);
            break;
        }
        case Kind::Purchase:
            if (words.size() != 3) {
                return fail("purchase needs one product name");
            }
            // all_of would pass an empty name, but splitWords yields no empty words.
            if (words[2].size() > kMaxProductLength ||
                !std::all_of(words[2].begin(), words[2].end(), isProductCharacter)) {
                return fail("'" + words[2] + "' is not a product name (letters, digits, '.', '_', '-')");
            }
            event.argument = words[2];
            break;
        // Back, background and foreground carry no data, so a third word is an error rather than
        // being ignored.
        default:
            if (words.size() != 2) {
                return fail(words[1] + " takes nothing after it");
            }
        }
        result.events.push_back(std::move(event));
    }

    // The sort must be stable: a press and a release both on frame 10 have to keep their written
    // order, or the touch check below would refuse a good script.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    bool pressed = false;
    for (const auto& event : result.events) {
        // Points the error at the line where this event was written, not at the last line read.
        number = event.line;
        if (event.kind == Kind::Press) {
            if (pressed) {
                return fail("press while the touch is already down");
            }
            pressed = true;
        } else if (event.kind == Kind::Move || event.kind == Kind::Release) {
            if (!pressed) {
                return fail(std::string(event.kind == Kind::Move ? "move" : "release") +
                            " without a press before it");
            }
            // A move keeps the touch down and a release lifts it. A touch still down when the
            // script ends is accepted.
            pressed = event.kind == Kind::Move;
        }
    }
    return result;
}

InputScript::Result InputScript::load(const std::string& path) {
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    // The regular-file check turns away a directory, which an ifstream may open without complaint.
    if (!std::filesystem::is_regular_file(path, ignored) || !in) {
        Result result;
        result.error = "cannot read '" + path + "'";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Result result;
        result.error = "cannot read '" + path + "'";
        return result;
    }
    return parse(text.str());
}
