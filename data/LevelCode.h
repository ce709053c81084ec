// A level as something to hand to another player: a small galaxy file holding it alone, or a text code
// ("orvanta1." and the file's compact text in base64url with a CRC-32 after it) to paste or put in a link.
// What comes back is read through the same checks as the shipped levels and the placement rules; a damaged
// or foreign file or code is refused with one line.
#pragma once

#include "data/ContentResult.h"
#include "data/LevelDefinition.h"

#include <cstdint>
#include <string>

class LevelCode {
public:
    static constexpr const char* kCodePrefix = "orvanta1.";
    // Larger than any level of 64 pieces; what is larger is not a level.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr size_t kMaxCodeLength = 128 * 1024;

    // The galaxy file ("levels" holding this level alone), indented as the shipped ones are.
    static std::string fileText(const LevelDefinition& level);
    // Reads a level from a file written by fileText (or any galaxy file holding one level).
    static ContentResult readFile(const std::string& path, LevelDefinition& out);
    // The same from the file's text; `name` is what messages call it.
    static ContentResult readText(const std::string& text, const std::string& name, LevelDefinition& out);

    static std::string code(const LevelDefinition& level);
    // Spaces and line breaks in the code are ignored (a code pasted over several lines).
    static ContentResult readCode(const std::string& code, LevelDefinition& out);

    static std::uint32_t crc32(const std::string& bytes);
    static std::string base64url(const std::string& bytes);
    // False when `text` holds anything but the base64url alphabet or has an impossible length.
    static bool fromBase64url(const std::string& text, std::string& bytes);
};
