/*
 * Runs one child program at a time and collects its standard output as lines through a pipe.
 * start() launches it; readLines() polls without blocking, while waitLines() blocks until the
 * child is done. Both go through drain(), which splits the output, and reap(), which collects the
 * exit status. The end of the output and the end of the process are tracked apart, as m_closed and
 * m_ended, and finished() needs both.
 */
#include "engine/platform/ChildProcess.h"

#if !defined(__EMSCRIPTEN__)
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; passing it on gives the child our environment.
extern char** environ;
#endif

namespace engine {

ChildProcess::~ChildProcess() {
    stop();
}

#if defined(__EMSCRIPTEN__)

bool ChildProcess::start(const std::vector<std::string>&, std::string& error) {
    error = "this build cannot run other programs";
    return false;
}
// Empty so that the shared methods at the end of the file build here too.
void ChildProcess::drain(bool) {}
void ChildProcess::reap(bool) {}
void ChildProcess::stop() {}

#else

bool ChildProcess::start(const std::vector<std::string>& arguments, std::string& error) {
    // Kills a child still running, so its pipe and process are not leaked when the members are
    // overwritten.
    stop();
    if (arguments.empty()) {
        error = "no program to run";
        return false;
    }
    if (::access(arguments[0].c_str(), X_OK) != 0) {
        error = arguments[0] + ": " + std::strerror(errno);
        return false;
    }
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy dup2 puts on its
    // standard output does not inherit the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
    // Our write end is closed next: while it stayed open, reading would never reach the end of the
    // output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        // posix_spawn returns the error number itself, so errno is not used.
        error = arguments[0] + ": " + std::strerror(spawned);
        return false;
    }
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    m_pid = pid;
    m_output = pipeEnds[0];
    m_closed = false;
    m_ended = false;
    m_status = -1;
    m_pending.clear();
    m_lines.clear();
    return true;
}

void ChildProcess::drain(bool wait) {
    while (!m_closed) {
        char buffer[4096];
        const ssize_t got = ::read(m_output, buffer, sizeof buffer);
        if (got > 0) {
            m_pending.append(buffer, static_cast<size_t>(got));
            // A chunk may end in mid-line: "ab\ncd" yields the line "ab" and keeps "cd" pending
            // for the next read.
            for (size_t end = m_pending.find('\n'); end != std::string::npos; end = m_pending.find('\n')) {
                m_lines.push_back(m_pending.substr(0, end));
                m_pending.erase(0, end + 1);
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait) {
                return;
            }
            // Waiting for the child: block on the pipe instead of spinning.
            ::fcntl(m_output, F_SETFL, ::fcntl(m_output, F_GETFL) & ~O_NONBLOCK);
            continue;
        }
        // End of the output (or an error reading it): what is left is the last line.
        if (!m_pending.empty()) {
            m_lines.push_back(m_pending);
            m_pending.clear();
        }
        ::close(m_output);
        m_output = -1;
        m_closed = true;
    }
}

void ChildProcess::reap(bool wait) {
    if (m_ended || m_pid < 0) {
        return;
    }
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    // With WNOHANG, zero means the child is still running.
    if (done == 0) {
        return;
    }
    m_ended = true;
    // A child ended by a signal has no exit code and is given -1.
    m_status = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Forgotten once reaped, as the system may give the same number to another process.
    m_pid = -1;
}

void ChildProcess::stop() {
    if (!m_ended && m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        // SIGKILL cannot be ignored, so this wait ends, and it keeps the child from staying behind
        // as a zombie.
        reap(true);
    }
    if (m_output >= 0) {
        ::close(m_output);
        m_output = -1;
    }
    m_closed = true;
    m_ended = true;
}

#endif

std::vector<std::string> ChildProcess::takeLines() {
    std::vector<std::string> lines;
    lines.swap(m_lines);
    return lines;
}

std::vector<std::string> ChildProcess::readLines() {
    drain(false);
    if (m_closed) {
        reap(false);
    }
    return takeLines();
}

std::vector<std::string> ChildProcess::waitLines() {
    // Draining comes first: a child blocked on a full pipe would never exit, and reaping would
    // wait for ever.
    drain(true);
    reap(true);
    return takeLines();
}

bool ChildProcess::finished() {
    if (m_closed) {
        reap(false);
    }
    // Lines not yet taken keep this false, so a caller looping until it is true must also take the
    // lines.
    return m_closed && m_ended && m_lines.empty();
}

} // namespace engine
