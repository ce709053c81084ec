/*
 * Runs the generator into temporary folders and checks what lands on disk: plists are parsed
 * again, and atlases are read back through cairo or as raw PNG bytes and held against the plist's
 * numbers. The asset registry is built once and shared by the whole suite, while output folders
 * belong to a single test and go away after it. A run reports failure through its report's error
 * string, so tests that inspect output first assert that the string is empty.
 */
#include "Generator.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// One asset of each kind: a sheet, a trimmed sheet with a shrunk picture, a single picture, a bitmap font
// and a sound.
const std::vector<std::string> kSubset = {"Levels/GameScene_Troyas", "SplashScene/Splash",
                                          "HUD/particleTexture.png", "HUD/ScoreRedFont", "Sounds/Pause.mp3"};

class GeneratorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registry = new AssetRegistry(AssetRegistry::build()); }
    static void TearDownTestSuite() {
        delete registry;
        registry = nullptr;
    }

    // Returns a free path without creating anything there, so a test can let the generator make
    // the folder or put a plain file in its place. The process id keeps test processes running
    // side by side apart; within one process a repeated name gives the same path and deletes what
    // the earlier call left.
    fs::path scratch(const std::string& name) {
        const fs::path dir =
            fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        m_dirs.push_back(dir);
        return dir;
    }
    void TearDown() override {
        for (const fs::path& d : m_dirs) {
            // The error_code overload reports a failed removal instead of throwing it, so one
            // stuck folder neither fails the test nor stops the cleanup of the others.
            std::error_code ec;
            fs::remove_all(d, ec);
        }
    }

    static Generator::Report generate(const fs::path& out, int jobs, const std::vector<std::string>& only,
                                      bool contact = false) {
        Generator::Options options;
        options.out = out.string();
        options.jobs = jobs;
        options.only = only;
        options.contactSheets = contact;
        return Generator(*registry, options).run();
    }

    // Keys are paths relative to the root, so two output trees in different folders can be
    // compared name by name. Opening the iterator throws if the root does not exist.
    static std::map<std::string, std::vector<char>> filesUnder(const fs::path& root) {
        std::map<std::string, std::vector<char>> out;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                out[fs::relative(e.path(), root).string()] =
                    std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
        return out;
    }

    static AssetRegistry* registry;
    std::vector<fs::path> m_dirs;
};

AssetRegistry* GeneratorTest::registry = nullptr;

TEST_F(GeneratorTest, TwoRunsGiveTheSameBytesWhateverTheThreadCount) {
    const fs::path a = scratch("a"), b = scratch("b");
    ASSERT_EQ(generate(a, 1, kSubset).error, "");
    // One job against three: the order in which work finishes must not show in the output.
    ASSERT_EQ(generate(b, 3, kSubset).error, "");
    const auto first = filesUnder(a), second = filesUnder(b);
    ASSERT_FALSE(first.empty());
    // Equal counts plus the lookup below prove both trees hold the same names; the loop alone
    // would miss a file that only the second run wrote.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs between runs";
    }
    // Two runs could agree and still both lack a file, so each kind of output is also looked for
    // by name.
    for (const char* expected :
         {"ipad/Levels/GameScene_Troyas.plist", "ipad/Levels/GameScene_Troyas.png",
          "ipad/SplashScene/Splash.png", "ipad/HUD/particleTexture.png", "ipad/HUD/ScoreRedFont.fnt",
          "ipad/HUD/ScoreRedFont.png", "Common/Sounds/Pause.mp3", "manifest.txt"}) {
        EXPECT_TRUE(first.count(expected)) << expected;
    }
}

TEST_F(GeneratorTest, SheetPlistNamesItsAtlasAndTheAtlasHasThatSize) {
    const fs::path out = scratch("sheet");
    ASSERT_EQ(generate(out, 2, {"Levels/GameScene_Troyas"}).error, "");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((out / "ipad/Levels/GameScene_Troyas.plist").c_str()));
    std::string texture, size;
    // A plist dict is a flat row of key and value elements. Stepping to the next "key" skips the
    // values, and the value of a key is the element right after it.
    for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
         key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == "metadata") {
            for (pugi::xml_node k = key.next_sibling().child("key"); k; k = k.next_sibling("key")) {
                if (std::string(k.text().get()) == "textureFileName") {
                    texture = k.next_sibling().text().get();
                } else if (std::string(k.text().get()) == "size") {
                    size = k.next_sibling().text().get();
                }
            }
        }
    }
    EXPECT_EQ(texture, "GameScene_Troyas.png");
    std::ifstream png(out / "ipad/Levels/GameScene_Troyas.png", std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, which puts the width at byte 16 and the height at byte 20. A missing or shorter file
    // fails the read and is caught by the assert.
    unsigned char header[24];
    png.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(png);
    // PNG integers are big-endian: bytes 0, 0, 4, 0 give 4 << 8 = 1024.
    const auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(size, "{" + std::to_string(be32(16)) + "," + std::to_string(be32(20)) + "}");
}

// Every frame must land in its atlas: an unbounded paint once wiped all but the last frame of a sheet.
TEST_F(GeneratorTest, EveryFrameOfASheetIsDrawnIntoTheAtlas) {
    const fs::path out = scratch("frames");
    ASSERT_EQ(generate(out, 2, {"Levels/GameScene_Troyas"}).error, "");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((out / "ipad/Levels/GameScene_Troyas.plist").c_str()));
    pugi::xml_node frames;
    for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
         key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == "frames") {
            frames = key.next_sibling("dict");
        }
    }
    cairo_surface_t* atlas =
        cairo_image_surface_create_from_png((out / "ipad/Levels/GameScene_Troyas.png").c_str());
    // Cairo returns an error surface rather than null when the file cannot be loaded, so the
    // status has to be checked before the pixel data is used.
    ASSERT_EQ(cairo_surface_status(atlas), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(atlas);
    const int stride = cairo_image_surface_get_stride(atlas);
    int checked = 0;
    for (pugi::xml_node name = frames.child("key"); name; name = name.next_sibling("key")) {
        std::map<std::string, int> rect;
        for (pugi::xml_node k = name.next_sibling("dict").child("key"); k; k = k.next_sibling("key")) {
            // A key missing from the plist reads as 0 through operator[] below, so a frame without
            // a width covers no pixels and fails as empty.
            rect[k.text().get()] = k.next_sibling().text().as_int();
        }
        int opaque = 0;
        for (int y = rect["y"]; y < rect["y"] + rect["height"]; ++y) {
            for (int x = rect["x"]; x < rect["x"] + rect["width"]; ++x) {
                // With a stride of 4096, pixel (3, 2) has its alpha at 2 * 4096 + 3 * 4 + 3 =
                // 8207.
                opaque += data[y * stride + x * 4 + 3] != 0; // alpha of a little-endian ARGB32 pixel
            }
        }
        EXPECT_GT(opaque, 0) << name.text().get() << " is empty in the atlas";
        ++checked;
    }
    cairo_surface_destroy(atlas);
    // Catches a plist where no frames were found, which would skip the loop, and makes sure there
    // are at least two frames, without which a wiped earlier frame could not show.
    EXPECT_GT(checked, 1);
}

// The game copies frames marked opaque instead of blending them, so a mark on a frame with one
// transparent pixel would punch a hole in the screen; a background without the mark costs double.
TEST_F(GeneratorTest, FramesAreMarkedOpaqueExactlyWhenNoPixelIsTransparent) {
    const fs::path out = scratch("opaque");
    ASSERT_EQ(generate(out, 2, {"Fondos/Universo1", "Levels/GameScene_Troyas", "SplashScene/Splash"}).error,
              "");
    struct Case {
        const char* sheet;
        int expectedOpaqueFrames;
    };
    // The splash's sheet is trimmed: its background is opaque, its logo and bar are not.
    for (const Case& c :
         {Case{"Fondos/Universo1", 1}, Case{"Levels/GameScene_Troyas", 0}, Case{"SplashScene/Splash", 1}}) {
        SCOPED_TRACE(c.sheet);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((out / "ipad" / (std::string(c.sheet) + ".plist")).c_str()));
        pugi::xml_node frames;
        for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
             key = key.next_sibling("key")) {
            if (std::string(key.text().get()) == "frames") {
                frames = key.next_sibling("dict");
            }
        }
        cairo_surface_t* atlas =
            cairo_image_surface_create_from_png((out / "ipad" / (std::string(c.sheet) + ".png")).c_str());
        ASSERT_EQ(cairo_surface_status(atlas), CAIRO_STATUS_SUCCESS);
        const unsigned char* data = cairo_image_surface_get_data(atlas);
        const int stride = cairo_image_surface_get_stride(atlas);
        int marked = 0;
        for (pugi::xml_node name = frames.child("key"); name; name = name.next_sibling("key")) {
            std::map<std::string, int> rect;
            bool opaqueKey = false;
            for (pugi::xml_node k = name.next_sibling("dict").child("key"); k; k = k.next_sibling("key")) {
                rect[k.text().get()] = k.next_sibling().text().as_int();
                // A plist boolean is an element named "true", not text, so the element's name is
                // compared. Wrapping the literal in std::string makes this a comparison of
                // characters, not of pointers.
                opaqueKey |=
                    std::string(k.text().get()) == "opaque" && k.next_sibling().name() == std::string("true");
            }
            bool everyPixelOpaque = true;
            for (int y = rect["y"]; y < rect["y"] + rect["height"]; ++y) {
                for (int x = rect["x"]; x < rect["x"] + rect["width"]; ++x) {
                    // One pixel with alpha 254 is enough to turn this false for the rest of the
                    // frame.
                    everyPixelOpaque &= data[y * stride + x * 4 + 3] == 255;
                }
            }
            EXPECT_EQ(opaqueKey, everyPixelOpaque) << name.text().get();
            marked += opaqueKey;
        }
        cairo_surface_destroy(atlas);
        // The check per frame also holds when nothing is marked and nothing is opaque, or when
        // there are no frames; the count pins down that the backgrounds really carry the mark.
        EXPECT_EQ(marked, c.expectedOpaqueFrames);
    }
}

// A trimmed sheet keeps only each frame's visible pixels, and its plist says where they sit in the picture
// as drawn: placed the way a sprite places them, the atlas pixels give back the drawn picture exactly, with
// nothing but transparency cut away.
TEST_F(GeneratorTest, ATrimmedSheetGivesBackEveryPictureAsDrawn) {
    const std::string path = "SplashScene/Splash";
    const fs::path out = scratch("trimmed");
    ASSERT_EQ(generate(out, 2, {path}).error, "");
    const SheetDef* sheet = nullptr;
    for (const SheetDef& s : registry->sheets()) {
        sheet = s.path == path ? &s : sheet;
    }
    ASSERT_NE(sheet, nullptr);
    // The comparison below would also hold for a sheet stored whole, so the test insists on a
    // trimmed one.
    ASSERT_TRUE(sheet->trimmed);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((out / "ipad" / (path + ".plist")).c_str()));
    std::map<std::string, std::map<std::string, double>> plist;
    for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
         key = key.next_sibling("key")) {
        if (std::string(key.text().get()) != "frames") {
            continue;
        }
        for (pugi::xml_node name = key.next_sibling("dict").child("key"); name;
             name = name.next_sibling("key")) {
            for (pugi::xml_node k = name.next_sibling("dict").child("key"); k; k = k.next_sibling("key")) {
                // Read as doubles because an offset can end in a half when the drawn and trimmed
                // sizes differ by an odd number.
                plist[name.text().get()][k.text().get()] = k.next_sibling().text().as_double();
            }
        }
    }
    cairo_surface_t* atlas = cairo_image_surface_create_from_png((out / "ipad" / (path + ".png")).c_str());
    ASSERT_EQ(cairo_surface_status(atlas), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(atlas);
    const int stride = cairo_image_surface_get_stride(atlas);
    int cut = 0;
    for (const FrameDef& f : sheet->frames) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(plist.count(f.name));
        std::map<std::string, double>& p = plist[f.name];
        // The frame is drawn afresh from its definition, which gives a reference that has not
        // passed through trimming, packing or the PNG file.
        const Canvas drawn = f.render();
        ASSERT_EQ(p["originalWidth"], drawn.width());
        ASSERT_EQ(p["originalHeight"], drawn.height());
        const int w = static_cast<int>(p["width"]), h = static_cast<int>(p["height"]);
        // Where the sprite puts the trimmed picture inside the drawn one, from the top left.
        const double left = (drawn.width() - w) / 2.0 + p["offsetX"];
        // The plist's vertical offset grows upwards while pixel rows grow downwards, hence the
        // minus: 20 rows trimmed to 10 with an offset of 3 start at row 5 - 3 = 2.
        const double top = (drawn.height() - h) / 2.0 - p["offsetY"];
        // The casts below drop fractions, so a frame placed half a pixel off has to be caught
        // here.
        ASSERT_EQ(left, std::floor(left));
        ASSERT_EQ(top, std::floor(top));
        const std::vector<uint8_t> pixels = drawn.rgba();
        int wrong = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const uint8_t* want = &pixels[(static_cast<size_t>(y) * drawn.width() + x) * 4];
                const int ax = x - static_cast<int>(left), ay = y - static_cast<int>(top);
                // Outside the trimmed rectangle the atlas has nothing to compare, so the drawn
                // pixel must be fully transparent; otherwise trimming has cut away something
                // visible.
                if (ax < 0 || ay < 0 || ax >= w || ay >= h) {
                    wrong += want[3] != 0;
                    continue;
                }
                uint32_t got;
                // Copying the four bytes into an integer gives cairo's native-endian pixel, with
                // alpha in the top byte, without casting the byte pointer to another type.
                std::memcpy(
                    &got,
                    data + (static_cast<int>(p["y"]) + ay) * stride + (static_cast<int>(p["x"]) + ax) * 4, 4);
                const int alpha = static_cast<int>(got >> 24);
                // The atlas is premultiplied as cairo reads it: compare the alpha, and the colour where it
                // shows.
                wrong += std::abs(alpha - want[3]) > 0;
                // Premultiplying scales colour by alpha: a red of 200 under alpha 128 is stored as
                // about 100. Only at alpha 255 do both sides hold the same scale, and there a
                // difference of one per channel is allowed.
                if (alpha == 255) {
                    wrong += std::abs(static_cast<int>((got >> 16) & 0xff) - want[0]) > 1 ||
                             std::abs(static_cast<int>((got >> 8) & 0xff) - want[1]) > 1 ||
                             std::abs(static_cast<int>(got & 0xff) - want[2]) > 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // Counts the frames that lost at least a row or a column, so the test cannot pass with
        // every frame kept at full size.
        cut += (w < drawn.width() || h < drawn.height()) ? 1 : 0;
    }
    cairo_surface_destroy(atlas);
    EXPECT_GT(cut, 0) << "the logo's transparent margins are cut";
}

TEST_F(GeneratorTest, RerunLeavesUnchangedFilesAlone) {
    const fs::path out = scratch("rerun");
    ASSERT_EQ(generate(out, 2, {"HUD/ScoreRedFont"}).error, "");
    const fs::path font = out / "ipad/HUD/ScoreRedFont.fnt";
    // A rewrite with the same bytes would show only in the modification time, so the file gets a
    // fixed one, 30 years of 365 days from the clock's epoch, which a write would replace with the
    // current time. Whole hours also survive a file system that stores coarse times.
    const auto old = fs::file_time_type(std::chrono::hours(24 * 365 * 30));
    fs::last_write_time(font, old);
    // A stray file in the output folder survives: the generator never empties it.
    std::ofstream(out / "ipad/HUD/keep.txt") << "hand-written";
    ASSERT_EQ(generate(out, 2, {"HUD/ScoreRedFont"}).error, "");
    EXPECT_EQ(fs::last_write_time(font), old);
    EXPECT_TRUE(fs::exists(out / "ipad/HUD/keep.txt"));
}

TEST_F(GeneratorTest, ContactSheetsAreWrittenBesideTheAssets) {
    const fs::path out = scratch("contact");
    ASSERT_EQ(generate(out, 1, {"Levels/GameScene_Troyas"}, true).error, "");
    // The slash in the sheet's path becomes an underscore, so the contact sheet sits directly in
    // the contact folder.
    EXPECT_TRUE(fs::exists(out / "contact/Levels_GameScene_Troyas.png"));
}

TEST_F(GeneratorTest, UnknownOnlyNameFailsWithOneLine) {
    const Generator::Report r = generate(scratch("none"), 1, {"NoSuchFamily"});
    EXPECT_NE(r.error.find("NoSuchFamily"), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

TEST_F(GeneratorTest, UnwritableOutputFailsWithAMessage) {
    const fs::path blocker = scratch("blocker");
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // run. A plain file blocks folder creation even for a user whom permission bits would not
    // stop.
    std::ofstream(blocker) << "a file where a folder should be";
    const Generator::Report r = generate(blocker, 1, {"HUD/particleTexture.png"});
    EXPECT_FALSE(r.error.empty());
}

TEST_F(GeneratorTest, ManifestListsEveryFileAndFrameOfTheRegistry) {
    const std::string text = Generator::manifestText(*registry);
    for (const ManifestEntry& e : registry->manifest()) {
        // Each entry is kind, name and place, separated by tabs. Including the newline in the
        // search keeps an entry from matching a longer line that merely begins the same way.
        const std::string line = std::string(e.kind == ManifestEntry::Kind::File ? "file" : "frame") + "\t" +
                                 e.name + "\t" + e.where + "\n";
        ASSERT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(registry->validate(), "");
}

} // namespace
} // namespace assetgen
