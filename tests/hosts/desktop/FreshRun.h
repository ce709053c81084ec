// Host runs in fresh processes, for tests that compare whole reports: each run is a gtest death test in
// the "threadsafe" style (the test binary started again for that one statement), so it starts as the
// program does, with no effect ids, caches or worker threads left by an earlier run in the process. The
// scratch folder is handed to those children in the environment, so they all write into the test's own.
#pragma once

#include "hosts/core/FixedStepper.h"
#include "hosts/desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class FreshRunTest : public ::testing::Test {
protected:
    static constexpr const char* kFolderVariable = "ORVANTA_FRESH_RUN_DIR";

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* inherited = std::getenv(kFolderVariable)) {
            m_dir = inherited;
            return;
        }
        m_owner = true;
        m_dir = std::filesystem::temp_directory_path() /
                ("orvanta-fresh-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        ::setenv(kFolderVariable, m_dir.c_str(), 1);
    }
    void TearDown() override {
        if (m_owner) {
            ::unsetenv(kFolderVariable);
            std::filesystem::remove_all(m_dir);
        }
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The arguments of a headless run on the fresh data folder `name` that reports into `name`.json.
    std::vector<std::string> arguments(const std::string& name, const std::vector<std::string>& more) const {
        std::vector<std::string> all = {"--headless", "--data-dir",      (m_dir / name).string(),
                                        "--assets",   ORVANTA_ASSET_DIR, "--renderer",
                                        "software",   "--report",        (m_dir / (name + ".json")).string()};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    // A run in a process of its own that must end with status 0; its report's text.
    std::string runFresh(const std::string& name, const std::vector<std::string>& more,
                         FixedStepper::Clock* clock = nullptr) {
        const std::vector<std::string> all = arguments(name, more);
        EXPECT_EXIT(std::_Exit(DesktopHost::run(all, clock)), ::testing::ExitedWithCode(0), "");
        return readFile(m_dir / (name + ".json"));
    }

    std::filesystem::path m_dir;
    bool m_owner = false;
};
