// Finds the game's files: an asset root with ordered search paths under it, and the writable data directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    // What a read gave: the contents, or an error naming the file and what went wrong.
    struct TextResult {
        std::string text;
        std::string error;
        bool ok() const { return error.empty(); }
    };
    struct DataResult {
        std::vector<std::uint8_t> bytes;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static FileUtils* getInstance();

    // The folder that holds "ipad/" and "Common/". Default: "assets" beside the running program.
    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return m_assetRoot; }

    // Folders looked in, first match wins. Relative entries are taken under the asset root, absolute ones
    // as they are. With no search paths a name is looked up directly under the asset root.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The first existing file for `name` ("Sounds/x.mp3" may carry folders); an absolute path that exists is
    // returned as it is. "" when nothing matches; nothing is recorded as missing here, callers decide.
    // Lookups only read state, so other threads may call them while the paths are left alone.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Reads a file found through fullPathForFilename(). A file that is not found is recorded as a missing
    // asset; probe optional files with isFileExist() first.
    [[nodiscard]] TextResult getStringFromFile(const std::string& name) const;
    [[nodiscard]] DataResult getDataFromFile(const std::string& name) const;

    // Where the game may write (the settings store lives here). Default: $XDG_DATA_HOME/orvanta, else
    // ~/.local/share/orvanta. The folder is not created until something is written.
    void setWritablePath(const std::string& directory);
    std::string getWritablePath() const;

    // Creates a folder and its parents; true when it exists afterwards.
    static bool createDirectory(const std::string& path);
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }
    // Whether a name that comes from content (a level file, a font page) stays inside the folder it is looked
    // up in: relative, and no ".." among its parts.
    static bool isContentName(const std::string& name);
    // Whether `path`, links and ".." resolved, lies inside `folder` (or is it).
    static bool isWithin(const std::string& path, const std::string& folder);
    // Joins with exactly one '/' between the parts.
    static std::string joinPath(const std::string& directory, const std::string& name);

private:
    FileUtils();

    std::string m_assetRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
