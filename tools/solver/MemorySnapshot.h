// Puts the process's memory back the way it was at one moment, so a candidate shot can be played in place
// and the game taken back to the position afterwards: a copy of every page the program can write (its heap,
// the writable data of the program and its libraries, the other threads' stacks), written back where a
// page differs, with pages first touched since then handed back to the kernel (they read as they did:
// zeros, or the file's bytes) and the heap's end set back. The calling thread's stack is left alone: what
// is played must return to the frame that took the snapshot. Only the kernel's side is not taken back
// (open files, mappings made since), which playing a level in memory does not touch. Trying a candidate
// this way costs a comparison of a few megabytes where a fork of the whole process costs a copy of its
// page tables, a fault on every page the copy touches and two hand-overs between processes.
//
// The allocator must neither map nor unmap memory of its own while snapshots are in use
// (prepareAllocator(), first thing in main).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ORVANTA_SNAPSHOT_SUPPORTED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANTA_SNAPSHOT_SUPPORTED 0
#endif
#endif
#ifndef ORVANTA_SNAPSHOT_SUPPORTED
#define ORVANTA_SNAPSHOT_SUPPORTED 1
#endif

class MemorySnapshot {
public:
    // False under AddressSanitizer, which keeps books of the memory beside it that a snapshot does not cover
    // (candidates are then tried in forked copies).
    static constexpr bool kSupported = ORVANTA_SNAPSHOT_SUPPORTED != 0;

    MemorySnapshot() = default;
    ~MemorySnapshot();
    MemorySnapshot(const MemorySnapshot&) = delete;
    MemorySnapshot& operator=(const MemorySnapshot&) = delete;

    // Keeps the allocator on its one heap: no chunk of its own mapping, no heap given back.
    static void prepareAllocator();

    // Copies the writable memory now; false when the process's mappings cannot be read, and always in a
    // sanitizer build.
    bool take();
    // Writes the copy back; false when memory it covers is gone (the process can no longer be trusted).
    bool restore();
    bool taken() const { return m_pages > 0; }
    // An area of `bytes` outside every snapshot (what is written there survives a restore); null when it
    // cannot be had. Valid until the next call.
    void* scratch(size_t bytes) {
        return m_scratch.reserve(bytes == 0 ? 1 : bytes) ? m_scratch.data : nullptr;
    }

    // Pages copied at take() and pages written back by the last restore().
    size_t pages() const { return m_pages; }
    size_t pagesWritten() const { return m_written; }

private:
    struct Region {
        std::uintptr_t start;
        std::uintptr_t end;
        // Index in the page list of the region's first page.
        size_t firstEntry;
        // Every page was in memory at take(): none can be new since.
        bool whole;
    };

    // A scratch area of our own mapping, grown as needed; never part of a snapshot.
    struct Buffer {
        void* data = nullptr;
        size_t size = 0;
        bool reserve(size_t bytes);
        void release();
    };

    bool readMaps();
    bool residency(std::uintptr_t start, std::uintptr_t end);
    bool ours(std::uintptr_t start, std::uintptr_t end) const;

    Buffer m_maps;
    Buffer m_entries;
    Buffer m_regions;
    // Per page of every region: its index in the copy, or -1 when it was not present.
    Buffer m_index;
    Buffer m_copy;
    Buffer m_scratch;
    size_t m_regionCount = 0;
    size_t m_indexCount = 0;
    size_t m_pages = 0;
    size_t m_written = 0;
    std::uintptr_t m_brk = 0;
};
