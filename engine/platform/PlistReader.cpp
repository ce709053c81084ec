/*
 * Parses XML plist text with pugixml and converts the element tree into nested Values. readFile()
 * fetches the text through FileUtils and hands it to readString(), which checks the frame (a
 * <plist> root holding one value element) and lets a Converter descend from that element. The
 * Converter recurses through convert(), convertDict() and convertArray(), and the first fault
 * travels back up as false plus a message. It notes where the source's lines begin, so the offsets
 * pugixml reports can be turned into line numbers. Each failure returns an empty Value beside its
 * error.
 */
#include "engine/platform/PlistReader.h"
#include "engine/base/NumberText.h"

#include "engine/base/SafeText.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

namespace engine {

namespace {

// Deeper nesting than any real content; it stops a broken or hostile file from exhausting the stack.
constexpr int kMaxDepth = 256;
// How much of a bad value an error message quotes.
constexpr size_t kMaxQuoted = 40;

// True for an empty text as well, since both lengths are then 0.
bool isBlank(const char* text) {
    return std::strspn(text, " \t\r\n") == std::strlen(text);
}

// The result is a view into the caller's text and is valid only while that text lives. Text that
// is all whitespace gives an empty view.
std::string_view trimmed(std::string_view text) {
    const char* spaces = " \t\r\n";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

std::string quoted(std::string_view text) {
    return SafeText::quoted(text, kMaxQuoted);
}

// Turns one parsed document into engine values, or stops at the first fault with a message.
class Converter {
public:
    Converter(const std::string& source, const std::string& sourceName) : m_sourceName(sourceName) {
        // The offsets are added in rising order, which the binary search in errorAt() relies on.
        // For "a\nb\nc" they are 2 and 4.
        for (size_t i = 0; i < source.size(); ++i) {
            if (source[i] == '\n') {
                m_lineStarts.push_back(i + 1);
            }
        }
    }

    std::string errorAt(ptrdiff_t offset, const std::string& what) const {
        // A negative offset means the place is not known; the message then names the source
        // without a line.
        if (offset < 0) {
            return m_sourceName + ": " + what;
        }
        auto line = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), static_cast<size_t>(offset));
        return m_sourceName + ": line " + std::to_string(line - m_lineStarts.begin() + 1) + ": " + what;
    }

    std::string errorAt(const pugi::xml_node& node, const std::string& what) const {
        return errorAt(node.offset_debug(), what);
    }

    // False with `error` set when the element is not a value a plist may hold.
    bool convert(const pugi::xml_node& node, int depth, Value& out, std::string& error) const {
        // The top value has depth 0 and each container passes depth + 1 to its entries, so a value
        // at depth 256 is still read and one at 257 is refused.
        if (depth > kMaxDepth) {
            error = errorAt(node, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return false;
        }
        std::string_view tag = node.name();
        if (tag == "dict") {
            return convertDict(node, depth, out, error);
        }
        if (tag == "array") {
            return convertArray(node, depth, out, error);
        }
        if (tag == "string") {
            // An element without text, such as <string/>, gives an empty string and not a null
            // Value.
            out = Value(std::string(node.text().get()));
            return true;
        }
        if (tag == "integer") {
            return convertInteger(node, out, error);
        }
        if (tag == "real") {
            return convertReal(node, out, error);
        }
        if (tag == "true" || tag == "false") {
            out = Value(tag == "true");
            return true;
        }
        error = errorAt(node, "unknown element <" + std::string(tag) + ">");
        return false;
    }

    // Containers must ask this before convert(), which refuses <date> and <data> as unknown
    // elements. A <plist> whose only value is a <date> is therefore an error.
    static bool isSkipped(const pugi::xml_node& node) {
        std::string_view tag = node.name();
        return tag == "date" || tag == "data";
    }

    // Text between the elements of a container is whitespace in a well-formed file.
    bool checkNoText(const pugi::xml_node& container, std::string& error) const {
        for (const pugi::xml_node& child : container.children()) {
            // Blank text has to pass: the parse options keep whitespace that is an element's only
            // content, so <dict> </dict> has a text child.
            if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                !isBlank(child.value())) {
                error = errorAt(child, "stray text " + quoted(trimmed(child.value())) + " in <" +
                                           container.name() + ">");
                return false;
            }
        }
        return true;
    }

private:
    bool convertDict(const pugi::xml_node& node, int depth, Value& out, std::string& error) const {
        if (!checkNoText(node, error)) {
            return false;
        }
        ValueMap map;
        pugi::xml_node child = node.first_child();
        // Returns the node itself when it is an element, else the next sibling that is one. At the
        // end it gives a null node, which stops the loop below.
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element) {
                n = n.next_sibling();
            }
            return n;
        };
        // Each round handles one pair: `child` is the <key> here and is moved on to its value
        // further down, so the loop's step lands on the next key.
        for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
            if (std::string_view(child.name()) != "key") {
                error = errorAt(child, "<" + std::string(child.name()) + "> in <dict> without a <key>");
                return false;
            }
            std::string key = child.text().get();
            pugi::xml_node valueNode = nextElement(child.next_sibling());
            // Another <key>, or the end of the <dict>, where the value should be means that this
            // key has none. Without the test the following key would be taken as the value.
            if (!valueNode || std::string_view(valueNode.name()) == "key") {
                error = errorAt(child, "<key> " + quoted(key) + " has no value");
                return false;
            }
            // Moved before the skip test, so that `continue` leaves the whole pair behind.
            child = valueNode;
            if (isSkipped(valueNode)) {
                continue;
            }
            Value value;
            if (!convert(valueNode, depth + 1, value, error)) {
                return false;
            }
            // When a key occurs twice, the later value replaces the earlier one.
            map[key] = std::move(value);
        }
        out = Value(std::move(map));
        return true;
    }

    bool convertArray(const pugi::xml_node& node, int depth, Value& out, std::string& error) const {
        if (!checkNoText(node, error)) {
            return false;
        }
        ValueVector vector;
        for (const pugi::xml_node& child : node.children()) {
            // Text nodes can be passed over silently because checkNoText() has already refused any
            // that are not blank.
            if (child.type() != pugi::node_element || isSkipped(child)) {
                continue;
            }
            Value value;
            if (!convert(child, depth + 1, value, error)) {
                return false;
            }
            vector.push_back(std::move(value));
        }
        out = Value(std::move(vector));
        return true;
    }

    bool convertInteger(const pugi::xml_node& node, Value& out, std::string& error) const {
        std::string_view text = trimmed(node.text().get());
        std::string_view digits = text;
        // A leading plus sign is taken off before the conversion, but the error message still
        // quotes the text with it.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        long long value = 0;
        auto [end, result] =
            engine::NumberText::fromChars(digits.data(), digits.data() + digits.size(), value);
        // Success needs some digits, no error code and a conversion that ended exactly at the end
        // of the text. The last condition refuses a number followed by other characters instead of
        // keeping its first part.
        if (digits.empty() || result != std::errc() || end != digits.data() + digits.size()) {
            std::string why = result == std::errc::result_out_of_range ? " (out of range)" : "";
            error = errorAt(node, "<integer> holds " + quoted(text) + why);
            return false;
        }
        out = Value(value);
        return true;
    }

    bool convertReal(const pugi::xml_node& node, Value& out, std::string& error) const {
        std::string_view text = trimmed(node.text().get());
        std::string_view digits = text;
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        double value = 0.0;
        auto [end, result] =
            engine::NumberText::fromChars(digits.data(), digits.data() + digits.size(), value);
        // The same three conditions as for <integer>: nothing may be left over after the number.
        if (digits.empty() || result != std::errc() || end != digits.data() + digits.size()) {
            error = errorAt(node, "<real> holds " + quoted(text));
            return false;
        }
        out = Value(value);
        return true;
    }

    std::string m_sourceName;
    // Offsets at which each line after the first begins.
    std::vector<size_t> m_lineStarts;
};

} // namespace

PlistResult PlistReader::readFile(const std::string& name) {
    // The not-found and unreadable cases come back as FileUtils' own message, which already names
    // the file.
    FileUtils::TextResult file = FileUtils::getInstance()->getStringFromFile(name);
    if (!file.ok()) {
        return {Value(), file.error};
    }
    return readString(file.text, name);
}

PlistResult PlistReader::readString(const std::string& xml, const std::string& sourceName) {
    Converter converter(xml, sourceName);
    // The nodes belong to this document and go with it on return; conversion copies their names
    // and text into Values, so the result does not depend on it.
    pugi::xml_document document;
    // Keep whitespace-only text when it is an element's only content, so <string> </string> reads as " ".
    pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed) {
        return {Value(),
                converter.errorAt(parsed.offset, std::string("not valid XML: ") + parsed.description())};
    }
    pugi::xml_node root = document.document_element();
    if (!root) {
        return {Value(), converter.errorAt(-1, "empty document")};
    }
    if (std::string_view(root.name()) != "plist") {
        return {Value(), converter.errorAt(-1, "root is not a <plist>")};
    }
    pugi::xml_node top;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // `top` stays null until the first element is met, so a second element is reported at its
        // own line instead of being ignored.
        if (top) {
            return {Value(), converter.errorAt(child, "<plist> holds more than one value")};
        }
        top = child;
    }
    if (!top) {
        return {Value(), converter.errorAt(root, "<plist> holds no value")};
    }
    std::string error;
    // <plist> gets the same test as the containers: text beside the one value is an error.
    if (!converter.checkNoText(root, error)) {
        return {Value(), error};
    }
    PlistResult result;
    if (!converter.convert(top, 0, result.value, error)) {
        return {Value(), error};
    }
    return result;
}

} // namespace engine
