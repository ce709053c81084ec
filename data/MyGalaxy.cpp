/*
 * Keeps the player's levels in memory and mirrors them in one plist file. Loading fills the list
 * through the level rules; adding and removing build a changed copy, write the whole file from it
 * and adopt the copy only once the write has succeeded. A stored load error blocks both kinds of
 * change. Since each save replaces the whole file with what is in memory, load() has to run before
 * the first add or remove.
 */
#include "data/MyGalaxy.h"

#include "data/LevelRules.h"
#include "data/LevelWriter.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"

#include <filesystem>
#include <fstream>

// Only stores the path; nothing is read until load().
MyGalaxy::MyGalaxy(std::string path) : m_path(std::move(path)) {}

std::string MyGalaxy::defaultPath() {
    return engine::FileUtils::joinPath(engine::FileUtils::getInstance()->getWritablePath(), kFileName);
}

ContentResult MyGalaxy::load() {
    m_levels.clear();
    m_loadError.clear();
    std::error_code ignored;
    if (!std::filesystem::exists(m_path, ignored)) {
        return ContentResult::success();
    }
    const std::string name = kFileName;
    // Besides returning the failure, this records it in m_loadError, which add() and remove()
    // check before they write.
    auto fail = [this](const std::string& error) {
        m_loadError = error;
        return ContentResult::failure(error);
    };
    std::ifstream in(m_path, std::ios::binary);
    if (!in) {
        return fail(m_path + ": cannot be read");
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::PlistResult read = engine::PlistReader::readString(text, kFileName);
    if (!read.ok()) {
        return fail(read.error);
    }
    const engine::Value& levels = read.value["levels"];
    if (levels.getType() != engine::Value::Type::Array) {
        return fail(name + ": missing key \"levels\" (a list of levels)");
    }
    // Levels collect in a local list, so a bad entry at index 3 does not leave the first three in
    // m_levels.
    std::vector<Entry> loaded;
    const engine::ValueVector& list = levels.asValueVector();
    for (size_t i = 0; i < list.size(); ++i) {
        Entry entry;
        // An empty string means the entry passed. The index in the message is zero-based: the
        // third level is reported as levels[2].
        if (std::string error = LevelRules::read(list[i], entry.level); !error.empty()) {
            std::string where = name;
            where += ": levels[" + std::to_string(i) + "]";
            return fail(where + error);
        }
        entry.winRate = list[i][kWinRateKey].asDouble();
        loaded.push_back(std::move(entry));
    }
    m_levels = std::move(loaded);
    return ContentResult::success();
}

ContentResult MyGalaxy::add(const LevelDefinition& level, const LevelProof& proof) {
    if (!m_loadError.empty()) {
        return ContentResult::failure("my galaxy's file is damaged and is kept as it is: " + m_loadError);
    }
    if (!proof.isFor(level)) {
        return ContentResult::failure("the level has changed since it was proven: prove it again");
    }
    if (!proof.proven()) {
        return ContentResult::failure("the level is not proven winnable: " + proof.detail);
    }
    if (m_levels.size() >= kMaxLevels) {
        return ContentResult::failure("my galaxy is full (" + std::to_string(kMaxLevels) + " levels)");
    }
    Entry entry;
    entry.level = level;
    // The proof's thresholds replace whatever the passed level carried; the caller's level is left
    // unchanged.
    entry.level.umbral1 = proof.umbral1;
    entry.level.umbral2 = proof.umbral2;
    entry.level.umbral3 = proof.umbral3;
    entry.winRate = proof.winRate;
    std::vector<Entry> levels = m_levels;
    levels.push_back(std::move(entry));
    return write(levels);
}

// The index is zero-based but the message counts from one: index 4 in a galaxy of three reports
// "no level 5". Later levels move down one place after a removal, so indices taken before it no
// longer match.
ContentResult MyGalaxy::remove(size_t index) {
    if (!m_loadError.empty()) {
        return ContentResult::failure("my galaxy's file is damaged and is kept as it is: " + m_loadError);
    }
    if (index >= m_levels.size()) {
        return ContentResult::failure("my galaxy has no level " + std::to_string(index + 1));
    }
    std::vector<Entry> levels = m_levels;
    levels.erase(levels.begin() + static_cast<long>(index));
    return write(levels);
}

ContentResult MyGalaxy::write(const std::vector<Entry>& levels) {
    engine::ValueVector list;
    for (const Entry& entry : levels) {
        engine::Value dictionary = LevelWriter::toValue(entry.level);
        // The win rate belongs to the entry, not to the level definition, so it is added after
        // toValue() has built the dictionary.
        dictionary.asValueMap()[kWinRateKey] = entry.winRate;
        list.push_back(std::move(dictionary));
    }
    const std::string text = LevelWriter::galaxyText(list);
    const std::filesystem::path target(m_path);
    // A bare file name has no parent path, and then there is no folder to create.
    if (target.has_parent_path() && !engine::FileUtils::createDirectory(target.parent_path().string())) {
        return ContentResult::failure(target.parent_path().string() + ": cannot be created");
    }
    std::string error;
    if (!engine::AtomicFile::write(m_path, text, &error)) {
        return ContentResult::failure(error);
    }
    // Comes last so that a failed folder or file write returns with m_levels as it was.
    m_levels = levels;
    return ContentResult::success();
}
