/*
 * Turns decoded text into lines and positioned glyphs by arithmetic on font metrics. Text is first
 * cut at newlines, each piece is wrapped if a width is set, then the lines are measured to get the
 * block width, and only after that are glyphs placed. The pen arithmetic of measure is repeated in
 * the placing loop of layout, so a change to advance, kerning or skipped letters has to be made in
 * both or alignment drifts. The result keeps glyph pointers obtained from the font, so the font
 * has to outlive it.
 */
#include "engine/ui/BMFontLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kSpace = U' ';
constexpr char32_t kNewline = U'\n';
// Carriage returns of text written on other systems end no line of their own and have no picture.
constexpr char32_t kCarriageReturn = U'\r';

// Stops at `begin`, so a range of nothing but spaces comes back empty; wrapLine uses that to tell
// that a line has no word yet.
size_t trimTrailingSpaces(const std::u32string& text, size_t begin, size_t end) {
    while (end > begin && text[end - 1] == kSpace) {
        --end;
    }
    return end;
}

// Greedy wrapping: each word is tried by measuring from the start of its line. With letters and
// spaces 10 wide and a wrap width of 50, "aa bb cc" measures 50 up to "bb", which stays, and 80 up
// to "cc", so the lines are [0, 5) and [6, 8).
void wrapLine(const BMFontConfiguration& font, const std::u32string& text, size_t begin, size_t end,
              float wrapWidth, std::vector<BMFontLayout::Line>& lines) {
    size_t lineBegin = begin;
    size_t wordBegin = begin;
    while (wordBegin <= end) {
        size_t wordEnd = wordBegin;
        while (wordEnd < end && text[wordEnd] != kSpace) {
            ++wordEnd;
        }
        const bool lineHasWords = trimTrailingSpaces(text, lineBegin, wordBegin) > lineBegin;
        // A break needs a word already on the line, so an overlong word does not leave an empty
        // line before it. The second test passes over the empty words between consecutive spaces.
        if (lineHasWords && wordEnd > wordBegin &&
            BMFontLayout::measure(font, text, lineBegin, wordEnd) > wrapWidth) {
            lines.push_back({lineBegin, trimTrailingSpaces(text, lineBegin, wordBegin), 0.0f});
            lineBegin = wordBegin;
        }
        if (wordEnd >= end) {
            break;
        }
        wordBegin = wordEnd + 1;
    }
    // The remainder is pushed even when it is empty, so a blank line in the text keeps its height.
    lines.push_back({lineBegin, end, 0.0f});
}

} // namespace

float BMFontLayout::measure(const BMFontConfiguration& font, const std::u32string& text, size_t begin,
                            size_t end) {
    float pen = 0.0f;
    float extent = 0.0f;
    char32_t previous = 0;
    bool hasPrevious = false;
    for (size_t i = begin; i < end; ++i) {
        const BMFontConfiguration::Glyph* glyph = font.getGlyph(text[i]);
        if (!glyph) {
            // The letters on either side of a skipped one are not a kerning pair.
            hasPrevious = false;
            continue;
        }
        if (hasPrevious) {
            pen += font.getKerning(previous, text[i]);
        }
        // With offset 2, width 9 and advance 10, a single letter measures 11 rather than 10.
        extent = std::max(extent, pen + glyph->xOffset + glyph->rect.size.width);
        pen += glyph->xAdvance;
        extent = std::max(extent, pen);
        previous = text[i];
        hasPrevious = true;
    }
    return extent;
}

void BMFontLayout::layout(const BMFontConfiguration& font, const std::u32string& text, float wrapWidth,
                          TextAlignment alignment, Result& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.missing.clear();
    out.size = Size();
    out.lineCount = 0;
    if (text.empty()) {
        return;
    }

    std::vector<Line>& lines = out.lines;
    size_t begin = 0;
    while (true) {
        size_t end = text.find(kNewline, begin);
        if (end == std::u32string::npos) {
            end = text.size();
        }
        if (wrapWidth > 0.0f) {
            wrapLine(font, text, begin, end, wrapWidth, lines);
        } else {
            lines.push_back({begin, end, 0.0f});
        }
        // A final newline yields one more, empty line: for "a\n" the second round begins at 2,
        // finds no newline and adds [2, 2).
        if (end == text.size()) {
            break;
        }
        begin = end + 1;
    }

    // Every width has to be known before placing starts, as centred and right-aligned lines shift
    // against the block. An overlong word can widen the block beyond the wrap width.
    float blockWidth = wrapWidth > 0.0f ? wrapWidth : 0.0f;
    for (Line& line : lines) {
        line.width = measure(font, text, line.begin, line.end);
        blockWidth = std::max(blockWidth, line.width);
    }
    const float lineHeight = font.getLineHeight();
    out.lineCount = static_cast<int>(lines.size());
    out.size = Size(blockWidth, lineHeight * static_cast<float>(lines.size()));

    for (size_t i = 0; i < lines.size(); ++i) {
        float shift = 0.0f;
        if (alignment == TextAlignment::Center) {
            shift = (blockWidth - lines[i].width) * 0.5f;
        } else if (alignment == TextAlignment::Right) {
            shift = blockWidth - lines[i].width;
        }
        // Tops count down from the block height because y points up. With two lines of height 20,
        // the second has its top at 20; a glyph with yOffset 3 and height 12 then gets its lower
        // edge at 5.
        const float lineTop = out.size.height - lineHeight * static_cast<float>(i);
        float pen = 0.0f;
        char32_t previous = 0;
        bool hasPrevious = false;
        for (size_t c = lines[i].begin; c < lines[i].end; ++c) {
            const char32_t codePoint = text[c];
            const BMFontConfiguration::Glyph* glyph = font.getGlyph(codePoint);
            if (!glyph) {
                if (codePoint != kCarriageReturn) {
                    out.missing.push_back(codePoint);
                }
                hasPrevious = false;
                continue;
            }
            if (hasPrevious) {
                pen += font.getKerning(previous, codePoint);
            }
            PlacedGlyph placed;
            placed.codePoint = codePoint;
            placed.glyph = glyph;
            placed.origin =
                Vec2(shift + pen + glyph->xOffset, lineTop - glyph->yOffset - glyph->rect.size.height);
            out.glyphs.push_back(placed);
            pen += glyph->xAdvance;
            previous = codePoint;
            hasPrevious = true;
        }
    }
}

} // namespace engine
