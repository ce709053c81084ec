/*
 * Loads the catalogue of galaxies and their level files, answers level queries from memory, and
 * reads and writes the player's records through the settings store. Each galaxy is held twice: as
 * the raw values of its file, which the element queries return, and as parsed definitions, which
 * the start, threshold and shot queries use. Private lookups turn a bad index into null or level
 * 0, and the getters built on them give an empty, zero or null result. Records are not kept in the
 * object: each call goes to the store by key. Level queries have nothing to return until a load
 * has succeeded.
 */
#include "data/Level.h"

#include <filesystem>

#include "data/LevelParser.h"
#include "data/SettingsKeys.h"
#include "engine/base/SafeText.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/UserDefault.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

// `levels` and `definitions` run in parallel after load: index l names the same level in both.
// replaceDefinition changes only `definitions`, so from then on the two may describe different
// levels.
struct Level::Galaxy {
    std::string file;
    engine::ValueVector levels;
    std::vector<LevelDefinition> definitions;
};

namespace {

// Getters that return a reference need an object that outlives the call, hence one static empty
// list for the whole process.
const engine::ValueVector& emptyList() {
    static const engine::ValueVector empty;
    return empty;
}

const LevelDefinition& emptyDefinition() {
    static const LevelDefinition empty;
    return empty;
}

std::unique_ptr<Level>& sharedInstance() {
    static std::unique_ptr<Level> instance;
    return instance;
}

// Keeps the text of a failed shared load, so that later loadShared calls report the same failure
// without reading the files again.
std::string& sharedLoadError() {
    static std::string error;
    return error;
}

engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

} // namespace

// Constructor and destructor are defined here because the header only declares Galaxy, and
// destroying a unique_ptr to it needs the complete type.
Level::Level() = default;
Level::~Level() = default;

// The instance is created before its load runs, so a failed load still leaves an empty catalogue
// in place. Its existence also marks the attempt as made: there is no second try in the same
// process.
ContentResult Level::loadShared() {
    std::unique_ptr<Level>& instance = sharedInstance();
    if (!instance) {
        instance = std::make_unique<Level>();
        ContentResult result = instance->load();
        if (!result) {
            sharedLoadError() = result.error();
        }
    }
    return sharedLoadError().empty() ? ContentResult::success() : ContentResult::failure(sharedLoadError());
}

// Logs only when this call is the one that starts the load. If a host has already called
// loadShared, a failure was handed to that host and nothing is printed here. The result is not
// null even after a failure.
Level* Level::sharedLevel() {
    if (!sharedInstance()) {
        ContentResult result = loadShared();
        if (!result) {
            std::fprintf(stderr, "orvanta: %s\n", result.error().c_str());
        }
    }
    return sharedInstance().get();
}

// Everything is built in `loaded` and moved into the members only at the end, so a failure at any
// step leaves the catalogue as it was before the call.
ContentResult Level::load(const std::string& catalogueFile) {
    engine::PlistResult catalogue = engine::PlistReader::readFile(catalogueFile);
    if (!catalogue.ok()) {
        return ContentResult::failure(catalogue.error);
    }
    if (catalogue.value.getType() != engine::Value::Type::Dictionary) {
        return ContentResult::failure(catalogueFile + ": the root is not a dictionary");
    }
    const engine::Value& galaxies = catalogue.value["galaxies"];
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string catalogueFolder =
        std::filesystem::path(files->fullPathForFilename(catalogueFile)).parent_path().string();
    if (galaxies.getType() != engine::Value::Type::Array) {
        return ContentResult::failure(catalogueFile + ": missing key \"galaxies\" (a list of galaxies)");
    }

    std::vector<std::unique_ptr<Galaxy>> loaded;
    const engine::ValueVector& entries = galaxies.asValueVector();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The start of each message, such as `galaxias.plist: galaxies[1]`. LevelParser's error
        // text is appended directly, so it must bring its own separator.
        const std::string where = catalogueFile + ": galaxies[" + std::to_string(i) + "]";
        const engine::Value& entry = entries[i];
        if (entry.getType() != engine::Value::Type::Dictionary) {
            return ContentResult::failure(where + ": not a dictionary");
        }
        if (std::string error = LevelParser::textKey(entry, "file"); !error.empty()) {
            return ContentResult::failure(where + error);
        }
        // Galaxy selection opens every galaxy after the first by the difficulty named here.
        if (i > 0) {
            if (std::string error = LevelParser::textKey(entry, "difficulty"); !error.empty()) {
                return ContentResult::failure(where + error);
            }
        }

        auto galaxy = std::make_unique<Galaxy>();
        galaxy->file = entry["file"].asString();
        // Level files come from the asset folder or the catalogue's own, whatever else the disk holds.
        const std::string levelPath = files->fullPathForFilename(galaxy->file);
        // An empty path means the name was not found. It is let through here so that the next
        // check can report it as missing rather than as outside the content folder.
        if (!levelPath.empty() && !engine::FileUtils::isWithin(levelPath, files->getAssetRoot()) &&
            !engine::FileUtils::isWithin(levelPath, catalogueFolder)) {
            return ContentResult::failure(where + ": \"file\" names " +
                                          engine::SafeText::quoted(galaxy->file) +
                                          ", which leaves the content folder");
        }
        if (levelPath.empty()) {
            return ContentResult::failure(where + ": \"file\" names " +
                                          engine::SafeText::quoted(galaxy->file) +
                                          ", which is not among the content files");
        }
        engine::PlistResult levelFile = engine::PlistReader::readFile(galaxy->file);
        if (!levelFile.ok()) {
            return ContentResult::failure(levelFile.error);
        }
        const engine::Value& levels = levelFile.value["levels"];
        if (levels.getType() != engine::Value::Type::Array) {
            return ContentResult::failure(galaxy->file + ": missing key \"levels\" (a list of levels)");
        }
        galaxy->levels = levels.asValueVector();
        // Exactly one definition is added per raw level, and the first bad level ends the load,
        // which is what keeps both lists the same length.
        for (size_t l = 0; l < galaxy->levels.size(); ++l) {
            LevelDefinition definition;
            std::string error = LevelParser::parse(galaxy->levels[l], definition);
            if (!error.empty()) {
                return ContentResult::failure(galaxy->file + ": levels[" + std::to_string(l) + "]" + error);
            }
            galaxy->definitions.push_back(std::move(definition));
        }
        loaded.push_back(std::move(galaxy));
    }

    // Copied, because `entries` refers into the local `catalogue`. Both members now have one entry
    // per galaxy in the same order, so g indexes either.
    galaxias = entries;
    niveles = std::move(loaded);
    return ContentResult::success();
}

// An unknown difficulty counts as easy, so thresholds are then left unscaled.
float Level::factor(int difficulty) {
    switch (difficulty) {
    case kDifficultyNormal:
        return _factorNormal;
    case kDifficultyHard:
        return _factorHard;
    default:
        return _factorEasy;
    }
}

const Level::Galaxy* Level::galaxy(int g) const {
    if (g < 0 || static_cast<size_t>(g) >= niveles.size()) {
        return nullptr;
    }
    return niveles[static_cast<size_t>(g)].get();
}

// The pointer leads into the galaxy's own list, so a later successful load makes it invalid. With
// 18 levels, l = 17 gives the last one, while l = 18 and l = -1 both give level 0.
const LevelDefinition* Level::definition(int g, int l) const {
    const Galaxy* entry = galaxy(g);
    if (!entry || entry->definitions.empty()) {
        return nullptr;
    }
    // Compared unsigned on purpose: a negative level is past the end too, and means level 0.
    const size_t index = static_cast<unsigned>(l) < entry->definitions.size() ? static_cast<unsigned>(l) : 0;
    return &entry->definitions[index];
}

const engine::ValueMap* Level::levelDictionary(int g, int l) const {
    const Galaxy* entry = galaxy(g);
    if (!entry || entry->levels.empty()) {
        return nullptr;
    }
    const size_t index = static_cast<unsigned>(l) < entry->levels.size() ? static_cast<unsigned>(l) : 0;
    return &entry->levels[index].asValueMap();
}

int Level::galaxyCount() const {
    return static_cast<int>(galaxias.size());
}

int Level::count(int g) const {
    const Galaxy* entry = galaxy(g);
    return entry ? static_cast<int>(entry->levels.size()) : 0;
}

const engine::ValueVector& Level::getLevels(int g) const {
    const Galaxy* entry = galaxy(g);
    return entry ? entry->levels : emptyList();
}

// Load requires this key only from the second galaxy on, so galaxy 0 may have no difficulty to
// read.
std::string Level::getDifficultyUnlock(int g) const {
    if (g < 0 || g >= galaxyCount()) {
        return std::string();
    }
    return galaxias[static_cast<size_t>(g)]["difficulty"].asString();
}

// at() needs the key to exist; this relies on the parse during load having refused levels without
// it. The same holds for getDynamicElements.
const engine::ValueVector& Level::getStaticElements(int g, int l) const {
    const engine::ValueMap* level = levelDictionary(g, l);
    return level ? level->at("estaticos").asValueVector() : emptyList();
}

const engine::ValueVector& Level::getDynamicElements(int g, int l) const {
    const engine::ValueMap* level = levelDictionary(g, l);
    return level ? level->at("dinamicos").asValueVector() : emptyList();
}

// Looked up with find because the key is optional. A list that is present but empty gives a valid
// pointer, not null; an unknown or empty galaxy gives null too.
const engine::ValueVector* Level::getTroyas(int g, int l) const {
    const engine::ValueMap* level = levelDictionary(g, l);
    if (!level) {
        return nullptr;
    }
    auto rings = level->find("troyas");
    return rings == level->end() ? nullptr : &rings->second.asValueVector();
}

engine::Vec2 Level::getTirito(int g, int l) const {
    const LevelDefinition* level = definition(g, l);
    return level ? level->tirito : engine::Vec2();
}

const LevelDefinition& Level::getDefinition(int g, int l) const {
    const LevelDefinition* level = definition(g, l);
    return level ? *level : emptyDefinition();
}

// An index out of range is refused instead of falling back, so it cannot overwrite level 0. The
// assignment is made in place: references from getDefinition stay valid and show the new values.
// The raw element lists still return what the file held.
bool Level::replaceDefinition(int g, int l, const LevelDefinition& level) {
    if (g < 0 || static_cast<size_t>(g) >= niveles.size() || !niveles[g] || l < 0 ||
        static_cast<size_t>(l) >= niveles[g]->definitions.size()) {
        return false;
    }
    niveles[g]->definitions[l] = level;
    return true;
}

int Level::getShoots(int g, int l, int /*d*/) const {
    // No fallback to level 0 here: the allowance is asked for the level being played.
    const Galaxy* entry = galaxy(g);
    if (!entry || l < 0 || static_cast<size_t>(l) >= entry->definitions.size()) {
        return 0;
    }
    return entry->definitions[static_cast<size_t>(l)].shoots;
}

namespace {

// The product is cut toward zero. Floats hold whole numbers exactly up to 16,777,216, so larger
// products may be rounded.
int scaled(int base, float factor) {
    return static_cast<int>(static_cast<float>(base) * factor);
}

} // namespace

int Level::getUmbralInferior(int g, int l, int d) const {
    const LevelDefinition* level = definition(g, l);
    return level ? scaled(level->umbral1, factor(d)) : 0;
}

int Level::getUmbralMedio(int g, int l, int d) const {
    const LevelDefinition* level = definition(g, l);
    return level ? scaled(level->umbral2, factor(d)) : 0;
}

int Level::getUmbralSuperior(int g, int l, int d) const {
    const LevelDefinition* level = definition(g, l);
    return level ? scaled(level->umbral3, factor(d)) : 0;
}

// Reaching a threshold exactly earns its star. With thresholds 1000, 2000 and 3000 on normal, the
// limits are 2000, 4000 and 6000, so a score of 4000 gives 2. If they do not increase, the first
// one missed decides: with limits 3000, 2000 and 4000, a score of 2500 gives 0.
int Level::howManyScoreBullets(int g, int l, int d, int score) const {
    if (score < getUmbralInferior(g, l, d)) {
        return 0;
    }
    if (score < getUmbralMedio(g, l, d)) {
        return 1;
    }
    if (score < getUmbralSuperior(g, l, d)) {
        return 2;
    }
    return 3;
}

// With 18 levels, l = 18 becomes 0 but l = -1 stays -1. In an unknown galaxy the count is 0, so
// every l from 0 up becomes 0.
int Level::recordLevel(int g, int l) const {
    // A signed comparison, unlike the level index rule: stored records of such calls sit under level 0.
    return l >= count(g) ? 0 : l;
}

int Level::getHighScore(int g, int l, int d) const {
    return store().getIntegerForKey(SettingsKeys::highScore(g, l, d));
}

// Overwrites without comparing, so the caller decides whether the score is a record. The level
// goes into the key as given, without recordLevel. The overloads differ only in their number of
// ints, so dropping an argument still compiles and writes a different record.
void Level::setHighScore(int g, int l, int d, int score) {
    store().setIntegerForKey(SettingsKeys::highScore(g, l, d), score);
    store().flush();
}

int Level::getHighScore() const {
    return store().getIntegerForKey(SettingsKeys::kHighScore);
}

void Level::setHighScore(int score) {
    store().setIntegerForKey(SettingsKeys::kHighScore, score);
    store().flush();
}

int Level::getHighScore(int g) const {
    return store().getIntegerForKey(SettingsKeys::highScoreGalaxia(g));
}

void Level::setHighScore(int g, int score) {
    store().setIntegerForKey(SettingsKeys::highScoreGalaxia(g), score);
    store().flush();
}

int Level::getHighScore(int g, int d) const {
    return store().getIntegerForKey(SettingsKeys::highScoreGalaxia(g, d));
}

void Level::setHighScore(int g, int d, int score) {
    store().setIntegerForKey(SettingsKeys::highScoreGalaxia(g, d), score);
    store().flush();
}

int Level::getScoreBullets(int g) const {
    return store().getIntegerForKey(SettingsKeys::scoreBulletsGalaxia(g));
}

// The galaxy's figure and the one per difficulty are set separately; nothing here derives one from
// the other, so a caller changing one must also see to the other.
void Level::setScoreBullets(int g, int stars) {
    store().setIntegerForKey(SettingsKeys::scoreBulletsGalaxia(g), stars);
    store().flush();
}

int Level::getScoreBullets(int g, int d) const {
    return store().getIntegerForKey(SettingsKeys::scoreBulletsGalaxia(g, d));
}

void Level::setScoreBullets(int g, int d, int stars) {
    store().setIntegerForKey(SettingsKeys::scoreBulletsGalaxia(g, d), stars);
    store().flush();
}

int Level::getNivelesDesbloqueados(int g, int d) const {
    return store().getIntegerForKey(SettingsKeys::nivelesDesbloqueados(g, d));
}

void Level::setNivelesDesbloqueados(int g, int d, int count) {
    store().setIntegerForKey(SettingsKeys::nivelesDesbloqueados(g, d), count);
    store().flush();
}

int Level::getBestShoots(int g, int l, int d) const {
    return store().getIntegerForKey(SettingsKeys::bestShoots(g, l, d));
}

// With 18 levels, a call for l = 18 writes the key of level 0, while getBestShoots for l = 18
// reads the key of level 18.
void Level::setBestShoots(int g, int l, int d, int shots) {
    store().setIntegerForKey(SettingsKeys::bestShoots(g, recordLevel(g, l), d), shots);
    store().flush();
}

// A result of 0 means no record, so callers must test for it before asking whether a new time is
// lower. A stored -3 reads as 0, and a stored 42.5 reads as 42.5.
float Level::getBestTime(int g, int l, int d) const {
    const float seconds = store().getFloatForKey(SettingsKeys::bestTime(g, l, d));
    // A damaged store's NaN, infinite or negative time is no record: one could never be beaten, and none
    // can be shown as a time.
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// The time is stored unchecked; unusable values are filtered when read.
void Level::setBestTime(int g, int l, int d, float seconds) {
    store().setFloatForKey(SettingsKeys::bestTime(g, recordLevel(g, l), d), seconds);
    store().flush();
}
