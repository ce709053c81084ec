/*
 * Turns a Value tree into plist text by walking it recursively and appending to one string.
 * write() puts the XML declaration and the <plist> element around the walk; value() picks the
 * element for each type, and line() alone decides about indentation and line breaks.
 * shortestDecimal() stands apart: a caller applies it to a float before storing it as a real, so
 * that the text comes out short.
 */
#include "engine/platform/PlistWriter.h"

#include "engine/base/NumberText.h"

#include <cmath>

namespace engine {

namespace {

// Each source character is looked at once, so the "&" of an inserted "&lt;" is not escaped again:
// "a<b" becomes "a&lt;b". Quotes can stay as they are because the text goes between tags and not
// into attributes.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::string doubleText(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    char buffer[64];
    auto [end, status] = NumberText::toChars(buffer, buffer + sizeof buffer, value);
    // The text runs up to `end`; no terminating zero is relied on. A failed conversion gives "0",
    // so the element still holds a number.
    return status == std::errc() ? std::string(buffer, end) : std::string("0");
}

class Writer {
public:
    explicit Writer(bool indented) : m_indented(indented) {}

    void value(const Value& v, int depth) {
        switch (v.getType()) {
        case Value::Type::Null:
            line(depth, "<string></string>");
            break;
        case Value::Type::Boolean:
            line(depth, v.asBool() ? "<true/>" : "<false/>");
            break;
        case Value::Type::Integer:
            line(depth, "<integer>" + std::to_string(v.asInt64()) + "</integer>");
            break;
        case Value::Type::Real:
            line(depth, "<real>" + doubleText(v.asDouble()) + "</real>");
            break;
        case Value::Type::String:
            line(depth, "<string>" + escaped(v.asString()) + "</string>");
            break;
        case Value::Type::Array:
            if (v.asValueVector().empty()) {
                line(depth, "<array/>");
                break;
            }
            line(depth, "<array>");
            for (const Value& item : v.asValueVector()) {
                value(item, depth + 1);
            }
            line(depth, "</array>");
            break;
        case Value::Type::Dictionary:
            if (v.asValueMap().empty()) {
                line(depth, "<dict/>");
                break;
            }
            line(depth, "<dict>");
            for (const auto& [key, item] : v.asValueMap()) {
                // The key and its value are written at the same depth, as two siblings, which is
                // the pairing PlistReader expects.
                line(depth + 1, "<key>" + escaped(key) + "</key>");
                value(item, depth + 1);
            }
            line(depth, "</dict>");
            break;
        }
    }

    void line(int depth, const std::string& text) {
        if (m_indented) {
            // Two spaces a level: depth 3 gives six. Without indentation the pieces follow each
            // other directly.
            m_out.append(static_cast<size_t>(depth) * 2, ' ');
        }
        m_out += text;
        if (m_indented) {
            m_out += '\n';
        }
    }

    std::string& text() { return m_out; }

private:
    bool m_indented;
    std::string m_out;
};

} // namespace

std::string PlistWriter::write(const Value& value, bool indented) {
    Writer writer(indented);
    writer.line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    writer.line(0, "<plist version=\"1.0\">");
    writer.value(value, 0);
    writer.line(0, "</plist>");
    // text() returns a reference, so without the move the whole document would be copied. The
    // writer is not used afterwards.
    return std::move(writer.text());
}

double PlistWriter::shortestDecimal(float value) {
    // Zero has to leave here, as its logarithm below would be minus infinity. Infinities and NaN
    // are passed on unchanged.
    if (!std::isfinite(value) || value == 0.0f) {
        return static_cast<double>(value);
    }
    // The float rounded to p significant digits, as the double nearest that decimal, for p = 1, 2, ...: the
    // first that reads back as the same float is the shortest text for it.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value)))));
    for (int digits = 1; digits <= 9; ++digits) {
        const int exponent = digits - 1 - magnitude;
        // The power is kept at 1 or above and divided by where needed, because fractions such as
        // 0.1 have no exact binary form.
        const double power = std::pow(10.0, std::abs(exponent));
        // For 1.2f the magnitude is 0: one digit gives 1, which does not match, and two digits
        // give round(12.0000005) / 10 = 1.2, which does. For 1500000 two digits give exponent -5,
        // so 15 * 100000.
        double candidate = exponent >= 0 ? std::round(static_cast<double>(value) * power) / power
                                         : std::round(static_cast<double>(value) / power) * power;
        if (static_cast<float>(candidate) == value) {
            return candidate;
        }
    }
    // Nine significant digits are enough to tell any float apart. Should rounding in the
    // arithmetic still prevent a match, the float's exact value is returned, which reads back the
    // same.
    return static_cast<double>(value);
}

} // namespace engine
