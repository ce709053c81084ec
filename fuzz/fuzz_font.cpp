// Any bytes as an AngelCode text font: a font or one error line, and a parsed font lays out text.
#include "engine/ui/BMFontConfiguration.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::BMFontConfiguration::parse(text, "Fonts", "fuzz.fnt");
    if (parsed.ok()) {
        const auto& font = *parsed.configuration;
        (void)font.getPageFiles().size();
        for (char32_t c : {U'0', U'A', U' ', U'\u00f1'}) {
            (void)font.getGlyph(c);
            (void)font.getKerning(c, U'A');
        }
    }
    return 0;
}
