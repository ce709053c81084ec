// A program run beside the game (the level solver proving a player's level), whose standard output is read
// line by line without ever blocking the frame loop. Its standard error goes nowhere. The child is killed
// and reaped when this object goes, so none is left behind.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `arguments[0]` (a path) with the rest as its arguments. False, with `error` set, when it
    // cannot be started (no such program, or a build without processes, like the browser's).
    bool start(const std::vector<std::string>& arguments, std::string& error);
    // The whole lines written since the last call; never waits.
    std::vector<std::string> readLines();
    // Waits for the child to close its output and end, and returns the lines not read yet.
    std::vector<std::string> waitLines();
    // True once the child has ended and all it wrote has been read.
    bool finished();
    // The exit status once finished (-1 when it was killed by a signal).
    int exitStatus() const { return m_status; }
    // Kills the child now, if it runs.
    void stop();

private:
    // Reads what there is; `wait` blocks until the output is closed.
    void drain(bool wait);
    void reap(bool wait);
    std::vector<std::string> takeLines();

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_closed = true;
    bool m_ended = true;
    int m_status = -1;
    std::string m_pending;
    std::vector<std::string> m_lines;
};

} // namespace engine
