/*
 * Remembers a window's rectangle and full-screen flag as short key=value text, and makes a
 * remembered one usable again. On the way in, the text is parsed whole or refused, and the result
 * can then be fitted onto one of the displays given. On the way out, the text goes through an
 * atomic file write. The position correction stands apart from both: it compares the place asked
 * for with the place the window got. Nothing is kept in memory between calls.
 */
#include "hosts/desktop/WindowPlacement.h"

#include "engine/platform/AtomicFile.h"
#include "hosts/core/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The shared area, 0 when the rectangles are apart or merely touch. Both extents are tested
// because two negative ones would multiply to a positive area.
long long overlap(const WindowPlacement::Rect& a, const WindowPlacement::Rect& b) {
    const long long w = std::min<long long>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min<long long>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

std::optional<WindowPlacement::Rect> WindowPlacement::correction(const Rect& asked, const Rect& landed) {
    const int dx = landed.x - asked.x;
    const int dy = landed.y - asked.y;
    // Asked for 100,100 and landed at 104,137, the offsets are 4 and 37, so 100,100 is asked for
    // again. An offset of exactly 100 still counts as a frame; 101 does not.
    if ((dx == 0 && dy == 0) || std::abs(dx) > kMaxFrameOffset || std::abs(dy) > kMaxFrameOffset) {
        return std::nullopt;
    }
    return asked;
}

WindowPlacement::Placement WindowPlacement::fit(const Placement& saved, const std::vector<Rect>& displays) {
    std::vector<Rect> usable;
    std::copy_if(displays.begin(), displays.end(), std::back_inserter(usable),
                 [](const Rect& d) { return d.width > 0 && d.height > 0; });
    if (usable.empty()) {
        return saved;
    }
    size_t best = 0;
    long long bestOverlap = 0;
    for (size_t i = 0; i < usable.size(); ++i) {
        const long long area = overlap(saved.window, usable[i]);
        // Strictly greater, so a tie goes to the display listed first, and without any overlap
        // best stays at the first usable one.
        if (area > bestOverlap) {
            best = i;
            bestOverlap = area;
        }
    }
    const Rect& display = usable[best];
    Placement fitted = saved;
    Rect& w = fitted.window;
    // The lower bound is itself capped by the display, since std::clamp needs low <= high: a
    // display 200 wide gives the range 200 to 200.
    w.width = std::clamp(w.width, std::min(kMinWidth, display.width), display.width);
    w.height = std::clamp(w.height, std::min(kMinHeight, display.height), display.height);
    if (bestOverlap == 0) {
        w.x = display.x + (display.width - w.width) / 2;
        w.y = display.y + (display.height - w.height) / 2;
    }
    // The size has to be settled before this, or the upper bound could fall below the lower. On a
    // display 1920 wide at x 0, a window 800 wide saved at 1500 moves to 1120.
    w.x = std::clamp(w.x, display.x, display.x + display.width - w.width);
    w.y = std::clamp(w.y, display.y, display.y + display.height - w.height);
    return fitted;
}

std::optional<WindowPlacement::Placement> WindowPlacement::parse(const std::string& text) {
    std::map<std::string, std::int64_t> values;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        const size_t equals = line.find('=');
        std::int64_t value = 0;
        if (equals == std::string::npos ||
            !CommandLine::parseInteger(line.substr(equals + 1), -kMaxSide, kMaxSide, value)) {
            return std::nullopt;
        }
        // A repeated key keeps its last value, and an unknown key is accepted as long as its value
        // is a number in range.
        values[line.substr(0, equals)] = value;
    }
    for (const char* key : {"x", "y", "width", "height", "fullscreen"}) {
        if (!values.count(key)) {
            return std::nullopt;
        }
    }
    Placement placement;
    placement.window = {static_cast<int>(values["x"]), static_cast<int>(values["y"]),
                        static_cast<int>(values["width"]), static_cast<int>(values["height"])};
    placement.fullscreen = values["fullscreen"] != 0;
    if (placement.window.width <= 0 || placement.window.height <= 0 ||
        (values["fullscreen"] != 0 && values["fullscreen"] != 1)) {
        return std::nullopt;
    }
    return placement;
}

// Writes the five keys that parse insists on; with one dropped here, the next load would return
// nothing.
std::string WindowPlacement::write(const Placement& placement) {
    const Rect& w = placement.window;
    return "x=" + std::to_string(w.x) + "\ny=" + std::to_string(w.y) + "\nwidth=" + std::to_string(w.width) +
           "\nheight=" + std::to_string(w.height) + "\nfullscreen=" + (placement.fullscreen ? "1" : "0") +
           "\n";
}

std::optional<WindowPlacement::Placement> WindowPlacement::load(const std::string& folder) {
    const std::filesystem::path path = std::filesystem::path(folder) / kFileName;
    std::error_code error;
    // If the size cannot be read, file_size returns the largest possible value, so that case is
    // refused here as well.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > 4096) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

bool WindowPlacement::save(const std::string& folder, const Placement& placement, std::string* error) {
    return engine::AtomicFile::write((std::filesystem::path(folder) / kFileName).string(), write(placement),
                                     error);
}
