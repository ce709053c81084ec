// Runs the desktop host in the test's own process, headless, with a fresh data folder and the built assets,
// and reads back what it wrote.
#pragma once

#include "host/Json.h"
#include "hosts/desktop/DesktopHost.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// Runs the host in this process, headless, with a fresh data folder and the built assets.
class HostRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("orvanta-host-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The test's own flags come last, so they win over these.
    int run(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {"--headless", "--data-dir",      (m_dir / "data").string(),
                                        "--assets",   ORVANTA_ASSET_DIR, "--renderer",
                                        "software"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return DesktopHost::run(all);
    }

    std::string writeScript(const std::string& text) {
        std::filesystem::path path = m_dir / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }

    engine::Value report() {
        std::string error;
        auto value = host::Json::parse(readFile(m_dir / "report.json"), &error);
        EXPECT_TRUE(value) << error;
        return value ? *value : engine::Value();
    }

    std::string reportPath() const { return (m_dir / "report.json").string(); }

    std::filesystem::path m_dir;
};

} // namespace testing_support
