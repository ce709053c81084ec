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
    enum class Style {
        Title, // big screen titles
        Caption, // row and panel captions
        Warning, // lost attempt, be careful
        Gold, // rewards and coins
        Hint, // tutorial and notice sentences
        Dark, // dark text for the white intro screen
    };

    static TextStyle style(Style s, double size);
    static Canvas make(const std::string& text, Style s, double size, double wrapWidth = 0);
    static std::function<Canvas()> renderer(const std::string& text, Style s, double size,
                                            double wrapWidth = 0);
};

} // namespace assetgen
