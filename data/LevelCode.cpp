/*
 * Turns a level into text another player can load, and back again. Writing goes from LevelWriter's
 * galaxy text either straight to a file's text or, in its compact form, through a CRC-32 and
 * base64url into a prefixed code. Reading undoes those steps in reverse, and readFile and readCode
 * both end in readText, so the level rules are applied in one place. The caller's level is
 * assigned at the very end, so a refused file or code leaves it as it was.
 */
#include "data/LevelCode.h"

#include "data/LevelRules.h"
#include "data/LevelWriter.h"
#include "engine/platform/PlistReader.h"

#include <array>
#include <fstream>

namespace {

// The position of a character is its six-bit value, and sextet() repeats the same order by ranges;
// change one and the other must follow.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Returns -1 for a character outside the alphabet, including the '=' of padded base64 and the '+'
// and '/' of the plain variant.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    return -1;
}

// One entry per byte value, made on first use with the reflected CRC-32 polynomial. Entry 128, for
// example, is shifted down to 1 in seven steps, and the eighth turns it into 0xEDB88320.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            made[n] = c;
        }
        return made;
    }();
    return table;
}

} // namespace

// Starts from all ones and inverts at the end, as standard CRC-32 does; an empty string gives 0.
// Another variant would refuse codes already handed out.
std::uint32_t LevelCode::crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        c = crcTable()[(c ^ byte) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::string LevelCode::base64url(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned char matter: a byte from 0x80 up in a signed char would spread its
        // sign over the other two.
        const std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left over gives two characters and two bytes give three, with no '=' after them.
    // The single byte 0x41 becomes "QQ".
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2) {
            out += kAlphabet[(v >> 6) & 63];
        }
    }
    return out;
}

bool LevelCode::fromBase64url(const std::string& text, std::string& bytes) {
    // No padding: a last group of one character cannot hold a byte.
    if (text.size() % 4 == 1) {
        return false;
    }
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int value = sextet(c);
        if (value < 0) {
            return false;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        // At most seven bits wait here between characters, so the 32-bit buffer may lose its old
        // high bits without harm. "QQ" brings 12 bits: one byte, 0x41, and four zero bits over;
        // "QR" leaves a 1 there and is refused.
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFFu);
        }
    }
    // The bits left over must be zero, or two texts would read as the same bytes.
    return (bits & ((1u << count) - 1)) == 0;
}

std::string LevelCode::fileText(const LevelDefinition& level) {
    return LevelWriter::galaxyText({LevelWriter::toValue(level)});
}

ContentResult LevelCode::readText(const std::string& text, const std::string& name, LevelDefinition& out) {
    engine::PlistResult read = engine::PlistReader::readString(text, name);
    if (!read.ok()) {
        return ContentResult::failure(read.error);
    }
    const engine::Value& levels = read.value["levels"];
    if (levels.getType() != engine::Value::Type::Array || levels.asValueVector().size() != 1) {
        return ContentResult::failure(name + ": not a level (a \"levels\" list holding one level)");
    }
    LevelDefinition level;
    if (std::string error = LevelRules::read(levels.asValueVector()[0], level); !error.empty()) {
        return ContentResult::failure(name + ": levels[0]" + error);
    }
    out = std::move(level);
    return ContentResult::success();
}

ContentResult LevelCode::readFile(const std::string& path, LevelDefinition& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ContentResult::failure(path + ": cannot be opened");
    }
    std::string text;
    char buffer[16 * 1024];
    // The last read usually comes up short and fails, yet gcount still tells how much it brought.
    // The size is tested after each block, so a huge file is dropped early instead of being read
    // whole.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes) {
            return ContentResult::failure(path + ": larger than any level (" +
                                          std::to_string(kMaxFileBytes / 1024) + " KB at most)");
        }
    }
    return readText(text, path, out);
}

std::string LevelCode::code(const LevelDefinition& level) {
    const std::string file = LevelWriter::galaxyText({LevelWriter::toValue(level)}, false);
    const std::uint32_t crc = crc32(file);
    std::string payload = file;
    // The checksum follows the text with its highest byte first, the order in which readCode
    // shifts it back together.
    for (int shift = 24; shift >= 0; shift -= 8) {
        payload += static_cast<char>((crc >> shift) & 0xFFu);
    }
    return kCodePrefix + base64url(payload);
}

ContentResult LevelCode::readCode(const std::string& code, LevelDefinition& out) {
    if (code.size() > kMaxCodeLength) {
        return ContentResult::failure("level code: longer than any level's code");
    }
    std::string compact;
    for (char c : code) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            compact += c;
        }
    }
    const std::string prefix = kCodePrefix;
    if (compact.rfind(prefix, 0) != 0) {
        return ContentResult::failure("level code: does not start with \"" + prefix + "\"");
    }
    std::string payload;
    // The four bytes are the least a payload needs for its checksum; without this test the
    // subtraction below would wrap around.
    if (!fromBase64url(compact.substr(prefix.size()), payload) || payload.size() < 4) {
        return ContentResult::failure("level code: damaged (not base64url)");
    }
    const std::string file = payload.substr(0, payload.size() - 4);
    std::uint32_t stored = 0;
    for (size_t i = payload.size() - 4; i < payload.size(); ++i) {
        stored = (stored << 8) | static_cast<unsigned char>(payload[i]);
    }
    if (stored != crc32(file)) {
        return ContentResult::failure("level code: damaged (its checksum does not match)");
    }
    return readText(file, "level code", out);
}
