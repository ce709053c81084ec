#include "art/TextPictures.h"

#include "AssetRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace assetgen {
namespace {

// Every window shows the screens 768 points wide, so every text picture, in both languages, is made to fit
// that width.
TEST(TextPictures, EveryTextPictureOfTheGameFitsTheScreensWidth) {
    const AssetRegistry registry = AssetRegistry::build();
    int pictures = 0;
    for (const SheetDef& sheet : registry.sheets()) {
        for (const FrameDef& frame : sheet.frames) {
            if (!frame.text) {
                continue;
            }
            ++pictures;
            const Canvas picture = frame.render();
            EXPECT_LE(picture.width(), TextPictures::kMaxWidth) << sheet.path << " " << frame.name;
            EXPECT_GT(picture.width(), 0) << sheet.path << " " << frame.name;
        }
    }
    EXPECT_GT(pictures, 0) << "the catalogues mark their text pictures";
}

// A line too long for the width is set smaller rather than cut: the picture is as wide as allowed, about,
// and a short one keeps the size asked for.
TEST(TextPictures, ATextTooWideIsSetSmallerToFitAndAShortOneIsLeftAlone) {
    using Style = TextPictures::Style;
    const Canvas wide =
        TextPictures::make("A title far too long for any phone held upright", Style::Title, 96);
    EXPECT_LE(wide.width(), TextPictures::kMaxWidth);
    EXPECT_GT(wide.width(), 0.8 * TextPictures::kMaxWidth) << "no smaller than it needs to be";
    const Canvas shortOne = TextPictures::make("Go", Style::Title, 96);
    EXPECT_EQ(shortOne.width(), TextArt::picture("Go", TextPictures::style(Style::Title, 96)).width());
}

} // namespace
} // namespace assetgen
