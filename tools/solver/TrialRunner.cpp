/*
 * Runs a batch of numbered works and lays their answers side by side in one buffer, undoing what
 * each did before the next starts. The buffer comes from reserve, so it must be taken before
 * runRaw is called. One way is picked for the whole batch: work and restore in this process, or,
 * when no snapshot can be taken, a forked child per work that pipes its answer back.
 */
#include "TrialRunner.h"

#include <cstdio>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

void* TrialRunner::reserve(size_t bytes) {
    return m_snapshot.scratch(bytes);
}

size_t TrialRunner::runRaw(size_t count, size_t size, const Work& work, const Stop& stop, void* answers) {
    auto* out = static_cast<unsigned char*>(answers);
    const bool inPlace =
        MemorySnapshot::kSupported && m_way == Way::InPlace && count > 0 && m_snapshot.take();
    size_t i = 0;
    while (i < count) {
        void* answer = out + i * size;
        if (inPlace) {
            // The answers lie in the snapshot's scratch area, which the restore leaves alone.
            work(i, answer);
            if (!m_snapshot.restore()) {
                std::fputs("orvanta-solve: the memory a candidate took cannot be put back\n", stderr);
                std::fflush(stderr);
                _exit(4);
            }
        } else {
            forked(i, size, work, answer);
        }
        ++i;
        if (stop(answer)) {
            break;
        }
    }
    // Counted once the batch is over: a count kept in memory is put back with the rest.
    s_runs += static_cast<long>(i);
    return i;
}

bool TrialRunner::forked(size_t i, size_t size, const Work& work, void* answer) {
    int channel[2];
    if (pipe(channel) != 0) {
        return false;
    }
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::vector<char> out(size);
        work(i, out.data());
        bool sent = write(channel[1], out.data(), size) == static_cast<ssize_t>(size);
        _exit(sent ? 0 : 1);
    }
    // The parent's write end goes before the read: left open, it would keep a child that died
    // without answering from showing as end of file, and the read would wait forever.
    close(channel[1]);
    bool received = child > 0 && read(channel[0], answer, size) == static_cast<ssize_t>(size);
    close(channel[0]);
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    return received;
}
