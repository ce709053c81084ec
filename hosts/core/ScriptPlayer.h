// Plays a parsed input script frame by frame: input before a frame is stepped, screenshots once it is drawn.
// The script keeps its own frame count, which stands still while a wait waits (see InputScript::parse).
#pragma once

#include "hosts/core/InputScript.h"

#include <functional>
#include <string>
#include <vector>

class ScriptPlayer {
public:
    // Hands an event to the game; returns why it could not be played, or "" when it was.
    using Deliver = std::function<std::string(const ScriptEvent&)>;
    // Returns false when the screenshot could not be written (the screenshot says why itself).
    using Shoot = std::function<bool(const ScriptEvent&)>;
    // Whether a screen of this class runs with no scene change under way, so a wait for it is over.
    using Settled = std::function<bool(const std::string& sceneClass)>;
    // What a wait that ran out found instead, for its message.
    using Showing = std::function<std::string()>;

    explicit ScriptPlayer(std::vector<ScriptEvent> events = {});

    const std::vector<ScriptEvent>& events() const { return m_events; }
    bool empty() const { return m_events.empty(); }
    // Every event played.
    bool finished() const { return m_next >= m_events.size(); }
    // The frame on the script's clock that the next stepped frame is.
    std::int64_t scriptFrame() const { return m_frame; }
    // Set once an event could not be played or a wait ran out: "line N: ...". Nothing is played after.
    const std::string& error() const { return m_error; }

    // Before a frame is stepped: the input of the script's frame, up to its first screenshot or a wait
    // still waiting. False once the script has failed.
    bool beforeFrame(const Deliver& deliver, const Settled& settled, const Showing& showing = {});
    // Once it is drawn: its screenshots, and input written after one (which then counts for the next
    // frame); then the script's clock moves on unless a wait waits. False if any screenshot failed.
    bool afterFrame(const Deliver& deliver, const Shoot& shoot);

private:
    bool hasEventNow() const;
    bool play(const Deliver& deliver, const ScriptEvent& event);

    std::vector<ScriptEvent> m_events;
    size_t m_next = 0;
    std::int64_t m_frame = 0;
    // Frames stepped so far for the wait at m_next; -1 when no wait waits.
    std::int64_t m_waited = -1;
    std::string m_error;
};
