/*
 * Runs one play session for a desktop host, from the command line to the files written at the end.
 * Options from parse() go through prepareFiles() and prepareGame(), which refuse bad input before
 * anything is shown; launch() then connects services, clock, recorder and renderer to the game.
 * stepFrame() drives fixed steps with the script's events delivered around each, finish() writes
 * the last picture and the report, and tearDown() disconnects the shared engine objects. The order
 * matters: launch() relies on the script and the seed the earlier calls stored. The clock, the
 * recorder, the frame limit and the report all count in m_framesRun, and stepping ends once
 * m_outcome is no longer Running.
 */
#include "hosts/core/HostSession.h"

#include "app/GameApp.h"
#include "app/HostEntry.h"
#include "data/Economy.h"
#include "data/Level.h"
#include "data/Tiritos.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SafeText.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touchables.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "host/Analytics.h"
#include "host/HostChannel.h"
#include "host/Json.h"
#include "hosts/core/CommandLine.h"
#include "hosts/core/FixedStepper.h"
#include "hosts/core/LocalAnalytics.h"
#include "hosts/core/RunReport.h"
#include "kestrova/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// A file about to be written: its folder must exist and be a folder, so the run does not fail at its end.
bool canWriteInto(const std::string& path, std::string& why) {
    // A bare name such as "shot.png" has an empty parent path, which is_directory() would reject,
    // so it is taken as the current folder.
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) {
        parent = ".";
    }
    std::error_code ec;
    // With an error code passed in, is_directory() returns false instead of throwing, so a missing
    // or unreadable parent ends in the same message.
    if (!fs::is_directory(parent, ec)) {
        why = "'" + parent.string() + "' is not a folder";
        return false;
    }
    if (fs::is_directory(path, ec)) {
        why = "'" + path + "' is a folder";
        return false;
    }
    // Written by replacing it: a link, a device or a pipe would be replaced by a plain file.
    return engine::AtomicFile::isReplaceable(path, &why);
}

std::string knownScreens() {
    std::string names;
    for (const auto& [name, help] : engine::SceneRegistry::names()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names.empty() ? "none in this build" : names;
}

// The flags a script's flags line sets, as arguments; none when the script has no such line or cannot be
// read (prepareFiles() reports that).
std::vector<std::string> scriptFlags(const std::string& path) {
    std::vector<std::string> words;
    auto script = InputScript::load(path);
    for (const ScriptEvent& event : script.events) {
        if (event.kind != ScriptEvent::Kind::Flags) {
            continue;
        }
        std::string text = event.argument;
        // Splits at single spaces: "--seed 7" gives "--seed" and then, from position 7, "7", after
        // which start equals the size and the loop ends. Two spaces in a row give an empty word.
        // There is no quoting, so a value on a flags line must not hold a space.
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find(' ', start);
            words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
    }
    return words;
}

} // namespace

// Options in the result mean go on and run; no options mean exit now with the status beside them,
// which is kExitOk after help or version and kExitUsage after an error. The first parse checks the
// command line and finds the script, whose own flags may call for a second.
HostSession::Arguments HostSession::parse(const std::vector<std::string>& arguments) {
    auto parsed = CommandLine::parse(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "orvanta: %s\n", parsed.error.c_str());
        return {std::nullopt, kExitUsage};
    }
    // Help and version skip this, so asking for either never depends on a script file being
    // readable.
    if (!parsed.options.help && !parsed.options.version && !parsed.options.scriptPath.empty()) {
        // A recording carries the flags it was made with; the command line's own come after and win.
        std::vector<std::string> recorded = scriptFlags(parsed.options.scriptPath);
        if (!recorded.empty()) {
            recorded.insert(recorded.end(), arguments.begin(), arguments.end());
            // The joined list is parsed from scratch and replaces the first result whole, so
            // nothing from the first pass lingers. With "--seed 7" recorded and "--seed 9" typed,
            // the list reads 7 and then 9, and the typed value stands.
            auto merged = CommandLine::parse(recorded);
            if (!merged.ok()) {
                std::fprintf(stderr, "orvanta: --script %s: flags line: %s\n",
                             engine::SafeText::escaped(parsed.options.scriptPath).c_str(),
                             merged.error.c_str());
                return {std::nullopt, kExitUsage};
            }
            parsed = std::move(merged);
        }
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::usage(engine::SceneRegistry::names()).c_str(), stdout);
        return {std::nullopt, kExitOk};
    }
    if (parsed.options.version) {
        std::fputs(CommandLine::versionLine().c_str(), stdout);
        return {std::nullopt, kExitOk};
    }
    return {std::move(parsed.options), kExitOk};
}

// Prints and hands back the status, but does not store it: launch-time callers put it in
// m_exitStatus themselves, while the prepare steps just return false.
int HostSession::failUsage(const std::string& message) {
    // Messages quote flags and file text: one line, whatever they hold.
    std::fprintf(stderr, "orvanta: %s\n", engine::SafeText::escaped(message).c_str());
    return kExitUsage;
}

HostSession::HostSession(HostOptions options) : m_options(std::move(options)) {}

// Does nothing for a session that never reached launch(), so destroying one leaves the shared
// engine objects alone.
HostSession::~HostSession() {
    tearDown();
}

// Checks the script first, then the output paths, then the folders, and stops at the first problem
// with one message. The script player filled here is what startClock(), checkScriptPoints() and
// stepOnce() read later.
bool HostSession::prepareFiles() {
    std::string why;
    if (!m_options.scriptPath.empty()) {
        auto script = InputScript::load(m_options.scriptPath);
        if (!script.ok()) {
            failUsage("--script " + m_options.scriptPath + ": " + script.error);
            return false;
        }
        // The events are moved into the player, so the loop below must walk the player's list and
        // not script.events.
        m_script = ScriptPlayer(std::move(script.events));
        for (const auto& event : m_script.events()) {
            // The picture size is known here only when both width and height were given. One
            // factor is widened before multiplying, because 50000 x 50000 is 2,500,000,000 and
            // does not fit a 32-bit int.
            if (event.kind == ScriptEvent::Kind::Screenshot && m_options.width && m_options.height &&
                static_cast<std::int64_t>(*m_options.width) * *m_options.height >
                    CommandLine::kMaxScreenshotPixels) {
                failUsage("--script " + m_options.scriptPath + ": line " + std::to_string(event.line) + ": " +
                          CommandLine::screenshotTooLarge(*m_options.width, *m_options.height));
                return false;
            }
            if (event.kind == ScriptEvent::Kind::Screenshot && !canWriteInto(event.argument, why)) {
                failUsage("--script " + m_options.scriptPath + ": line " + std::to_string(event.line) +
                          ": cannot write the screenshot: " + why);
                return false;
            }
            // Frames count from 0: with --frames 60 the last one is 59, so an event at frame 60
            // would never be reached and is refused.
            if (m_options.frames && event.frame >= *m_options.frames) {
                failUsage("--script " + m_options.scriptPath + ": line " + std::to_string(event.line) +
                          ": frame " + std::to_string(event.frame) + " is past the last of " +
                          std::to_string(*m_options.frames) + " frames");
                return false;
            }
        }
    }
    for (const auto& [flag, path] :
         {std::pair{"--screenshot", m_options.screenshotPath}, std::pair{"--report", m_options.reportPath},
          std::pair{"--record", m_options.recordPath}}) {
        if (!path.empty() && !canWriteInto(path, why)) {
            failUsage(std::string(flag) + " " + path + ": " + why);
            return false;
        }
    }

    auto* files = engine::FileUtils::getInstance();
    std::error_code ec;
    if (!m_options.assetsDir.empty()) {
        if (!fs::is_directory(m_options.assetsDir, ec)) {
            failUsage("--assets " + m_options.assetsDir + ": no such folder");
            return false;
        }
        // Made absolute so that the root stays the same if the working directory changes later.
        files->setAssetRoot(fs::absolute(m_options.assetsDir, ec).string());
    }
    if (!m_options.dataDir.empty()) {
        // The result of the creation is not looked at; the is_directory() test after it decides,
        // which accepts a folder that was already there and catches one that could not be made.
        // Output paths were checked earlier, so one inside a folder that only this line creates
        // has already been refused.
        fs::create_directories(m_options.dataDir, ec);
        if (!fs::is_directory(m_options.dataDir, ec)) {
            failUsage("--data-dir " + m_options.dataDir + ": cannot make or use this folder");
            return false;
        }
        files->setWritablePath(fs::absolute(m_options.dataDir, ec).string());
    }
    return true;
}

// The content has to load before the start level is checked, since that check measures against the
// catalogue; the && at the end keeps this order and skips the check when loading failed.
bool HostSession::prepareGame() {
    if (GameApp::resolveFirstScreen(m_options.start).empty()) {
        failUsage("--start " + m_options.start + ": not a screen of this game (known: " + knownScreens() +
                  ")");
        return false;
    }
    engine::Device::setLanguage(m_options.language);
    if (!m_options.recordPath.empty() && !m_options.seed) {
        // A recording names its seed, so its replay draws the same numbers.
        std::random_device device;
        // The mask keeps 31 bits, 0 to 2147483647, which stays non-negative even where long has 32
        // bits. The value goes back into the options because startRecording() writes it from
        // there.
        m_options.seed = static_cast<long>(device() & 0x7fffffff);
    }
    if (m_options.seed) {
        Kestrova::Random::setSeed(*m_options.seed);
    }
    return loadContent() && checkStartLevel();
}

// A level outside the catalogue is named against it before anything is shown.
bool HostSession::checkStartLevel() {
    // A start that does not begin with this prefix is a plain screen name, already resolved by
    // prepareGame(), and passes.
    const std::string prefix = "level:";
    if (m_options.start.rfind(prefix, 0) != 0) {
        return true;
    }
    // For "level:2:5:1" the loop sees "2:5:1", takes "2", then "5", and the third pass takes all
    // that is left, "1". Text with too few colons fails at the missing one; a fourth part stays
    // inside the last field and reaches parseInteger() whole.
    std::int64_t values[3] = {0, 0, 0};
    std::string rest = m_options.start.substr(prefix.size());
    for (int i = 0; i < 3; ++i) {
        const size_t colon = rest.find(':');
        const std::string field = i < 2 ? rest.substr(0, colon) : rest;
        if ((i < 2 && colon == std::string::npos) ||
            !CommandLine::parseInteger(field, INT32_MIN, INT32_MAX, values[i])) {
            failUsage("--start " + m_options.start + ": expects level:G:L:D with three whole numbers");
            return false;
        }
        rest = i < 2 ? rest.substr(colon + 1) : std::string();
    }
    // The values were parsed within 32-bit limits, so the cast to int below loses nothing. The
    // galaxy is checked first because the number of levels is asked for that galaxy.
    const Level* catalogue = Level::sharedLevel();
    const std::int64_t g = values[0], l = values[1], d = values[2];
    const std::string where = "--start " + m_options.start + ": ";
    if (g < 0 || g >= catalogue->galaxyCount()) {
        failUsage(where + "galaxy " + std::to_string(g) + " is not in " + Level::kCatalogueFile +
                  ", which has " + std::to_string(catalogue->galaxyCount()) + " galaxies (0 to " +
                  std::to_string(catalogue->galaxyCount() - 1) + ")");
        return false;
    }
    const int count = catalogue->count(static_cast<int>(g));
    if (l < 0 || l >= count) {
        failUsage(where + "level " + std::to_string(l) + " is not in galaxy " + std::to_string(g) + " of " +
                  Level::kCatalogueFile + ", which has " + std::to_string(count) + " levels (0 to " +
                  std::to_string(count - 1) + ")");
        return false;
    }
    if (d < Level::kDifficultyEasy || d > Level::kDifficultyHard) {
        failUsage(where + "difficulty " + std::to_string(d) + " is not 0 (easy), 1 (normal) or 2 (hard)");
        return false;
    }
    return true;
}

// The level catalogue and the economy and shot-type tables are read before anything is shown, so a broken
// content file stops the program with its name and key instead of playing on with empty tables.
bool HostSession::loadContent() {
    engine::FileUtils::getInstance()->setSearchPaths(
        {GameApp::kSearchPaths.begin(), GameApp::kSearchPaths.end()});
    // The loaders run in this order and the first failure ends the loop, so one error is printed.
    // The list deduces a single function pointer type: a loader added here needs the same
    // signature as the others.
    for (auto load : {&Level::loadShared, &Economy::loadShared, &Tiritos::loadShared}) {
        ContentResult result = load();
        if (!result.ok()) {
            failUsage(result.error());
            return false;
        }
    }
    return true;
}

bool HostSession::scriptResizes() const {
    return std::any_of(m_script.events().begin(), m_script.events().end(),
                       [](const ScriptEvent& event) { return event.kind == ScriptEvent::Kind::Resize; });
}

// Ignores a size of zero or less and a repeat of the current size, so the game hears of real
// changes only. findTouchable() and facts() read the stored size, so it must be kept in step with
// what the game is told.
void HostSession::resizeFrame(int width, int height) {
    if (width <= 0 || height <= 0 || (width == m_frameWidth && height == m_frameHeight)) {
        return;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    orvanta_resize(width, height);
}

// Takes the largest width and the largest height separately, over the whole script before any
// point is tested. A 576x768 window with a resize to 800x600 gives a limit of 800x768, whether the
// resize comes before or after the touch.
bool HostSession::checkScriptPoints(int frameWidth, int frameHeight) {
    // A script that resizes the window may touch anywhere in the largest window it makes.
    for (const auto& event : m_script.events()) {
        if (event.kind == ScriptEvent::Kind::Resize) {
            frameWidth = std::max(frameWidth, static_cast<int>(event.x));
            frameHeight = std::max(frameHeight, static_cast<int>(event.y));
        }
    }
    for (const auto& event : m_script.events()) {
        bool touch = event.kind == ScriptEvent::Kind::Press || event.kind == ScriptEvent::Kind::Move ||
                     event.kind == ScriptEvent::Kind::Release;
        // Named touches are placed, and checked, when they happen.
        touch = touch && event.target.empty() && !event.fromPress;
        // The right and bottom edges are outside: in a window 576 wide, x = 575.5 passes and x =
        // 576 is refused.
        if (touch && (event.x < 0.0f || event.y < 0.0f || event.x >= static_cast<float>(frameWidth) ||
                      event.y >= static_cast<float>(frameHeight))) {
            m_exitStatus =
                failUsage("--script " + m_options.scriptPath + ": line " + std::to_string(event.line) +
                          ": the point lies outside the " + std::to_string(frameWidth) + "x" +
                          std::to_string(frameHeight) + " window");
            return false;
        }
    }
    return true;
}

bool HostSession::launch(engine::Renderer& renderer, int frameWidth, int frameHeight,
                         LocalServices::Clipboard clipboard) {
    // Set before anything is connected, so that tearDown() also undoes a launch that stops halfway
    // with false.
    m_launched = true;
    m_renderer = &renderer;
    m_frameWidth = frameWidth;
    m_frameHeight = frameHeight;
    engine::AudioEngine::getInstance()->init(m_options.headless ? engine::AudioEngine::BackendChoice::Silent
                                                                : engine::AudioEngine::BackendChoice::Auto);
    m_analytics = std::make_unique<LocalAnalytics>(m_options.verbose);
    host::Analytics::setService(m_analytics.get());
    auto& channel = host::HostChannel::shared();
    m_services = std::make_unique<LocalServices>(engine::FileUtils::getInstance()->getWritablePath(), channel,
                                                 std::move(clipboard), m_options.verbose);
    // The sink holds a plain pointer to the services, not a share in them. It must be taken out
    // before m_services is reset, which is the order tearDown() follows.
    channel.setSink([services = m_services.get()](const std::string& name,
                                                  const host::HostChannel::Parameters& parameters) {
        services->handle(name, parameters);
    });

    engine::Director::getInstance()->setRenderer(m_renderer);
    // Headless, a picture loaded in the background arrives on the same frame every run.
    engine::Director::getInstance()->setWaitsForBackgroundDecodes(m_options.headless);
    // The clock comes before the recording, whose flags line states the clock's base, and both
    // come before the game loads, so times the game reads while loading come from the session's
    // clock when there is one.
    startClock();
    if (!startRecording()) {
        m_exitStatus = kExitUsage;
        return false;
    }
    orvanta_library_load(nullptr);
    // Named before the renderer is initialised, because right after that call the game is asked
    // whether its first screen ran.
    GameApp::setFirstScreen(m_options.start);
    orvanta_renderer_init(m_frameWidth, m_frameHeight);
    if (!GameApp::didRunFirstScreen()) {
        // The game has said so in one line.
        m_exitStatus = kExitUsage;
        return false;
    }
    // The variable being set, even to nothing, asks for the first-frame mark. Its text names the
    // screen for the ready mark, and an empty text leaves that one off.
    if (const char* marks = std::getenv(kMarksVariable)) {
        m_markFirstFrame = true;
        m_markReadyScreen = marks;
    }
    return true;
}

// The session clock counts steps, so time that was dropped without stepping would leave it behind
// real time. A relative clock event makes up the difference, and going through
// deliverScriptEvent() also puts it into a recording. Without a session clock there is nothing to
// correct.
void HostSession::addDroppedTime(double seconds) {
    if (seconds <= 0.0 || !m_hostClock) {
        return;
    }
    ScriptEvent later;
    later.kind = ScriptEvent::Kind::Clock;
    later.relative = true;
    // Rounded to whole microseconds, the unit moveClock() works in: 0.0123456789 becomes 0.012346.
    later.seconds = static_cast<double>(std::llround(seconds * 1e6)) / 1e6;
    deliverScriptEvent(later);
}

// Decides whether the session supplies the game's time, and from where it starts. When none of the
// conditions holds, the engine's current clock is left in place and updateClock() does nothing.
void HostSession::startClock() {
    bool scripted =
        std::any_of(m_script.events().begin(), m_script.events().end(),
                    [](const ScriptEvent& event) { return event.kind == ScriptEvent::Kind::Clock; });
    // A recording keeps the clock too, so its replay reads the same times.
    m_hostClock = m_options.headless || m_options.clockStart || scripted || !m_options.recordPath.empty();
    if (!m_hostClock) {
        return;
    }
    // An explicit start wins in either mode; otherwise a headless run starts at a fixed time so
    // that runs agree, and a windowed one starts at the system's time now.
    if (m_options.clockStart) {
        m_clockBase = std::llround(*m_options.clockStart * 1e6);
    } else if (m_options.headless) {
        m_clockBase = kHeadlessClockStart * 1'000'000;
    } else {
        m_clockBase = engine::SystemClock::instance().microseconds();
    }
    m_clock.setMicroseconds(m_clockBase);
    // The engine keeps a pointer to a member of this session, so tearDown() has to take it back
    // before the session goes away.
    engine::Clock::setCurrent(&m_clock);
}

// Worked out from the total each time, so rounding never adds up: 1 frame gives 16666, 2 give
// 33333 and 60 give exactly 1000000. Dividing before multiplying would give 16666 a frame and lose
// 40 microseconds every second.
std::int64_t HostSession::clockElapsedMicroseconds() const {
    // Exactly 1/60 s a step, rounded down to the microsecond: windowed steps follow real time.
    return m_framesRun * 1'000'000 / 60;
}

void HostSession::updateClock() {
    if (m_hostClock) {
        m_clock.setMicroseconds(m_clockBase + clockElapsedMicroseconds());
    }
}

// Moves the base, not the reading, because updateClock() adds the elapsed time again at each step.
// After 120 frames, 2 s have elapsed: an absolute 100 s sets the base to 98 s, so the clock reads
// 100 s and runs on from there. A relative amount is simply added to the base.
void HostSession::moveClock(const ScriptEvent& event) {
    const std::int64_t amount = std::llround(event.seconds * 1e6);
    m_clockBase = event.relative ? m_clockBase + amount : amount - clockElapsedMicroseconds();
    updateClock();
}

// Returns an empty string on success and sets x and y only then; otherwise returns the reason and
// leaves both as they were. The tests go from the name to the position, so the message gives the
// first thing that stops the touch.
std::string HostSession::findTouchable(const std::string& name, float& x, float& y) const {
    const std::string screen = RunReport::screenClassName(engine::Touchables::runningScreen());
    std::vector<engine::TouchableState> named;
    std::string known;
    for (engine::TouchableState& state : engine::Touchables::ofRunningScreen()) {
        known += (known.empty() ? "" : ", ") + state.name;
        if (state.name == name) {
            named.push_back(std::move(state));
        }
    }
    if (named.empty()) {
        return "no touchable named '" + name + "' on " + (screen.empty() ? "no screen" : screen) + " (" +
               (known.empty() ? "it has none" : "it has " + known) + ")";
    }
    // Hidden ones are dropped before counting, so a name shared by one visible and one hidden
    // touchable still finds the visible one. Two visible ones are refused rather than guessed
    // between.
    std::erase_if(named, [](const engine::TouchableState& state) { return !state.visible; });
    if (named.empty()) {
        return "'" + name + "' is hidden";
    }
    if (named.size() > 1) {
        return "'" + name + "' names " + std::to_string(named.size()) + " visible touchables on " + screen;
    }
    const engine::TouchableState& found = named.front();
    if (found.blocked()) {
        return "'" + name + "' is blocked: " + found.blockedBy;
    }
    if (found.window.size.width <= 0.0f || found.window.size.height <= 0.0f) {
        return "'" + name + "' has no size on screen (scaled to nothing, or empty)";
    }
    const engine::Vec2 centre = found.centre();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= static_cast<float>(m_frameWidth) ||
        centre.y >= static_cast<float>(m_frameHeight)) {
        return "'" + name + "' lies outside the window";
    }
    x = centre.x;
    y = centre.y;
    return {};
}

// Carries out one event and returns an empty string, or the reason it could not. The point is
// settled first, then recorded, then sent to the game, so a recording holds final coordinates.
// Purchases go to m_services, which exists only between launch() and tearDown().
std::string HostSession::deliverScriptEvent(const ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    float x = event.x;
    float y = event.y;
    if (!event.target.empty()) {
        std::string why = findTouchable(event.target, x, y);
        if (!why.empty()) {
            return (event.kind == Kind::Tap ? "tap: " : "drag: ") + why;
        }
        // Kept for later events marked fromPress, whose x and y are offsets: with the press at
        // (100, 200), an offset of (30, -10) lands on (130, 190).
        m_pressPoint = {x, y};
    } else if (event.fromPress) {
        x = m_pressPoint.first + event.x;
        y = m_pressPoint.second + event.y;
    }
    // Recorded as played: named touches as the points they landed on, a tap as its press and release.
    if (event.kind == Kind::Tap) {
        recordInput(Kind::Press, x, y);
        recordInput(Kind::Release, x, y);
    } else {
        recordInput(event.kind, x, y, event.argument);
        // recordInput() turns clock events away because it carries only a point and a text; the
        // whole event is recorded here so that its seconds and its relative flag are kept.
        if (event.kind == Kind::Clock && m_recorder.isOpen()) {
            m_recorder.record(m_framesRun, event);
        }
    }
    switch (event.kind) {
    case Kind::Press:
        orvanta_touch_began(x, y);
        break;
    case Kind::Move:
        orvanta_touch_moved(x, y);
        break;
    case Kind::Release:
        orvanta_touch_ended(x, y);
        break;
    case Kind::Tap:
        orvanta_touch_began(x, y);
        orvanta_touch_ended(x, y);
        break;
    case Kind::Back:
        orvanta_back_key();
        break;
    case Kind::Background:
        goToBackground();
        break;
    case Kind::Foreground:
        returnToForeground();
        break;
    case Kind::Purchase:
        m_services->completePurchase(event.argument);
        break;
    case Kind::Clock:
        moveClock(event);
        break;
    case Kind::Resize:
        if (!m_windowResizer) {
            return "this host cannot resize its window";
        }
        m_windowResizer(static_cast<int>(event.x), static_cast<int>(event.y));
        break;
    // These send nothing to the game: a screenshot is taken by the shoot callback in stepOnce(),
    // and a flags line was read by parse().
    case Kind::Screenshot:
    case Kind::Wait:
    case Kind::Flags:
    case Kind::End:
        break;
    }
    return {};
}

// Needs startClock() to have set the base, and prepareGame() to have filled in the seed, which is
// read here without a test. The flags line holds what a replay needs to start alike, with one
// space between words as scriptFlags() splits them.
bool HostSession::startRecording() {
    if (m_options.recordPath.empty()) {
        return true;
    }
    // Whole seconds, a dot and six digits: 2000042 microseconds become "2.000042". Without the
    // zero padding that would read "2.42", a different time.
    char clock[48];
    std::snprintf(clock, sizeof clock, "%lld.%06lld", static_cast<long long>(m_clockBase / 1'000'000),
                  static_cast<long long>(m_clockBase % 1'000'000));
    const std::string size = std::to_string(m_frameWidth) + "x" + std::to_string(m_frameHeight);
    std::string flags = "--seed " + std::to_string(*m_options.seed);
    flags += " --start " + m_options.start;
    flags += " --size " + size;
    flags += " --lang " + engine::Device::getLanguage();
    flags += std::string(" --clock ") + clock;
    std::string comment = "orvanta input recording, ";
    comment += m_options.headless ? "headless " : "windowed ";
    comment += size;
    comment += "; replay with: orvanta --script FILE";
    std::string error;
    if (!m_recorder.open(m_options.recordPath, flags, comment, error)) {
        failUsage("--record " + m_options.recordPath + ": " + error);
        return false;
    }
    return true;
}

// Stamps the event with the number of steps already run, which is the index of the next step.
// Input before the first step belongs to frame 0, and input delivered after a step belongs to the
// one that follows.
void HostSession::recordInput(ScriptEvent::Kind kind, float x, float y, const std::string& argument) {
    using Kind = ScriptEvent::Kind;
    if (!m_recorder.isOpen() || kind == Kind::Clock) {
        return;
    }
    ScriptEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.argument = argument;
    m_recorder.record(m_framesRun, event);
}

// Pauses the game, then the effects still sounding, and remembers their ids so that
// returnToForeground() resumes just those. A second call while paused returns at once; otherwise
// it would replace the remembered list.
void HostSession::goToBackground() {
    if (orvanta_is_paused()) {
        return;
    }
    orvanta_pause();
    // Before the launch there is nothing to pause.
    if (!orvanta_is_paused()) {
        return;
    }
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    m_effectsPaused = audio->getSoundingEffects();
    for (unsigned id : m_effectsPaused) {
        audio->pauseEffect(id);
    }
}

void HostSession::returnToForeground() {
    if (!orvanta_is_paused()) {
        return;
    }
    orvanta_resume();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (unsigned id : m_effectsPaused) {
        audio->resumeEffect(id);
    }
    m_effectsPaused.clear();
}

void HostSession::writeStartMarks() {
    if (m_markFirstFrame) {
        m_markFirstFrame = false;
        std::fputs("orvanta: first frame\n", stdout);
        // Output to a pipe or a file is buffered in blocks, so without the flush a program waiting
        // for the mark would see it late.
        std::fflush(stdout);
        // After the mark, so the watch has stopped: the files behind every picture decoded by the first
        // frame, tab-separated, for a reference that decodes exactly those.
        std::string pictures = "orvanta: pictures at first frame";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const std::string& name : engine::TextureCache::getInstance()->getDrawableNames()) {
            pictures += '\t';
            pictures += files->fullPathForFilename(name);
        }
        pictures += '\n';
        std::fputs(pictures.c_str(), stdout);
        std::fflush(stdout);
    }
    // Written at most once, since the name is cleared afterwards. A scene change still under way
    // holds it back even if the running scene already has the right class.
    if (!m_markReadyScreen.empty() && !engine::Touchables::isSceneChanging() &&
        RunReport::screenClassName(engine::Director::getInstance()->getRunningScene()) == m_markReadyScreen) {
        std::printf("orvanta: ready %s after %lld frames\n", m_markReadyScreen.c_str(),
                    static_cast<long long>(m_framesRun));
        std::fflush(stdout);
        m_markReadyScreen.clear();
    }
}

// Setting m_drawn tells a screenshot in the same step that the picture is already current;
// stepOnce() clears it after each step.
void HostSession::drawFrame() {
    HostEntry::draw();
    m_drawn = true;
    ++m_framesDrawn;
    writeStartMarks();
}

// The step rate is asked for again before each step because a step may change it. Once a step ends
// the session, the rest of this frame's steps are left out and false is returned.
bool HostSession::stepFrame(int steps) {
    engine::Director* director = engine::Director::getInstance();
    bool running = true;
    m_pacer.beginFrame(steps, director->getStepRate());
    while (running && m_pacer.another(director->getStepRate())) {
        running = stepOnce();
    }
    return running;
}

// One step of the game with the script's events before and after it. Failures are settled before
// the ordinary endings, so a step that both fails and reaches the frame limit counts as failed.
// False means the session is over, and m_outcome says why.
bool HostSession::stepOnce() {
    engine::Director* director = engine::Director::getInstance();
    auto deliver = [this](const ScriptEvent& event) { return deliverScriptEvent(event); };
    auto settled = [director](const std::string& sceneClass) {
        return !engine::Touchables::isSceneChanging() &&
               RunReport::screenClassName(director->getRunningScene()) == sceneClass;
    };
    auto showing = [director] {
        std::string running = RunReport::screenClassName(director->getRunningScene());
        return running.empty() ? std::string("no screen runs") : running + " runs";
    };
    auto shoot = [this](const ScriptEvent& event) {
        // Several steps may share one drawn frame: a screenshot draws its own step first.
        if (!m_drawn) {
            drawFrame();
        }
        std::string error;
        if (!m_renderer->savePng(event.argument, &error)) {
            std::fprintf(stderr, "orvanta: --script line %d: %s\n", event.line, error.c_str());
            return false;
        }
        return true;
    };

    // A failure here returns before the step runs, so the step is not counted in m_framesRun.
    if (!m_script.beforeFrame(deliver, settled, showing)) {
        std::fprintf(stderr, "orvanta: --script %s: %s\n", m_options.scriptPath.c_str(),
                     m_script.error().c_str());
        m_outcome = Outcome::Failed;
        return false;
    }
    // Set before the count goes up: the first step reads the base itself, the second the base plus
    // 16666 microseconds.
    updateClock();
    HostEntry::step(static_cast<float>(FixedStepper::kStep));
    m_drawn = false;
    ++m_framesRun;
    // The count has already gone up, so the step just run is one less: 0 for the first.
    m_recorder.frameStepped(m_framesRun - 1);
    // A screenshot that could not be saved has printed its own line, so only the outcome is set
    // here; an error held by the player itself is printed below.
    if (!m_script.afterFrame(deliver, shoot)) {
        m_outcome = Outcome::Failed;
    }
    if (!m_script.error().empty()) {
        std::fprintf(stderr, "orvanta: --script %s: %s\n", m_options.scriptPath.c_str(),
                     m_script.error().c_str());
        m_outcome = Outcome::Failed;
    }
    if (!m_recorder.error().empty()) {
        std::fprintf(stderr, "orvanta: %s\n", m_recorder.error().c_str());
        m_outcome = Outcome::Failed;
    }
    // A stop note is not a failure: it is printed and the outcome stays as it is.
    if (const std::string note = m_recorder.takeStopNote(); !note.empty()) {
        std::fprintf(stderr, "orvanta: %s\n", note.c_str());
    }
    if (m_outcome != Outcome::Running) {
        return false;
    }
    // The game's own ending comes first, then the frame limit, then the end of the script. With
    // --frames 60 the run stops after step 59. A finished script ends the run only when no frame
    // limit was given; otherwise play goes on to the limit.
    if (director->isEnding()) {
        m_outcome = Outcome::Quit;
    } else if (m_options.frames && m_framesRun >= *m_options.frames) {
        m_outcome = Outcome::FramesDone;
    } else if (!m_options.frames && !m_script.empty() && m_script.finished()) {
        m_outcome = Outcome::ScriptDone;
    }
    return m_outcome == Outcome::Running;
}

void HostSession::endAnalyticsSession() {
    // The menu's back key, or going to the background, may have ended it already. A failed run (a script
    // that could not be played) is cut short rather than ended.
    if (m_outcome != Outcome::Failed && m_analytics->isSessionOpen()) {
        host::Analytics::endSession();
    }
}

// Must come before tearDown(), because it still uses the renderer and the analytics. A failed
// screenshot does not hold back the report: each problem is printed, and the result is false if
// any occurred or the run had failed.
bool HostSession::finish() {
    // Whatever the host's services posted during the last frame (a purchase, a share) is delivered before
    // the report and the shutdown, so no completion is dropped at exit.
    host::HostChannel::shared().drain();
    // Closed before the report is built, so that the ended-session count there includes this one.
    endAnalyticsSession();
    bool ok = m_outcome != Outcome::Failed;
    std::string error;
    // Tested again although prepareFiles() did so, because what lies at the path may have changed
    // while the game ran.
    if (!m_options.screenshotPath.empty() &&
        !engine::AtomicFile::isReplaceable(m_options.screenshotPath, &error)) {
        std::fprintf(stderr, "orvanta: --screenshot %s: %s\n", m_options.screenshotPath.c_str(),
                     error.c_str());
        ok = false;
    } else if (!m_options.screenshotPath.empty() && !m_renderer->savePng(m_options.screenshotPath, &error)) {
        std::fprintf(stderr, "orvanta: --screenshot %s: %s\n", m_options.screenshotPath.c_str(),
                     error.c_str());
        ok = false;
    }
    if (!m_options.reportPath.empty()) {
        std::string text = host::Json::write(engine::Value(RunReport::build(facts())));
        if (!engine::AtomicFile::write(m_options.reportPath, text, &error)) {
            std::fprintf(stderr, "orvanta: --report %s\n", error.c_str());
            ok = false;
        }
    }
    return ok;
}

// Clears the flag first, so a second call, such as the destructor's after an explicit one, does
// nothing. The order below runs from the users to what they use: the sink, the service and the
// scenes go before the objects they point to.
void HostSession::tearDown() {
    if (!m_launched) {
        return;
    }
    m_launched = false;
    auto& channel = host::HostChannel::shared();
    channel.setSink(nullptr);
    // Removed only if it is still this session's own, so a service installed by someone else
    // stays; the clock below is treated the same way.
    if (host::Analytics::getService() == m_analytics.get()) {
        host::Analytics::setService(nullptr);
    }
    // The scenes go before the renderer their textures live on, and the game's state goes with them so a
    // later run in the same process (the tests) starts fresh.
    HostEntry::reset();
    if (&engine::Clock::current() == &m_clock) {
        engine::Clock::setCurrent(nullptr);
    }
    engine::UserDefault::getInstance()->close();
    engine::AudioEngine::getInstance()->end();
    m_renderer = nullptr;
    m_services.reset();
    m_analytics.reset();
}

// Before launch() and after tearDown() there are no analytics and no renderer, so the session
// counts come out as 0 and the renderer's name as empty.
RunReport::Facts HostSession::facts() const {
    RunReport::Facts facts;
    facts.frames = m_framesRun;
    facts.framesDrawn = m_framesDrawn;
    facts.analyticsSessionsStarted = m_analytics ? m_analytics->getSessionsStarted() : 0;
    facts.analyticsSessionsEnded = m_analytics ? m_analytics->getSessionsEnded() : 0;
    facts.renderer = m_renderer ? m_renderer->getName() : std::string();
    facts.width = m_frameWidth;
    facts.height = m_frameHeight;
    facts.headless = m_options.headless;
    facts.ended = outcomeName(m_outcome);
    return facts;
}

// The outcome's number is the index into the table, so the names must stay in the order of the
// Outcome values; a new value needs its name at the same position, or the lookup gives the wrong
// text or runs past the end.
const char* HostSession::outcomeName(Outcome outcome) {
    static const char* const kNames[] = {"running",       "frames",      "script", "quit",
                                         "window closed", "interrupted", "failed"};
    return kNames[static_cast<int>(outcome)];
}
