// The program run headless through its first screens: each opens on its own with --start, and a whole
// launch from the splash on is driven by touchable names only, the same every time.
#include "hosts/desktop/DesktopHost.h"

#include "host/Json.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::Value;

std::string leer(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FrontEndRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("orvanta-frontend-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A headless run over the data folder `datos`, with the built assets; the test's flags come last.
    int correr(const std::string& datos, const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {"--headless", "--data-dir",      (m_dir / datos).string(),
                                        "--assets",   ORVANTA_ASSET_DIR, "--renderer",
                                        "software"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return DesktopHost::run(all);
    }

    Value informe(const fs::path& path) {
        std::string error;
        auto value = host::Json::parse(leer(path), &error);
        EXPECT_TRUE(value) << error;
        return value ? *value : Value();
    }

    fs::path m_dir;
};

TEST_F(FrontEndRunTest, EachFirstScreenOpensOnItsOwn) {
    const struct Case {
        const char* start;
        const char* scene;
    } cases[] = {{"splash", "SplashScene"}, {"notice", "AudifonoScene"}, {"menu", "MenuScene"}};
    for (const Case& c : cases) {
        const fs::path report = m_dir / (std::string(c.start) + ".json");
        ASSERT_EQ(correr("datos", {"--start", c.start, "--frames", "3", "--report", report.string()}),
                  DesktopHost::kExitOk)
            << c.start;
        Value r = informe(report);
        ASSERT_EQ(r.getType(), Value::Type::Dictionary) << c.start;
        EXPECT_EQ(r.asValueMap().at("scene").asString(), c.scene) << c.start;
        EXPECT_TRUE(r.asValueMap().at("missingAssets").asValueVector().empty()) << c.start;
    }
}

} // namespace
