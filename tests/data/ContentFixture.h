// A throw-away asset tree (ipad/ and Common/) and an in-memory settings store for one data test.
#pragma once

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class ContentFixture : public ::testing::Test {
public:
    // A complete property list around `body` (the inside of <plist>).
    static std::string plistText(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
               "\n</plist>\n";
    }

protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root =
            std::filesystem::temp_directory_path() / ("orvanta-data-" + std::to_string(::getpid()) + "-" +
                                                      info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_root);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_savedRoot = files->getAssetRoot();
        m_savedPaths = files->getSearchPaths();
        files->setAssetRoot(m_root.string());
        files->setSearchPaths({"ipad", "Common"});
        engine::UserDefault::getInstance()->openInMemory();
    }

    void TearDown() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(m_savedRoot);
        files->setSearchPaths(m_savedPaths);
        engine::UserDefault::getInstance()->openInMemory();
        std::filesystem::remove_all(m_root);
    }

    // Writes `body` (the inside of <plist>) as a complete property list under the asset tree.
    void writePlist(const std::string& relativePath, const std::string& body) {
        writeFile(relativePath, plistText(body));
    }

    void writeFile(const std::string& relativePath, const std::string& text) {
        const std::filesystem::path path = m_root / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // The shipped, hand-written content of the source tree.
    static void useShippedContent() {
        engine::FileUtils::getInstance()->setAssetRoot(std::string(ORVANTA_SOURCE_DIR) + "/assets");
    }

    std::filesystem::path m_root;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};
