/*
 * Turns a session's inputs into script lines and keeps a file of them that ends properly after
 * each frame. New text goes through writeAtEnd(), which puts it where the old end line began and
 * adds a fresh end line below. open() must succeed first; a failed write or a reached cap then
 * silences later calls until the next open(). m_lastFrame, set by frameStepped(), supplies the
 * frame the end line names.
 */
#include "hosts/core/InputRecorder.h"

#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The end line has one width whatever its frame, so rewriting it in place never leaves a tail of the old.
constexpr int kFrameWidth = 10;

// Frame 42 gives eight blanks, "42" and " end", 15 bytes with the newline. The reader skips
// leading blanks.
std::string endLine(std::int64_t frame) {
    char text[32];
    std::snprintf(text, sizeof text, "%*" PRId64 " end\n", kFrameWidth, frame < 0 ? 0 : frame);
    return text;
}

// Shortest text that reads back as the same float, so a replayed touch lands on the very same point.
std::string number(float value) {
    char text[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        // 12.5 fails as "12" and passes as "12.5", so the first text that reads back exactly is
        // also the shortest.
        if (std::strtof(text, nullptr) == value) {
            return text;
        }
    }
    // Reached by values too small for nine decimals; nine significant digits restore any finite
    // float.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Writes the size only; line() adds the sign. 90.5 goes from "90.500000" to "90.5", and 100 from
// "100.000000" to "100": the point stops the loop before the whole number's own zeros.
std::string seconds(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", std::fabs(value));
    std::string written = text;
    while (!written.empty() && written.back() == '0') {
        written.pop_back();
    }
    if (!written.empty() && written.back() == '.') {
        written.pop_back();
    }
    return written;
}

} // namespace

InputRecorder::~InputRecorder() {
    close();
}

bool InputRecorder::open(const std::string& path, const std::string& flags, const std::string& comment,
                         std::string& error) {
    // A recording still running ends here, even when the new path is then refused.
    close();
    // Asked before the open below, because O_TRUNC empties the file as it opens it.
    if (std::string why; !engine::AtomicFile::isReplaceable(path, &why)) {
        error = why;
        return false;
    }
    // Neither followed if a link appears meanwhile, nor waited on if a pipe does.
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (m_fd < 0) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    // Looks at the opened descriptor rather than the path, so the answer is about the very file
    // that would be written.
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close();
        error = "'" + path + "' is not a regular file, and is left as it is";
        return false;
    }
    m_path = path;
    m_endOffset = 0;
    // Below zero means no frame has been stepped, so the header goes out without an end line.
    m_lastFrame = -1;
    m_inputs = 0;
    m_error.clear();
    m_stopNote.clear();
    m_stopped = false;
    std::string header = "# " + comment + "\n0 flags " + flags + "\n";
    writeAtEnd(header);
    if (!m_error.empty()) {
        error = m_error;
        close();
        return false;
    }
    return true;
}

// Writes what InputScript::parse() reads, so the two must change together: a press at 12.5, 40
// before frame 7 becomes "7 press 12.5 40". Empty text tells record() there is nothing to write.
std::string InputRecorder::line(std::int64_t frame, const ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    std::string text = std::to_string(frame) + " ";
    switch (event.kind) {
    case Kind::Press:
        return text + "press " + number(event.x) + " " + number(event.y);
    case Kind::Move:
        return text + "move " + number(event.x) + " " + number(event.y);
    case Kind::Release:
        return text + "release " + number(event.x) + " " + number(event.y);
    case Kind::Back:
        return text + "back";
    case Kind::Background:
        return text + "background";
    case Kind::Foreground:
        return text + "foreground";
    case Kind::Purchase:
        return text + "purchase " + event.argument;
    case Kind::Clock:
        if (event.relative) {
            // The sign is what marks the time as relative for the reader, so a shift of zero still
            // gets its "+".
            return text + "clock " + (event.seconds < 0.0 ? "-" : "+") + seconds(event.seconds);
        }
        return text + "clock " + seconds(event.seconds);
    case Kind::Flags:
        return text + "flags " + event.argument;
    case Kind::End:
        return text + "end";
    case Kind::Resize:
        return text + "resize " + number(event.x) + " " + number(event.y);
    case Kind::Tap:
    case Kind::Wait:
    case Kind::Screenshot:
        break;
    }
    // Taps and drags are recorded as the touches they became; waits and screenshots are not input.
    return {};
}

void InputRecorder::record(std::int64_t frame, const ScriptEvent& event) {
    std::string text = line(frame, event);
    if (text.empty() || m_fd < 0 || !m_error.empty() || m_stopped) {
        return;
    }
    // One input too many ends the whole recording: a replay that missed it but went on would drift
    // from the session.
    if (m_inputs >= m_maxInputs) {
        stop(std::to_string(m_maxInputs) + " inputs, the most a script may play");
        return;
    }
    ++m_inputs;
    writeAtEnd(text + "\n");
}

void InputRecorder::note(std::int64_t frame, const std::string& text) {
    writeAtEnd("# " + std::to_string(frame) + " " + text + "\n");
}

// With no text to add, only the end line is rewritten and m_endOffset stays put.
void InputRecorder::frameStepped(std::int64_t frame) {
    m_lastFrame = frame;
    writeAtEnd({});
}

void InputRecorder::writeAtEnd(const std::string& text) {
    if (m_fd < 0 || !m_error.empty() || m_stopped) {
        return;
    }
    // One write puts the new lines and the end line after them, so no moment leaves a broken last line.
    const std::string data = text + (m_lastFrame >= 0 ? endLine(m_lastFrame) : std::string());
    // The end line counts too, so the file with its ending never passes the cap.
    if (static_cast<std::uintmax_t>(m_endOffset) + data.size() > m_maxBytes) {
        stop(std::to_string(m_maxBytes) + " bytes, the most a script may be");
        return;
    }
    size_t done = 0;
    while (done < data.size()) {
        // pwrite may take only part of the data, so the loop goes on from `done`.
        ssize_t n = ::pwrite(m_fd, data.data() + done, data.size() - done,
                             static_cast<off_t>(m_endOffset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_error = "--record " + m_path + ": cannot write: " + std::strerror(errno);
            return;
        }
        done += static_cast<size_t>(n);
    }
    // Advances past the text but not the end line, which the next write then covers. With
    // m_endOffset at 60, a 14-byte press line lands at 60, the end line at 74, and the next write
    // starts at 74.
    m_endOffset += static_cast<std::int64_t>(text.size());
}

void InputRecorder::stop(const std::string& cap) {
    m_stopped = true;
    m_stopNote = "--record " + m_path + ": the recording stops at " + cap + "; it replays up to frame " +
                 std::to_string(m_lastFrame);
}

// May be called repeatedly. m_error and m_stopNote are kept, so they can still be read afterwards.
void InputRecorder::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
