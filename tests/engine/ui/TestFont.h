// A tiny hand-made bitmap font for the label tests: a few letters with known metrics, one kerning pair,
// Spanish letters, and a page picture whose glyph boxes are painted in distinct colours.
#pragma once

#include "engine/platform/TempDir.h"
#include "engine/renderer/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// lineHeight 20; 'A' and 'V' kern by -2; ' ' has no picture; 'ñ' and '¿' are there, 'é' is not.
inline const char* kTestFontText = R"(info face="Test" size=16 bold=0 italic=0 charset="" unicode=1
common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="test.png"
chars count=5
char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15
char id=86 x=10 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=11 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
char id=241 x=20 y=0 width=8 height=14 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15
char id=191 x=28 y=0 width=6 height=12 xoffset=0 yoffset=6 xadvance=8 page=0 chnl=15
kernings count=1
kerning first=65 second=86 amount=-2
)";

// Writes "<dir>/fonts/test.fnt" and its page; returns the .fnt path.
inline std::string writeTestFont(const TempDir& dir) {
    const std::string fnt = dir.write("fonts/test.fnt", kTestFontText);
    engine::Image page(64, 32);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 34; ++x) {
            page.setPixel(x, y, engine::Color4B{255, 255, 255, 255});
        }
    }
    std::string error;
    if (!page.savePng(dir / "fonts/test.png", &error)) {
        ADD_FAILURE() << error;
    }
    return fnt;
}

} // namespace testing_support
