// Plays a parsed input script frame by frame: input before a frame is stepped, screenshots once it is drawn.
#pragma once

#include "hosts/desktop/InputScript.h"

#include <functional>
#include <vector>

class ScriptPlayer {
public:
    using Deliver = std::function<void(const ScriptEvent&)>;
    // Returns false when the screenshot could not be written.
    using Shoot = std::function<bool(const ScriptEvent&)>;

    explicit ScriptPlayer(std::vector<ScriptEvent> events = {});

    const std::vector<ScriptEvent>& events() const { return m_events; }
    bool empty() const { return m_events.empty(); }
    // The last frame the script names; -1 for an empty script.
    std::int64_t lastFrame() const { return m_events.empty() ? -1 : m_events.back().frame; }

    // Before frame `frame` is stepped: its input, up to its first screenshot.
    void beforeFrame(std::int64_t frame, const Deliver& deliver);
    // Once it is drawn: its screenshots, and input written after one (which then counts for the next
    // frame). False if any screenshot failed.
    bool afterFrame(std::int64_t frame, const Deliver& deliver, const Shoot& shoot);

private:
    bool hasEventAt(std::int64_t frame) const;

    std::vector<ScriptEvent> m_events;
    size_t m_next = 0;
};
