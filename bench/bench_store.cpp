// How much a settings write costs on disk (WAL, synchronous=FULL, one transaction per write) against the
// same write in memory and against a read, measured side by side in one run.
#include "engine/platform/UserDefault.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kWrites = 500;
constexpr int kReads = 200000;

template <class Work> double microsecondsPer(int count, Work work) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        work(i);
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(elapsed).count() / count;
}

} // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    engine::UserDefault onDisk;
    if (!onDisk.open(pattern)) {
        return 1;
    }
    engine::UserDefault inMemory;
    // A store the size of a well-played game: records for every level, galaxy and difficulty.
    for (int i = 0; i < 4 * 18 * 3 * 3; ++i) {
        onDisk.setIntegerForKey("record" + std::to_string(i), i);
    }

    double diskWrite = microsecondsPer(kWrites, [&](int i) { onDisk.setIntegerForKey("Coins", i); });
    double memoryWrite = microsecondsPer(kWrites, [&](int i) { inMemory.setIntegerForKey("Coins", i); });
    volatile int sink = 0;
    double read = microsecondsPer(
        kReads, [&](int i) { sink = sink + onDisk.getIntegerForKey("record" + std::to_string(i % 600)); });

    std::printf("settings write on disk:   %9.2f us\n", diskWrite);
    std::printf("settings write in memory: %9.2f us  (disk is %.0f x slower)\n", memoryWrite,
                diskWrite / memoryWrite);
    std::printf("settings read:            %9.2f us  (a disk write costs %.0f reads)\n", read,
                diskWrite / read);
    std::filesystem::remove_all(pattern);
    return 0;
}
