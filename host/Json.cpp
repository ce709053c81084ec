#include "host/Json.h"
#include "engine/base/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace host {

namespace {

constexpr int kIndentWidth = 2;

// Escapes quotes, backslashes and codes below 0x20, and copies other bytes as they are, UTF-8
// included. The loop variable is unsigned because, where char is signed, bytes from 0x80 up would
// compare as less than 0x20 and be escaped as control characters.
void writeString(const std::string& text, std::string& out) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void writeReal(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, ec] = engine::NumberText::toChars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, ec == std::errc() ? static_cast<size_t>(end - buffer) : 0);
    out += text;
    // Keep a real a real when it is read back.
    if (text.find_first_of(".eE") == std::string_view::npos) {
        out += ".0";
    }
}

// The caller has already placed the cursor where the value starts, so `depth` indents only the
// inner lines and the closing bracket. For {"a": [1]} the key is written at two spaces, the 1 at
// four, the ] at two and the } at none.
void writeValue(const engine::Value& value, int depth, std::string& out) {
    auto newline = [&](int level) {
        out += '\n';
        out.append(static_cast<size_t>(level * kIndentWidth), ' ');
    };
    switch (value.getType()) {
    case engine::Value::Type::Null:
        out += "null";
        break;
    case engine::Value::Type::Boolean:
        out += value.asBool() ? "true" : "false";
        break;
    case engine::Value::Type::Integer:
        out += std::to_string(value.asInt64());
        break;
    case engine::Value::Type::Real:
        writeReal(value.asDouble(), out);
        break;
    case engine::Value::Type::String:
        writeString(value.asString(), out);
        break;
    case engine::Value::Type::Array: {
        const auto& items = value.asValueVector();
        // An empty container stays on one line; without this branch the closing bracket would land
        // on a line of its own.
        if (items.empty()) {
            out += "[]";
            break;
        }
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            newline(depth + 1);
            writeValue(items[i], depth + 1, out);
            if (i + 1 < items.size()) {
                out += ',';
            }
        }
        newline(depth);
        out += ']';
        break;
    }
    case engine::Value::Type::Dictionary: {
        const auto& entries = value.asValueMap();
        if (entries.empty()) {
            out += "{}";
            break;
        }
        out += '{';
        // A map iterator has no index, so entries are counted to leave the comma off the last one,
        // which JSON requires.
        size_t i = 0;
        for (const auto& [key, item] : entries) {
            newline(depth + 1);
            writeString(key, out);
            out += ": ";
            writeValue(item, depth + 1, out);
            if (++i < entries.size()) {
                out += ',';
            }
        }
        newline(depth);
        out += '}';
        break;
    }
    }
}

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    std::optional<engine::Value> parseDocument() {
        skipSpace();
        auto value = parseValue(0);
        if (!value) {
            return std::nullopt;
        }
        skipSpace();
        if (m_pos != m_text.size()) {
            return fail("unexpected text after the value");
        }
        return value;
    }

    const std::string& error() const { return m_error; }

private:
    // Returns nullopt so that a reader of any optional type can fail in a single return statement.
    // The first message is kept, as it is the one closest to the cause. "[1 2]" gives "at offset
    // 3: expected ',' or ']'", the offset being where the cursor stood when the problem was
    // noticed.
    std::nullopt_t fail(const std::string& why) {
        if (m_error.empty()) {
            m_error = "at offset " + std::to_string(m_pos) + ": " + why;
        }
        return std::nullopt;
    }

    void skipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r')) {
            ++m_pos;
        }
    }

    // Moves the cursor only on a match. substr cuts the piece short near the end of the text, so a
    // partial word there compares unequal instead of being read past the end.
    bool consume(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) == word) {
            m_pos += word.size();
            return true;
        }
        return false;
    }

    // Expects white space to have been skipped already. The depth is tested before anything is
    // read, which bounds the mutual recursion with parseObject and parseArray: the outermost value
    // has depth 0, and a value at depth 65 is refused.
    std::optional<engine::Value> parseValue(int depth) {
        if (depth > Json::kMaxDepth) {
            return fail("nested too deeply");
        }
        if (m_pos >= m_text.size()) {
            return fail("unexpected end of text");
        }
        char c = m_text[m_pos];
        if (c == '{') {
            return parseObject(depth);
        }
        if (c == '[') {
            return parseArray(depth);
        }
        if (c == '"') {
            auto text = parseString();
            if (!text) {
                return std::nullopt;
            }
            return engine::Value(std::move(*text));
        }
        // No check is made for what follows the word. "truex" yields true here and leaves the x to
        // the caller, which finds neither a separator nor the end and fails.
        if (consume("true")) {
            return engine::Value(true);
        }
        if (consume("false")) {
            return engine::Value(false);
        }
        if (consume("null")) {
            return engine::Value();
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            return parseNumber();
        }
        return fail(std::string("unexpected character '") + c + "'");
    }

    // Called with the cursor on the opening brace. The empty object is handled before the loop, so
    // inside it a key is required after each comma, and {"a":1,} is refused.
    std::optional<engine::Value> parseObject(int depth) {
        ++m_pos;
        engine::ValueMap entries;
        skipSpace();
        if (consume("}")) {
            return engine::Value(std::move(entries));
        }
        while (true) {
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
                return fail("expected a key in quotes");
            }
            auto key = parseString();
            if (!key) {
                return std::nullopt;
            }
            skipSpace();
            if (!consume(":")) {
                return fail("expected ':' after a key");
            }
            skipSpace();
            auto item = parseValue(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            // A repeated key replaces the earlier value: {"a":1,"a":2} gives 2.
            entries[*key] = std::move(*item);
            skipSpace();
            if (consume("}")) {
                return engine::Value(std::move(entries));
            }
            if (!consume(",")) {
                return fail("expected ',' or '}'");
            }
        }
    }

    // Follows the same pattern as parseObject. In "[1,]" the bracket after the comma reaches
    // parseValue, which rejects it as an unexpected character.
    std::optional<engine::Value> parseArray(int depth) {
        ++m_pos;
        engine::ValueVector items;
        skipSpace();
        if (consume("]")) {
            return engine::Value(std::move(items));
        }
        while (true) {
            skipSpace();
            auto item = parseValue(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
            skipSpace();
            if (consume("]")) {
                return engine::Value(std::move(items));
            }
            if (!consume(",")) {
                return fail("expected ',' or ']'");
            }
        }
    }

    std::optional<unsigned> parseHex4() {
        if (m_pos + 4 > m_text.size()) {
            return std::nullopt;
        }
        unsigned code = 0;
        auto [end, ec] =
            engine::NumberText::fromChars(m_text.data() + m_pos, m_text.data() + m_pos + 4, code, 16);
        if (ec != std::errc() || end != m_text.data() + m_pos + 4) {
            return std::nullopt;
        }
        m_pos += 4;
        return code;
    }

    // Spreads the code over one to four bytes, six bits in each byte after the first. 0xE9 becomes
    // C3 A9: 0xC0 | 3, then 0x80 | 0x29.
    static void appendUtf8(unsigned code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Called with the cursor on the opening quote; also reads object keys. Leaving the loop means
    // the text ended before the closing quote, including right after a backslash.
    std::optional<std::string> parseString() {
        ++m_pos;
        std::string out;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos++];
            if (c == '"') {
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return fail("control character inside a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) {
                break;
            }
            char escape = m_text[m_pos++];
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out += escape;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                auto code = parseHex4();
                if (!code) {
                    return fail("bad \\u escape");
                }
                if (*code >= 0xD800 && *code < 0xDC00) {
                    auto low = consume("\\u") ? parseHex4() : std::nullopt;
                    if (!low || *low < 0xDC00 || *low >= 0xE000) {
                        return fail("unpaired surrogate in a \\u escape");
                    }
                    *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                } else if (*code >= 0xDC00 && *code < 0xE000) {
                    return fail("unpaired surrogate in a \\u escape");
                }
                appendUtf8(*code, out);
                break;
            }
            default:
                return fail(std::string("unknown escape '\\") + escape + "'");
            }
        }
        return fail("unterminated string");
    }

    std::optional<engine::Value> parseNumber() {
        size_t start = m_pos;
        if (m_text[m_pos] == '-') {
            ++m_pos;
        }
        auto digits = [&] {
            size_t from = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
                ++m_pos;
            }
            return m_pos - from;
        };
        size_t integerDigits = digits();
        if (integerDigits == 0 || (integerDigits > 1 && m_text[m_pos - integerDigits] == '0')) {
            return fail("malformed number");
        }
        bool isReal = false;
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            isReal = true;
            if (digits() == 0) {
                return fail("malformed number");
            }
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            isReal = true;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
                ++m_pos;
            }
            if (digits() == 0) {
                return fail("malformed number");
            }
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (!isReal) {
            long long integer = 0;
            auto [end, ec] = engine::NumberText::fromChars(first, last, integer);
            if (ec == std::errc() && end == last) {
                return engine::Value(integer);
            }
        }
        double real = 0.0;
        auto [end, ec] = engine::NumberText::fromChars(first, last, real);
        if (ec != std::errc() || end != last) {
            return fail("number out of range");
        }
        return engine::Value(real);
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_error;
};

} // namespace

// The closing line break does no harm on reading, as parseDocument skips white space after the
// value.
std::string Json::write(const engine::Value& value) {
    std::string out;
    writeValue(value, 0, out);
    out += '\n';
    return out;
}

std::optional<engine::Value> Json::parse(std::string_view text, std::string* error) {
    Parser parser(text);
    auto value = parser.parseDocument();
    // On success the caller's string is left untouched, so test the returned optional and not the
    // string.
    if (!value && error) {
        *error = parser.error();
    }
    return value;
}

} // namespace host
