#include "MemorySnapshot.h"

#include <climits>
#include <cstring>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

// Nothing here allocates: between take() and restore() the heap is the thing being put back.
namespace {

// Under the sanitizers the writable memory includes their shadow, terabytes reserved and filled in as the
// process goes: it cannot be copied or put back, so the runner tries each candidate in a fork instead.
#ifdef ORVANTA_SANITIZE_BUILD
constexpr bool kCopiable = false;
#else
constexpr bool kCopiable = true;
#endif

constexpr size_t kPage = 4096;
// Writable address space a snapshot covers at the most (4 GB).
constexpr size_t kMostPages = size_t{1} << 20;
// The largest chunk glibc lets its allocator hand out of the heap rather than map (32 MB).
constexpr int kMmapThresholdMax = 32 * 1024 * 1024;

std::uintptr_t parseHex(const char*& p) {
    std::uintptr_t value = 0;
    for (;; ++p) {
        char c = *p;
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return value;
        }
        value = value * 16 + static_cast<std::uintptr_t>(digit);
    }
}

} // namespace

void MemorySnapshot::prepareAllocator() {
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdMax);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_ARENA_MAX, 1);
}

bool MemorySnapshot::Buffer::reserve(size_t bytes) {
    if (bytes <= size) {
        return true;
    }
    release();
    size_t rounded = (bytes + kPage - 1) / kPage * kPage;
    void* p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        return false;
    }
    data = p;
    size = rounded;
    return true;
}

void MemorySnapshot::Buffer::release() {
    if (data) {
        munmap(data, size);
    }
    data = nullptr;
    size = 0;
}

MemorySnapshot::~MemorySnapshot() {
    for (Buffer* b : {&m_maps, &m_entries, &m_regions, &m_index, &m_copy, &m_scratch}) {
        b->release();
    }
}

bool MemorySnapshot::ours(std::uintptr_t start, std::uintptr_t end) const {
    for (const Buffer* b : {&m_maps, &m_entries, &m_regions, &m_index, &m_copy, &m_scratch}) {
        auto s = reinterpret_cast<std::uintptr_t>(b->data);
        if (b->data && start < s + b->size && s < end) {
            return true;
        }
    }
    return false;
}

// /proc/self/maps into m_maps, terminated by a 0.
bool MemorySnapshot::readMaps() {
    if (!m_maps.reserve(1 << 20)) {
        return false;
    }
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    size_t used = 0;
    char* text = static_cast<char*>(m_maps.data);
    for (;;) {
        ssize_t n = read(fd, text + used, m_maps.size - 1 - used);
        if (n <= 0) {
            break;
        }
        used += static_cast<size_t>(n);
        if (used + 1 >= m_maps.size) {
            close(fd);
            return false;
        }
    }
    close(fd);
    text[used] = '\0';
    return true;
}

// Which pages of [start, end) are in memory, a byte each in m_entries; false when part of the range is
// not mapped. An anonymous page not in memory was never touched (it reads as zeros); a private file page
// not in memory was never written (it reads as the file).
bool MemorySnapshot::residency(std::uintptr_t start, std::uintptr_t end) {
    const size_t count = (end - start) / kPage;
    if (!m_entries.reserve(count)) {
        return false;
    }
    return mincore(reinterpret_cast<void*>(start), end - start,
                   static_cast<unsigned char*>(m_entries.data)) == 0;
}

bool MemorySnapshot::take() {
    m_pages = 0;
    m_regionCount = 0;
    m_indexCount = 0;
    if (!kCopiable || !readMaps() || !m_regions.reserve(8192 * sizeof(Region))) {
        return false;
    }
    int here = 0;
    const auto stack = reinterpret_cast<std::uintptr_t>(&here);
    // The writable private mappings, but for our own buffers and this thread's stack.
    Region* regions = static_cast<Region*>(m_regions.data);
    const size_t most = m_regions.size / sizeof(Region);
    size_t pagesInRegions = 0;
    for (const char* p = static_cast<const char*>(m_maps.data); *p;) {
        std::uintptr_t start = parseHex(p);
        ++p;
        std::uintptr_t end = parseHex(p);
        ++p;
        const bool writable = p[0] == 'r' && p[1] == 'w' && p[3] == 'p';
        while (*p && *p != '\n') {
            ++p;
        }
        if (*p) {
            ++p;
        }
        if (!writable || ours(start, end) || (start <= stack && stack < end)) {
            continue;
        }
        if (m_regionCount == most) {
            return false;
        }
        regions[m_regionCount++] = {start, end, pagesInRegions, false};
        pagesInRegions += (end - start) / kPage;
    }
    // Far more than a level played in memory writes: a sanitizer's shadow, say. Not copied.
    if (pagesInRegions > kMostPages || !m_index.reserve(pagesInRegions * sizeof(std::int32_t))) {
        return false;
    }
    // First count the pages present, then copy them into a copy area big enough.
    auto* index = static_cast<std::int32_t*>(m_index.data);
    size_t present = 0;
    for (size_t r = 0; r < m_regionCount; ++r) {
        Region& region = regions[r];
        if (!residency(region.start, region.end)) {
            return false;
        }
        const auto* resident = static_cast<const unsigned char*>(m_entries.data);
        region.whole = true;
        for (size_t i = 0; i < (region.end - region.start) / kPage; ++i) {
            bool inMemory = (resident[i] & 1) != 0;
            index[region.firstEntry + i] = inMemory ? static_cast<std::int32_t>(present++) : -1;
            region.whole = region.whole && inMemory;
        }
    }
    m_indexCount = pagesInRegions;
    if (!m_copy.reserve(present * kPage)) {
        return false;
    }
    char* copy = static_cast<char*>(m_copy.data);
    for (size_t r = 0; r < m_regionCount; ++r) {
        const Region& region = regions[r];
        for (size_t i = 0; i < (region.end - region.start) / kPage; ++i) {
            if (std::int32_t at = index[region.firstEntry + i]; at >= 0) {
                std::memcpy(copy + static_cast<size_t>(at) * kPage,
                            reinterpret_cast<const void*>(region.start + i * kPage), kPage);
            }
        }
    }
    m_brk = static_cast<std::uintptr_t>(syscall(SYS_brk, 0));
    m_pages = present;
    return true;
}

bool MemorySnapshot::restore() {
    m_written = 0;
    if (m_pages == 0) {
        return false;
    }
    const Region* regions = static_cast<const Region*>(m_regions.data);
    const auto* index = static_cast<const std::int32_t*>(m_index.data);
    const char* copy = static_cast<const char*>(m_copy.data);
    for (size_t r = 0; r < m_regionCount; ++r) {
        const Region& region = regions[r];
        // Where pages may be new, which are; memory that is gone since cannot be put back (a region taken
        // whole that went away faults on the copy below).
        if (!region.whole && !residency(region.start, region.end)) {
            return false;
        }
        const auto* resident = static_cast<const unsigned char*>(m_entries.data);
        const size_t count = (region.end - region.start) / kPage;
        for (size_t i = 0; i < count; ++i) {
            auto* page = reinterpret_cast<char*>(region.start + i * kPage);
            if (std::int32_t at = index[region.firstEntry + i]; at >= 0) {
                const char* saved = copy + static_cast<size_t>(at) * kPage;
                if (std::memcmp(page, saved, kPage) != 0) {
                    std::memcpy(page, saved, kPage);
                    ++m_written;
                }
            } else if (!region.whole && (resident[i] & 1) != 0) {
                // First touched since: back to what it read before.
                size_t run = 1;
                while (i + run < count && index[region.firstEntry + i + run] < 0 &&
                       (resident[i + run] & 1) != 0) {
                    ++run;
                }
                if (madvise(page, run * kPage, MADV_DONTNEED) != 0) {
                    return false;
                }
                m_written += run;
                i += run - 1;
            }
        }
    }
    syscall(SYS_brk, m_brk);
    return true;
}
