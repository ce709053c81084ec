/*
 * Walks a frame-sorted event list with one cursor that only moves forward, so both calls are
 * needed for each frame in turn, before and then after; an event whose frame was passed over would
 * hold back all later ones.
 */
#include "hosts/desktop/ScriptPlayer.h"

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : m_events(std::move(events)) {}

bool ScriptPlayer::hasEventAt(std::int64_t frame) const {
    return m_next < m_events.size() && m_events[m_next].frame == frame;
}

void ScriptPlayer::beforeFrame(std::int64_t frame, const Deliver& deliver) {
    while (hasEventAt(frame) && m_events[m_next].kind != ScriptEvent::Kind::Screenshot) {
        deliver(m_events[m_next++]);
    }
}

bool ScriptPlayer::afterFrame(std::int64_t frame, const Deliver& deliver, const Shoot& shoot) {
    bool ok = true;
    while (hasEventAt(frame)) {
        const ScriptEvent& event = m_events[m_next++];
        if (event.kind == ScriptEvent::Kind::Screenshot) {
            // shoot is called first so that one failed screenshot does not keep later ones from
            // being taken.
            ok = shoot(event) && ok;
        } else {
            deliver(event);
        }
    }
    return ok;
}
