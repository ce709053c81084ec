// A scratch asset folder for fuzz targets whose loaders read files through FileUtils: each input is written
// to a file there and the search paths point at it.
#pragma once

#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvanta-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        engine::FileUtils::getInstance()->setAssetRoot(pattern);
        engine::FileUtils::getInstance()->setSearchPaths({pattern});
        return pattern;
    }();
    return folder;
}

inline void writeScratch(const std::string& name, const char* data, size_t size) {
    std::ofstream out(scratchFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

} // namespace fuzz
