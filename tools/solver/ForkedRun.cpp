/*
 * Runs the work in a forked child, which sends its answer back as raw bytes through a pipe; the
 * parent accepts it only at full size.
 */
#include "ForkedRun.h"

#include <vector>

#include <sys/wait.h>
#include <unistd.h>

bool ForkedRun::runRaw(const std::function<void(void*)>& work, void* answer, size_t size) {
    int channel[2];
    if (pipe(channel) != 0) {
        return false;
    }
    ++s_forks;
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::vector<char> out(size);
        work(out.data());
        bool sent = write(channel[1], out.data(), size) == static_cast<ssize_t>(size);
        // Leaves without exit handlers or flushing stdio, so output the parent had buffered is not
        // written twice.
        _exit(sent ? 0 : 1);
    }
    // While the parent held this end open, its read would never see end of file if the child died
    // without answering.
    close(channel[1]);
    bool received = child > 0 && read(channel[0], answer, size) == static_cast<ssize_t>(size);
    close(channel[0]);
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    return received;
}
