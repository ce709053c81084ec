// The styles of the game's text pictures, so every caption, title and warning in both languages is
// written the same way: bold sans, light gradient, dark outline and a coloured glow.
#pragma once

#include "core/Canvas.h"
#include "core/TextArt.h"

#include <functional>
#include <string>

namespace assetgen {

class TextPictures {
public:
    // The widest a text picture is made: every window shows the screens 768 points wide
    // (docs/architecture.md, "Window shapes"), less a margin on each side. A text that would come out wider
    // is set smaller.
    static constexpr double kMaxWidth = 720.0;
    // Each try at a smaller size aims this much under the width left, for the glow and outline that do not
    // shrink in step with the letters.
    static constexpr double kShrinkMargin = 0.97;

    enum class Style {
        Title, // big screen titles
        Caption, // row and panel captions
        Warning, // lost attempt, be careful
        Gold, // rewards and coins
        Hint, // tutorial and notice sentences
        Dark, // dark text for the white intro screen
    };

    static TextStyle style(Style s, double size);
    // Wrapped at `wrapWidth` when given; at most kMaxWidth wide in any case.
    static Canvas make(const std::string& text, Style s, double size, double wrapWidth = 0);
    static std::function<Canvas()> renderer(const std::string& text, Style s, double size,
                                            double wrapWidth = 0);
};

} // namespace assetgen
