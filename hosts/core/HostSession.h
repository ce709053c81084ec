// One run of the game as every host drives it: checks the run's options and files, loads the content tables,
// keeps the game clock, plays a script by touchable names, records the player's input, steps the game one
// fixed step at a time and writes the screenshot and the report at the end. A host adds its screen, its
// events and the loop that calls stepOnce() and drawFrame().
#pragma once

#include "engine/base/StepPacer.h"
#include "engine/platform/ManualClock.h"
#include "hosts/core/HostOptions.h"
#include "hosts/core/InputRecorder.h"
#include "hosts/core/InputScript.h"
#include "hosts/core/LocalServices.h"
#include "hosts/core/RunReport.h"
#include "hosts/core/ScriptPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Renderer;
}

class LocalAnalytics;

class HostSession {
public:
    // Exit statuses of the program.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;
    // Where a headless run's game clock starts without --clock: 2026-01-01 00:00:00 UTC, in seconds since
    // 1970. A fixed start makes every headless run read the same times.
    static constexpr std::int64_t kHeadlessClockStart = 1767225600;
    // For start-up timing from outside (bench/bench_startup): when this variable is set, the host writes
    // "orvanta: first frame" to stdout once the first frame is drawn and, when the value names a screen
    // class, "orvanta: ready CLASS after N frames" once that screen runs and takes touches. The game reads no
    // clock for it.
    static constexpr const char* kMarksVariable = "ORVANTA_START_MARKS";

    enum class Outcome { Running, FramesDone, ScriptDone, Quit, WindowClosed, Interrupted, Failed };

    // The run's flags as a host reads them, with a script's flags line taken in first so the host's own
    // win. No options after help was printed (status kExitOk) or after the one line saying what is wrong
    // (status kExitUsage).
    struct Arguments {
        std::optional<HostOptions> options;
        int status = kExitOk;
    };
    static Arguments parse(const std::vector<std::string>& arguments);

    // Prints "orvanta: MESSAGE" as one line, whatever the message holds; returns kExitUsage.
    static int failUsage(const std::string& message);

    explicit HostSession(HostOptions options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    HostOptions& options() { return m_options; }
    const HostOptions& options() const { return m_options; }

    // Each returns false after printing the one line that says what is wrong.
    // The script and the output paths checked, the asset and data folders set up.
    bool prepareFiles();
    // Once the host holds the data folder: the first screen, language and seed, the content tables and the
    // level asked for.
    bool prepareGame();
    // The script's plain touch points lie in a frame of this size (or of the largest its resize lines make).
    bool checkScriptPoints(int frameWidth, int frameHeight);
    // Whether the script has a "resize" line.
    bool scriptResizes() const;
    // How the host gives its window a new size in pixels for a script's resize line; the host then calls
    // resizeFrame() with the size it got. Without one, a resize line stops the run.
    void setWindowResizer(std::function<void(int, int)> resizer) { m_windowResizer = std::move(resizer); }
    // The frame is now `width` x `height` pixels: the game lays its running screen out again for it.
    void resizeFrame(int width, int height);
    // Audio, analytics, the host's services, the clock and the recording started, then the game on
    // `renderer` with its frame; on false, exitStatus() says how the program ends.
    bool launch(engine::Renderer& renderer, int frameWidth, int frameHeight,
                LocalServices::Clipboard clipboard);

    // One fixed step: the script's input for it, the step, its screenshots. False once the run is over.
    bool stepOnce();
    // The steps of one drawn frame: those real time asks for (`steps`), and while the game hurries (fast
    // settling) a few more; the steps are the same ones, only fewer of them are drawn. False once the run
    // is over.
    bool stepFrame(int steps);
    void drawFrame();
    bool isDrawn() const { return m_drawn; }
    // Time the host's pacing dropped after a stall: the game clock still follows real time, as a recorded
    // clock line, so a replay reads the same times.
    void addDroppedTime(double seconds);

    // What a player did, written to the recording when one runs; the host also hands it to the game.
    void recordInput(ScriptEvent::Kind kind, float x = 0.0f, float y = 0.0f,
                     const std::string& argument = {});
    InputRecorder& recorder() { return m_recorder; }
    void stopRecording() { m_recorder.close(); }
    // Hidden (minimised, or a scripted "background") and shown again: the game pauses its frames and
    // music; the host pauses the effects still sounding with them, so a looping one falls silent too.
    void goToBackground();
    void returnToForeground();

    // Ends the run: whatever the host's services posted last is delivered, the analytics session still
    // open ends as the game ends it, the screenshot and the report are written. False when one could not be.
    bool finish();
    // Undoes launch(); the host's renderer may go after it.
    void tearDown();

    Outcome outcome() const { return m_outcome; }
    void setOutcome(Outcome outcome) { m_outcome = outcome; }
    static const char* outcomeName(Outcome outcome);
    // What the report says of the run so far.
    RunReport::Facts facts() const;
    int exitStatus() const { return m_exitStatus; }
    std::int64_t framesRun() const { return m_framesRun; }
    bool isLaunched() const { return m_launched; }
    // The host keeps the game clock (headless, --clock, a script's clock lines or a recording).
    bool keepsClock() const { return m_hostClock; }
    LocalServices* services() { return m_services.get(); }

private:
    bool loadContent();
    bool checkStartLevel();
    bool startRecording();
    // Why the event could not be played; "" when it was.
    std::string deliverScriptEvent(const ScriptEvent& event);
    // The centre of the running screen's touchable `name` in frame pixels; or why a player could not touch
    // it there (unknown, hidden, blocked, outside the frame).
    std::string findTouchable(const std::string& name, float& x, float& y) const;
    // The game clock, when the host keeps it: its start moved 1/60 s by each fixed step.
    void startClock();
    std::int64_t clockElapsedMicroseconds() const;
    void updateClock();
    void moveClock(const ScriptEvent& event);
    // Writes the start-up marks due after a frame (see kMarksVariable).
    void writeStartMarks();
    void endAnalyticsSession();

    HostOptions m_options;
    ScriptPlayer m_script;
    InputRecorder m_recorder;
    engine::Renderer* m_renderer = nullptr;
    std::unique_ptr<LocalAnalytics> m_analytics;
    std::unique_ptr<LocalServices> m_services;
    // The last step has been drawn (a screenshot of it needs no second drawing).
    bool m_drawn = false;
    // Fast settling: the steps the game asks for beyond real time, a few per drawn frame.
    engine::StepPacer m_pacer;
    std::int64_t m_framesDrawn = 0;
    bool m_launched = false;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    std::function<void(int, int)> m_windowResizer;
    // Where the last named press landed: a drag's moves are offsets from it.
    std::pair<float, float> m_pressPoint{0.0f, 0.0f};
    std::vector<unsigned> m_effectsPaused;
    std::int64_t m_framesRun = 0;
    engine::ManualClock m_clock;
    bool m_hostClock = false;
    // What the clock read at launch, moved by the script's clock lines; in microseconds since 1970.
    std::int64_t m_clockBase = 0;
    Outcome m_outcome = Outcome::Running;
    // Start-up marks still to write: the first frame, then the screen named in kMarksVariable.
    bool m_markFirstFrame = false;
    std::string m_markReadyScreen;
    int m_exitStatus = kExitOk;
};
