/*
 * Walks the event list with one cursor, m_next, in step with the frame loop: beforeFrame, the step
 * and drawing, then afterFrame. m_waited links the two calls, since a pending wait makes
 * afterFrame count a frame instead of moving m_frame.
 */
#include "hosts/core/ScriptPlayer.h"

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : m_events(std::move(events)) {}

// Equality is enough because the events are in frame order and the clock does not pass a frame
// that still has some.
bool ScriptPlayer::hasEventNow() const {
    return m_error.empty() && m_next < m_events.size() && m_events[m_next].frame == m_frame;
}

bool ScriptPlayer::play(const Deliver& deliver, const ScriptEvent& event) {
    std::string why = deliver(event);
    if (!why.empty()) {
        m_error = "line " + std::to_string(event.line) + ": " + why;
        return false;
    }
    return true;
}

bool ScriptPlayer::beforeFrame(const Deliver& deliver, const Settled& settled, const Showing& showing) {
    while (hasEventNow() && m_events[m_next].kind != ScriptEvent::Kind::Screenshot) {
        const ScriptEvent& event = m_events[m_next];
        if (event.kind == ScriptEvent::Kind::Wait) {
            if (settled(event.argument)) {
                m_waited = -1;
                ++m_next;
                continue;
            }
            if (m_waited < 0) {
                m_waited = 0;
            }
            // The screen is looked for before the limit, so with maxFrames 2 it may still turn up
            // at the third look, after two stepped frames.
            if (m_waited >= event.maxFrames) {
                m_error = "line " + std::to_string(event.line) + ": wait " + event.argument +
                          ": not there after " + std::to_string(event.maxFrames) + " frames" +
                          (showing ? " (" + showing() + ")" : "");
            }
            break;
        }
        ++m_next;
        if (!play(deliver, event)) {
            break;
        }
    }
    return m_error.empty();
}

bool ScriptPlayer::afterFrame(const Deliver& deliver, const Shoot& shoot) {
    if (m_waited >= 0) {
        ++m_waited;
        return true;
    }
    bool ok = true;
    while (hasEventNow()) {
        const ScriptEvent& event = m_events[m_next];
        if (event.kind == ScriptEvent::Kind::Wait) {
            // A wait written after a screenshot starts with the next frame.
            break;
        }
        ++m_next;
        if (event.kind == ScriptEvent::Kind::Screenshot) {
            // shoot comes first in the test so that one failed screenshot does not skip the later
            // ones.
            ok = shoot(event) && ok;
        } else if (!play(deliver, event)) {
            break;
        }
    }
    // Input written after a screenshot of this frame counts for the next one, which finds it first.
    if (!hasEventNow()) {
        ++m_frame;
    }
    return ok;
}
