// JSON text to and from engine values: the encoding of host callbacks that arrive as text and of the
// desktop host's report.
#pragma once

#include "engine/base/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace host {

class Json {
public:
    // Deeper nesting than this is refused, so hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // Two-space indented text. Dictionary keys come out sorted (engine dictionaries are ordered maps);
    // reals that are not finite are written as null, since JSON has no spelling for them.
    static std::string write(const engine::Value& value);

    // Whole-text parse: numbers without a fraction or exponent that fit in 64 bits become integers, others
    // reals; null becomes a null value. On failure `error` (when given) says where and why.
    [[nodiscard]] static std::optional<engine::Value> parse(std::string_view text,
                                                            std::string* error = nullptr);
};

} // namespace host
