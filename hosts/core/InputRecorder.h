// Writes every input of a session as an input script (--record), so `orvanta --script FILE` plays it again
// to the same report. The file is written as the session goes: each input line goes out the moment it is
// recorded, and the closing "FRAME end" line is rewritten in place after every frame, so a crash or a
// kill leaves a script that replays up to the last frame stepped.
#pragma once

#include "hosts/core/InputScript.h"

#include <cstdint>
#include <string>
#include <utility>

class InputRecorder {
public:
    // A recording holds no more inputs than a script may play, nor more bytes than it may be: at the cap
    // it stops, with error() saying so, and what it holds replays up to the last frame written.
    explicit InputRecorder(size_t maxInputs = InputScript::kMaxEvents,
                           std::uintmax_t maxBytes = InputScript::kMaxBytes)
        : m_maxInputs(maxInputs), m_maxBytes(maxBytes) {}
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates (or empties) `path` and writes the header: a comment saying what made it, and the flags line
    // (`flags` as "--seed N --start WHERE ..."). False, with `error` naming the file, when it cannot.
    bool open(const std::string& path, const std::string& flags, const std::string& comment,
              std::string& error);
    bool isOpen() const { return m_fd >= 0; }

    // An input played before frame `frame` (counted from 0) is stepped. Touches carry frame pixels.
    void record(std::int64_t frame, const ScriptEvent& event);
    // A note for the reader (a window resized): a comment line, ignored by the replay.
    void note(std::int64_t frame, const std::string& text);
    // Frame `frame` has been stepped: the end line now names it.
    void frameStepped(std::int64_t frame);
    // Set after the first failed write; later writes are skipped.
    const std::string& error() const { return m_error; }
    // Set once the recording reached its cap: nothing more is written, and the run plays on. Taken once.
    std::string takeStopNote() { return std::exchange(m_stopNote, std::string()); }
    void close();

    // The script line of an event (touches, keys, background, purchases, clock lines), without the newline.
    static std::string line(std::int64_t frame, const ScriptEvent& event);

private:
    // Stops writing at a cap, leaving the file as it is: a script up to the last frame written.
    void stop(const std::string& cap);
    // Writes `text` followed by the end line at the end line's place, in one write.
    void writeAtEnd(const std::string& text);

    size_t m_maxInputs;
    std::uintmax_t m_maxBytes;
    size_t m_inputs = 0;
    int m_fd = -1;
    std::string m_path;
    // Where the end line starts; everything before it is final.
    std::int64_t m_endOffset = 0;
    std::int64_t m_lastFrame = -1;
    std::string m_error;
    std::string m_stopNote;
    bool m_stopped = false;
};
