// The solver's tests run orvanta-solve on a catalogue of their own: the built assets, but for the galaxy
// files, which each test gives (one galaxy). The folder goes when the fixture does.
#pragma once

#include "support/ReadFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class SolverCatalogue {
public:
    // `name` keeps the folders of tests running side by side apart.
    SolverCatalogue(const std::string& name, const std::string& galaxyFile) {
        namespace fs = std::filesystem;
        m_root = fs::temp_directory_path() / ("orvanta-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        const fs::path built = ORVANTA_ASSET_DIR;
        fs::create_directories(m_root / "assets" / "Common");
        if (fs::exists(built / "ipad")) {
            fs::create_directory_symlink(built / "ipad", m_root / "assets" / "ipad");
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(built / "Common")) {
            std::string file = entry.path().filename().string();
            if (file.rfind("Galaxia", 0) != 0 && file != "galaxias.plist") {
                fs::create_symlink(entry.path(), m_root / "assets" / "Common" / file);
            }
        }
        std::ofstream(m_root / "assets" / "Common" / "Galaxia1.plist") << galaxyFile;
        std::ofstream(m_root / "assets" / "Common" / "galaxias.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
               "version=\"1.0\">\n<dict><key>galaxies</key>"
               "<array><dict><key>file</key><string>Galaxia1.plist</string><key>difficulty</key><string>Easy"
               "</string></dict></array></dict>\n</plist>\n";
    }
    ~SolverCatalogue() { std::filesystem::remove_all(m_root); }
    SolverCatalogue(const SolverCatalogue&) = delete;
    SolverCatalogue& operator=(const SolverCatalogue&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::string output() const { return readFile(m_root / "output.txt"); }

    // The solver's exit status on the catalogue with `arguments`; what it printed is output().
    int solve(const std::string& arguments) const {
        std::string command = std::string(ORVANTA_SOLVER) + " --assets " + (m_root / "assets").string() +
                              " " + arguments + " > " + (m_root / "output.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::filesystem::path m_root;
};

} // namespace testing_support
