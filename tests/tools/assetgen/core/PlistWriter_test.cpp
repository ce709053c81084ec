/*
 * Writes sprite sheet descriptions as plist text and reads them back with an XML parser, so the
 * checks concern the parsed structure and not the exact layout of the text. Nested dicts are
 * opened one level at a time with the same helper, from the root to the frames and then to the
 * fields of one frame. A second check compares raw text, to show that the order of the input
 * leaves no trace.
 */
#include "core/PlistWriter.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>

namespace assetgen {
namespace {

// Reads a plist dict into key -> node, the way the engine's reader pairs <key> with its value.
std::map<std::string, pugi::xml_node> dictOf(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    // A value is whatever element follows its key, of any type; stepping to the next sibling named
    // "key" jumps over it. The nodes are handles into the parsed document, which must outlive the
    // map.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        out[key.text().get()] = key.next_sibling();
    }
    return out;
}

TEST(PlistWriter, SheetIsAWellFormedPlistWithEveryFrameAndTheMetadata) {
    // The third name holds characters that XML reserves: it is found again below only if the
    // writer escapes them and the parser restores them.
    const std::vector<PlistWriter::Frame> frames = {{"Bolita_Rojo_00.png", 2, 2, 44, 44},
                                                    {"GusanoMarco.png", 50, 2, 132, 132},
                                                    {"Odd & <name>.png", 200, 10, 3, 4}};
    const std::string text = PlistWriter::sheet(frames, "Bolitas.png", 1024, 512);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str())) << text;
    pugi::xml_node root = doc.child("plist").child("dict");
    ASSERT_TRUE(root);
    auto top = dictOf(root);
    ASSERT_TRUE(top.count("frames"));
    ASSERT_TRUE(top.count("metadata"));

    auto all = dictOf(top["frames"]);
    ASSERT_EQ(all.size(), frames.size());
    for (const auto& f : frames) {
        ASSERT_TRUE(all.count(f.name)) << f.name;
        auto fields = dictOf(all[f.name]);
        EXPECT_EQ(fields["x"].text().as_int(), f.x);
        EXPECT_EQ(fields["y"].text().as_int(), f.y);
        EXPECT_EQ(fields["width"].text().as_int(), f.width);
        EXPECT_EQ(fields["height"].text().as_int(), f.height);
        // The original size equals the packed size, since these frames carry no trimmed border.
        EXPECT_EQ(fields["originalWidth"].text().as_int(), f.width);
        EXPECT_EQ(fields["originalHeight"].text().as_int(), f.height);
        EXPECT_STREQ(fields["offsetX"].name(), "real");
        EXPECT_DOUBLE_EQ(fields["offsetY"].text().as_double(), 0.0);
    }
    auto meta = dictOf(top["metadata"]);
    EXPECT_EQ(meta["format"].text().as_int(), 0);
    EXPECT_STREQ(meta["textureFileName"].text().get(), "Bolitas.png");
    EXPECT_STREQ(meta["size"].text().get(), "{1024,512}");
}

TEST(PlistWriter, SameFramesInAnyOrderGiveTheSameText) {
    const std::vector<PlistWriter::Frame> a = {{"b.png", 1, 2, 3, 4}, {"a.png", 5, 6, 7, 8}};
    const std::vector<PlistWriter::Frame> b = {a[1], a[0]};
    EXPECT_EQ(PlistWriter::sheet(a, "t.png", 64, 64), PlistWriter::sheet(b, "t.png", 64, 64));
}

} // namespace
} // namespace assetgen
