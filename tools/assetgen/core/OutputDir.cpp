/*
 * Writes one file under the root and leaves it untouched when it already holds the same bytes. The
 * text overload hands over to the byte overload, so both follow the same path: create folders,
 * compare, write a temporary, rename.
 */
#include "core/OutputDir.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace assetgen {

std::string OutputDir::write(const std::string& relative, const std::string& text) const {
    // Bytes are passed on as they are, and the binary streams below translate no line endings.
    return write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string OutputDir::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    namespace fs = std::filesystem;
    const fs::path target = m_root / relative;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        return "cannot create " + target.parent_path().string() + ": " + ec.message();
    }
    {
        // A target that cannot be opened, usually because it is new, simply counts as changed.
        std::ifstream in(target, std::ios::binary);
        if (in) {
            const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
            if (old == bytes) {
                return {};
            }
        }
    }
    // Written beside the target and renamed over it, so a reader never sees half a file.
    const fs::path temporary = target.string() + ".part";
    {
        // The block closes the stream before the rename, so buffered bytes are flushed and no
        // handle is held.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return "cannot write " + temporary.string();
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return "cannot write " + temporary.string();
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        return "cannot replace " + target.string() + ": " + ec.message();
    }
    return {};
}

} // namespace assetgen
