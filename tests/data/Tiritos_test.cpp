/*
 * Checks that Tiritos accepts only a complete table of finite, in-range statistics for six shot
 * types, and that a rejected table leaves nothing loaded. Small helpers build the property list,
 * whole or with one entry spoiled, and the tests write it to Common/tiritos.plist before loading.
 */
#include "data/Tiritos.h"

#include "ContentFixture.h"

#include <gtest/gtest.h>

namespace {

using TiritosTest = ContentFixture;

std::string types(int count, int statsEach) {
    std::string body = "<dict><key>tiritos</key><array>";
    for (int t = 0; t < count; ++t) {
        body += "<array>";
        for (int s = 0; s < statsEach; ++s) {
            // Each value encodes its place: type 4, statistic 3 is 43, so a swapped index shows.
            body += "<integer>" + std::to_string(10 * t + s) + "</integer>";
        }
        body += "</array>";
    }
    return body + "</array></dict>";
}

// The table with statistic 1 of type 2 written as `element`.
std::string withStat(const std::string& element) {
    std::string body = types(Tiritos::kShotTypeCount, Tiritos::kStatsPerType);
    // 21 is type 2, statistic 1, and occurs once in the full table, so the replacement hits that
    // entry alone.
    const std::string stat = "<integer>21</integer>";
    return body.replace(body.find(stat), stat.size(), element);
}

TEST_F(TiritosTest, FourStatisticsPerShotType) {
    writePlist("Common/tiritos.plist", types(Tiritos::kShotTypeCount, Tiritos::kStatsPerType));
    Tiritos tiritos;
    ContentResult result = tiritos.load();
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(tiritos.count(), 6);
    EXPECT_EQ(tiritos.getStats(0, 0), 0.0f);
    EXPECT_EQ(tiritos.getStats(4, 3), 43.0f);
    // Type 6 and statistic 4 are the first indices past the end, and both read as zero.
    EXPECT_EQ(tiritos.getStats(6, 0), 0.0f);
    EXPECT_EQ(tiritos.getStats(1, 4), 0.0f);
}

TEST_F(TiritosTest, BadTablesStopWithTheFileAndTheKey) {
    struct Case {
        const char* name;
        std::string body;
        std::string mention;
    };
    // When every type is short, the error names the first one, "tiritos[0]".
    const Case cases[] = {
        {"no list", "<dict/>", "\"tiritos\""},
        {"five types", types(5, 4), "\"tiritos\""},
        {"three statistics", types(6, 3), "tiritos[0]"},
        {"truncated", "<dict><key>tiritos</key><array>", "tiritos.plist"},
        {"a statistic not finite", withStat("<real>nan</real>"),
         "tiritos.plist: tiritos[2][1]: the statistic is 'nan'"},
        {"a statistic past the bar", withStat("<integer>250</integer>"),
         "tiritos[2][1]: the statistic is '250'"},
        {"a statistic of the wrong type", withStat("<dict/>"), "tiritos[2][1]: the statistic is ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writePlist("Common/tiritos.plist", c.body);
        Tiritos tiritos;
        ContentResult result = tiritos.load();
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find("tiritos.plist"), std::string::npos) << result.error();
        EXPECT_NE(result.error().find(c.mention), std::string::npos) << result.error();
        // Holds even when the types before the bad entry were good: a table is taken whole or not
        // at all.
        EXPECT_EQ(tiritos.count(), 0);
    }
}

} // namespace
