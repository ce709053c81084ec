/*
 * Reads the variant behind a Value as whichever type the caller wants, falling back to a default
 * instead of reporting a mismatch. The conversions switch on getType(), which is the variant's
 * index, so the order of Type must match the order of the alternatives or std::get would throw.
 * Text goes through the leading-number helpers, and numbers are clamped before they are narrowed
 * to an integer type. The container accessors hand out references: on a mismatch the const ones
 * refer to shared empty objects, while the non-const ones replace what the value held.
 */
#include "engine/base/Value.h"
#include "engine/base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <strings.h>

namespace engine {

namespace {

// Both int limits are exact as doubles, which hold 53 significant bits, so clamping to them cannot
// round past the range of int.
constexpr double kIntMin = static_cast<double>(std::numeric_limits<int>::min());
constexpr double kIntMax = static_cast<double>(std::numeric_limits<int>::max());
// 2^63: the first double past the range of long long.
constexpr double kInt64Limit = 9223372036854775808.0;

// The view points into `text`, which must outlive it. Blank text gives an empty view.
std::string_view trimmed(const std::string& text) {
    const char* spaces = " \t\r\n";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(spaces);
    return std::string_view(text).substr(first, last - first + 1);
}

// Hand-written numbers may carry a leading '+', which from_chars does not take.
std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

// The leading number of a string, as C's strtod would read it: "3.5" -> 3.5, "12px" -> 12, "abc" -> 0.
double leadingDouble(const std::string& text) {
    std::string_view digits = withoutPlus(trimmed(text));
    double value = 0.0;
    engine::NumberText::fromChars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Integers stay exact beyond 2^53, so a string of digits is read as an integer when it is one.
long long leadingInt64(const std::string& text) {
    std::string_view digits = withoutPlus(trimmed(text));
    long long value = 0;
    auto [end, error] = engine::NumberText::fromChars(digits.data(), digits.data() + digits.size(), value);
    // The integer stands only if no fraction or exponent follows it: "12px" gives 12 here, while
    // "12.7" and "1e3" stop at '.' and 'e' and are read again as doubles, giving 12 and 1000.
    // Digits that do not fit long long set an error and take the same path, to be clamped below.
    // The end of the text is tested first because `*end` must not be read there.
    if (error == std::errc() &&
        (end == digits.data() + digits.size() || (*end != '.' && *end != 'e' && *end != 'E'))) {
        return value;
    }
    double real = leadingDouble(text);
    if (std::isnan(real)) {
        return 0;
    }
    // The largest long long, 2^63 - 1, has no exact double, so 2^63 itself must already be
    // clamped. The lowest, -2^63, is exact and may be cast, hence the strict comparison below.
    if (real >= kInt64Limit) {
        return std::numeric_limits<long long>::max();
    }
    if (real < -kInt64Limit) {
        return std::numeric_limits<long long>::min();
    }
    return static_cast<long long>(real);
}

// NaN is caught first because std::clamp would let it through to the cast, which is undefined for
// it. Clamping comes before the cast for the same reason: 3e9 gives 2147483647, and -2.7 is cut to
// -2.
int clampToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, kIntMin, kIntMax));
}

int clampToInt(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long clampToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kInt64Limit) {
        return std::numeric_limits<long long>::max();
    }
    if (value < -kInt64Limit) {
        return std::numeric_limits<long long>::min();
    }
    return static_cast<long long>(value);
}

// Shortest text that reads back as the same double: 0.1 stays "0.1", 3 becomes "3".
std::string realToString(double value) {
    std::array<char, 64> buffer{};
    auto [end, error] = engine::NumberText::toChars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) {
        return "0";
    }
    // The length comes from `end`, not from a terminating zero.
    return std::string(buffer.data(), end);
}

} // namespace

// Text is true for "true" or "yes" in any case, spaces around it ignored, or for a leading number
// other than zero: "0.5" is true, "no" and "0" are false. Containers and null are false, even a
// container with entries.
bool Value::asBool() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(m_data);
    case Type::Integer:
        return std::get<long long>(m_data) != 0;
    case Type::Real:
        return std::get<double>(m_data) != 0.0;
    case Type::String: {
        const std::string& text = std::get<std::string>(m_data);
        std::string word(trimmed(text));
        if (strcasecmp(word.c_str(), "true") == 0 || strcasecmp(word.c_str(), "yes") == 0) {
            return true;
        }
        return leadingDouble(word) != 0.0;
    }
    default:
        return false;
    }
}

// Everything but a real is read as 64 bits first and then clamped, so the string "3000000000"
// gives 2147483647 instead of wrapping round.
int Value::asInt() const {
    switch (getType()) {
    case Type::Real:
        return clampToInt(std::get<double>(m_data));
    default:
        return clampToInt(asInt64());
    }
}

long long Value::asInt64() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(m_data) ? 1 : 0;
    case Type::Integer:
        return std::get<long long>(m_data);
    case Type::Real:
        return clampToInt64(std::get<double>(m_data));
    case Type::String:
        return leadingInt64(std::get<std::string>(m_data));
    default:
        return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(m_data) ? 1.0 : 0.0;
    case Type::Integer:
        return static_cast<double>(std::get<long long>(m_data));
    case Type::Real:
        return std::get<double>(m_data);
    case Type::String:
        return leadingDouble(std::get<std::string>(m_data));
    default:
        return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(m_data) ? "true" : "false";
    case Type::Integer:
        return std::to_string(std::get<long long>(m_data));
    case Type::Real:
        return realToString(std::get<double>(m_data));
    case Type::String:
        return std::get<std::string>(m_data);
    default:
        return {};
    }
}

// The static empty vector is shared by every mismatch, so the reference stays valid after this
// value is gone; a reference to a real array lasts only as long as the value keeps it.
const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    if (const auto* vector = std::get_if<ValueVector>(&m_data)) {
        return *vector;
    }
    return empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    if (const auto* map = std::get_if<ValueMap>(&m_data)) {
        return *map;
    }
    return empty;
}

// A value of another type loses its contents here, so check getType() first if they matter.
// References into the old contents dangle afterwards.
ValueVector& Value::asValueVector() {
    if (!std::holds_alternative<ValueVector>(m_data)) {
        m_data = ValueVector();
    }
    return std::get<ValueVector>(m_data);
}

ValueMap& Value::asValueMap() {
    if (!std::holds_alternative<ValueMap>(m_data)) {
        m_data = ValueMap();
    }
    return std::get<ValueMap>(m_data);
}

// Unlike std::map's operator[], this inserts nothing. Since a miss gives a null Value, lookups can
// be chained: v["a"]["b"] is null when "a" is missing.
const Value& Value::operator[](const std::string& key) const {
    static const Value null;
    if (const auto* map = std::get_if<ValueMap>(&m_data)) {
        auto found = map->find(key);
        if (found != map->end()) {
            return found->second;
        }
    }
    return null;
}

// Tells a key stored with a null value from a missing key, which operator[] cannot.
bool Value::hasKey(const std::string& key) const {
    const auto* map = std::get_if<ValueMap>(&m_data);
    return map && map->count(key) != 0;
}

} // namespace engine
