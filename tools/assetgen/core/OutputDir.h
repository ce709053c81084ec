// The folder the generator writes into. A file is rewritten only when its bytes change, so a rerun
// leaves unchanged assets (and their time stamps) alone and never empties the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

class OutputDir {
public:
    explicit OutputDir(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& root() const { return m_root; }
    // Empty on success, else one line saying what failed.
    std::string write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    std::string write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path m_root;
};

} // namespace assetgen
