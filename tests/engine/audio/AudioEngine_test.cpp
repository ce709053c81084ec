/*
 * Checks the audio engine through its public calls and the event log it keeps, on three backends:
 * a silent one, a scripted one whose sounds end on command, and the SDL mixer on a dummy driver.
 * The shared fixture writes small sound files to a temporary folder and points the file lookup
 * there. Derived fixtures must run that setup first and then start their backend. Since the engine
 * and the file lookup are singletons, teardown puts both back into a neutral state for the next
 * test.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

using engine::AudioEngine;
using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone, which SDL_mixer decodes without any codec.
std::string wavFile(double seconds) {
    // Ten seconds at this rate are 220500 samples of 2 bytes, so 441000 bytes of sound follow the
    // header.
    constexpr int kRate = 22050;
    constexpr double kTone = 440.0;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::string data;
    auto put = [&data](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // WAV numbers are stored low byte first: 22050 is 0x5622 and is written as 22 56 00
            // 00.
            data += static_cast<char>((value >> (8 * i)) & 0xff);
        }
    };
    data += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes. That makes 36 for the rest of the 44-byte
    // header plus the samples.
    put(36 + samples * 2, 4);
    data += "WAVEfmt ";
    // The format block is 16 bytes: uncompressed PCM, one channel, the sample rate, bytes per
    // second, bytes per sample and bits per sample. Changing the sample width or channel count
    // means changing the last three together.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    data += "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        auto sample = static_cast<std::int16_t>(1000 * std::sin(2 * M_PI * kTone * i / kRate));
        // The detour through the unsigned type keeps the bits of negative samples, so -1 is
        // written as ff ff.
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return data;
}

// Asset folders with a few sounds, and the audio engine started fresh on the backend under test.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = *engine::FileUtils::getInstance();
        // Saved before anything is changed, because these settings belong to the whole process and
        // outlive this test.
        m_savedRoot = files.getAssetRoot();
        m_savedPaths = files.getSearchPaths();
        // Long enough that nothing ends while a test runs. The mixer picks the music decoder by the file's
        // ending, so the music tracks here are named .wav.
        static const std::string tone = wavFile(10.0);
        // WAV data under an .mp3 name. Effects are decoded by their content, so the mixer tests
        // can still play these.
        m_assets.write("Common/Sounds/Pause.mp3", tone);
        m_assets.write("Common/Sounds/ChoqueBolita.mp3", tone);
        // The two tracks lie in different search folders, yet tests ask for both as "Music/...",
        // so both folders have to be searched.
        m_assets.write("ipad/Music/Menu.wav", tone);
        m_assets.write("Common/Music/InGame.wav", tone);
        // This one exists but can't be decoded, which is a different failure from a file that
        // isn't found.
        m_assets.write("Common/Sounds/Broken.mp3", "this is no sound at all");
        files.setAssetRoot(m_assets.path());
        files.setSearchPaths({"ipad", "Common"});
        engine::MissingAssets::clear();
    }
    void TearDown() override {
        // Switching to the silent backend first drops whatever backend the test used, so the next
        // test inherits neither its sounds nor its log.
        audio().init(AudioEngine::BackendChoice::Silent);
        engine::FileUtils& files = *engine::FileUtils::getInstance();
        files.setAssetRoot(m_savedRoot);
        files.setSearchPaths(m_savedPaths);
        engine::MissingAssets::clear();
    }

    static AudioEngine& audio() { return *AudioEngine::getInstance(); }

    // Reduces the log to its kinds, oldest first, so a test can compare the whole sequence of
    // events and notice extra ones.
    static std::vector<Kind> kinds() {
        std::vector<Kind> result;
        for (const AudioEvent& event : audio().getLog()) {
            result.push_back(event.kind);
        }
        return result;
    }

    testing_support::TempDir m_assets;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

class SilentAudio : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // init answers with the backend that really started, which need not be the one asked for.
        ASSERT_EQ(audio().init(AudioEngine::BackendChoice::Silent), AudioEngine::BackendChoice::Silent);
    }
};

TEST_F(SilentAudio, MusicPlayPauseResumeStopAreLoggedAndAnswered) {
    EXPECT_TRUE(audio().isSilent());
    EXPECT_STREQ(audio().getBackendName(), "silent");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    audio().playBackgroundMusic("Music/Menu.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // Starting another track replaces the current one without a stop entry, and looping is off
    // unless asked for.
    audio().playBackgroundMusic("Music/InGame.wav");
    audio().stopBackgroundMusic(true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    std::vector<AudioEvent> log = audio().getLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].kind, Kind::MusicPlay);
    EXPECT_EQ(log[0].name, "Music/Menu.wav");
    EXPECT_TRUE(log[0].loop);
    EXPECT_EQ(log[1].kind, Kind::MusicPause);
    EXPECT_EQ(log[2].kind, Kind::MusicResume);
    // Pause and resume calls take no name. The entry gets it from the current track.
    EXPECT_EQ(log[2].name, "Music/Menu.wav");
    EXPECT_EQ(log[3].kind, Kind::MusicPlay);
    EXPECT_FALSE(log[3].loop);
    EXPECT_EQ(log[4].kind, Kind::MusicStop);
    EXPECT_EQ(log[4].name, "Music/InGame.wav");
    EXPECT_TRUE(log[4].released);
}

TEST_F(SilentAudio, ResumingStoppedMusicDoesNotStartIt) {
    audio().playBackgroundMusic("Music/Menu.wav", true);
    audio().stopBackgroundMusic();
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Entry 1 is the stop. Without the argument, the music is stopped but not released.
    EXPECT_FALSE(audio().getLog()[1].released);
}

TEST_F(SilentAudio, EffectsGetFreshIdsAndStopById) {
    unsigned first = audio().playEffect("Sounds/Pause.mp3");
    unsigned second = audio().playEffect("Sounds/ChoqueBolita.mp3", true);
    unsigned third = audio().playEffect("Sounds/Pause.mp3");
    // 0 is the answer for an effect that did not start, so a real id must differ from it.
    EXPECT_NE(first, 0u);
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);

    audio().stopEffect(second);
    EXPECT_FALSE(audio().isEffectPlaying(second));
    EXPECT_TRUE(audio().isEffectPlaying(first));
    // Stopping what already stopped, or an id never given, changes nothing and logs nothing.
    audio().stopEffect(second);
    audio().stopEffect(9999);
    // Stopping everything writes one entry with id 0 instead of one per effect. That makes five in
    // total: three plays, one single stop and this one.
    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_FALSE(audio().isEffectPlaying(third));

    std::vector<AudioEvent> log = audio().getLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[1].kind, Kind::EffectPlay);
    EXPECT_EQ(log[1].name, "Sounds/ChoqueBolita.mp3");
    EXPECT_EQ(log[1].id, second);
    EXPECT_TRUE(log[1].loop);
    EXPECT_EQ(log[3].kind, Kind::EffectStop);
    EXPECT_EQ(log[3].id, second);
    EXPECT_EQ(log[3].name, "Sounds/ChoqueBolita.mp3");
    EXPECT_EQ(log[4].kind, Kind::EffectStop);
    EXPECT_EQ(log[4].id, 0u);
}

TEST_F(SilentAudio, PauseAndResumeOfEffectsLogOnlyChanges) {
    unsigned id = audio().playEffect("Sounds/Pause.mp3", true);
    audio().pauseEffect(id);
    audio().pauseEffect(id);
    // A paused effect still counts as playing, unlike paused music, because its id stays valid and
    // can be resumed.
    EXPECT_TRUE(audio().isEffectPlaying(id));
    audio().resumeEffect(id);
    audio().resumeEffect(id);
    // The group calls log one entry each, as long as they change something.
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::EffectPlay, Kind::EffectPause, Kind::EffectResume,
                                          Kind::EffectPause, Kind::EffectResume}));
}

TEST_F(SilentAudio, VolumesAreClampedAndLoggedWithTheirValue) {
    struct Case {
        float asked;
        float kept;
    };
    // NaN is the odd case: every comparison with it is false, so a clamp built on comparisons
    // alone could let it through. It has to end up as 0.
    for (const Case& c :
         {Case{0.4f, 0.4f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{NAN, 0.0f}, Case{0.0f, 0.0f}}) {
        audio().setBackgroundMusicVolume(c.asked);
        audio().setEffectsVolume(c.asked);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio().getEffectsVolume(), c.kept) << c.asked;
        std::vector<AudioEvent> log = audio().getLog();
        // Guards the subscript below, since size() - 2 would wrap around to a huge index on a
        // shorter log.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2].kind, Kind::MusicVolume);
        EXPECT_EQ(log[log.size() - 2].volume, c.kept);
        EXPECT_EQ(log.back().kind, Kind::EffectsVolume);
        EXPECT_EQ(log.back().volume, c.kept);
    }
    // Each entry carries the volume of its own group.
    audio().setBackgroundMusicVolume(0.25f);
    audio().setEffectsVolume(0.75f);
    audio().playBackgroundMusic("Music/Menu.wav");
    audio().playEffect("Sounds/Pause.mp3");
    std::vector<AudioEvent> log = audio().getLog();
    EXPECT_EQ(log[log.size() - 2].volume, 0.25f);
    EXPECT_EQ(log.back().volume, 0.75f);
}

TEST_F(SilentAudio, AMissingSoundIsCountedAndLoggedOnceAndPlaysNothing) {
    audio().playBackgroundMusic("Music/Menu.wav", true);
    ::testing::internal::CaptureStderr();
    // Three requests for the same missing effect, one of them a preload, give a single report. The
    // missing track adds the second, so there are two list entries, two lines on stderr and two
    // log entries.
    EXPECT_EQ(audio().playEffect("Sounds/Nada.mp3"), 0u);
    EXPECT_EQ(audio().playEffect("Sounds/Nada.mp3"), 0u);
    audio().preloadEffect("Sounds/Nada.mp3");
    audio().playBackgroundMusic("Music/Nada.mp3", true);
    std::string messages = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(engine::MissingAssets::list(),
              (std::vector<std::string>{"sound:Sounds/Nada.mp3", "sound:Music/Nada.mp3"}));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 2) << messages;
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::MusicPlay, Kind::Missing, Kind::Missing}));
    // The music that was playing goes on.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(SilentAudio, UnloadingAnEffectEndsItsIds) {
    audio().preloadEffect("Sounds/ChoqueBolita.mp3");
    unsigned id = audio().playEffect("Sounds/ChoqueBolita.mp3", true);
    unsigned other = audio().playEffect("Sounds/Pause.mp3", true);
    // Unloading ends every playing copy of that sound and logs just the unload, with no stop entry
    // for the id.
    audio().unloadEffect("Sounds/ChoqueBolita.mp3");
    EXPECT_FALSE(audio().isEffectPlaying(id));
    EXPECT_TRUE(audio().isEffectPlaying(other));
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::EffectPreload, Kind::EffectPlay, Kind::EffectPlay,
                                          Kind::EffectUnload}));
}

TEST_F(SilentAudio, AHeldEffectIsUnloadedOnlyWhenItsLastHolderReleasesIt) {
    // Holders are told apart by address alone. The values of these two variables are not used.
    int level = 0;
    int nextLevel = 0;
    audio().preloadEffect("Sounds/ChoqueBolita.mp3", &level);
    audio().preloadEffect("Sounds/ChoqueBolita.mp3", &nextLevel);
    // The same holder asking twice counts once, so the total is 2 and a single release is enough
    // to let go.
    audio().preloadEffect("Sounds/ChoqueBolita.mp3", &nextLevel);
    audio().preloadEffect("Sounds/Nothing.mp3", &level);
    EXPECT_EQ(audio().getHolderCount("Sounds/ChoqueBolita.mp3"), 2u);
    EXPECT_EQ(audio().getHolderCount("Sounds/Nothing.mp3"), 0u) << "a sound not found is not held";
    audio().clearLog();

    // One holder remains, so nothing may be unloaded or logged yet.
    audio().releaseEffectsHeldBy(&level);
    EXPECT_TRUE(kinds().empty()) << "the next level still holds it";
    audio().releaseEffect("Sounds/ChoqueBolita.mp3", &nextLevel);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::EffectUnload}));
    // The hold is already gone, so releasing again must not log a second unload.
    audio().releaseEffect("Sounds/ChoqueBolita.mp3", &nextLevel);
    EXPECT_EQ(kinds().size(), 1u);
}

TEST_F(SilentAudio, InitStartsOverButNeverReusesIds) {
    unsigned before = audio().playEffect("Sounds/Pause.mp3");
    audio().setEffectsVolume(0.3f);
    audio().playBackgroundMusic("Music/Menu.wav");
    // Starting again empties the log, restores full volume and ends all sounds, but the id counter
    // runs on. An id kept from before can therefore never match a new sound.
    audio().init(AudioEngine::BackendChoice::Silent);
    EXPECT_TRUE(audio().getLog().empty());
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(audio().isEffectPlaying(before));
    EXPECT_GT(audio().playEffect("Sounds/Pause.mp3"), before);
}

TEST_F(SilentAudio, TheLogKeepsOnlyTheNewestEntries) {
    const size_t total = AudioEngine::kMaxLogEntries + 10;
    // With the effect played afterwards, 11 entries more than the limit are made, so the 11 oldest
    // must drop out. The alternating value makes each call a real change.
    for (size_t i = 0; i < total; ++i) {
        audio().setEffectsVolume(i % 2 ? 1.0f : 0.5f);
    }
    audio().playEffect("Sounds/Pause.mp3");
    std::vector<AudioEvent> log = audio().getLog();
    EXPECT_EQ(log.size(), AudioEngine::kMaxLogEntries);
    EXPECT_EQ(log.back().kind, Kind::EffectPlay);
}

TEST_F(SilentAudio, EntriesCarryTheFrameTheyHappenedIn) {
    engine::Director& director = *engine::Director::getInstance();
    audio().playEffect("Sounds/Pause.mp3");
    director.mainLoop(1.0f / 60);
    director.mainLoop(1.0f / 60);
    audio().playEffect("Sounds/Pause.mp3");
    std::vector<AudioEvent> log = audio().getLog();
    ASSERT_EQ(log.size(), 2u);
    // The director is shared and may have counted frames in earlier tests, so the distance between
    // the entries is checked before the absolute number.
    EXPECT_EQ(log[1].frame - log[0].frame, 2u);
    EXPECT_EQ(log[1].frame, director.getTotalFrames());
}

TEST(AudioEventNames, AreTheReportsWords) {
    EXPECT_STREQ(AudioEvent::kindName(Kind::MusicPlay), "music-play");
    EXPECT_STREQ(AudioEvent::kindName(Kind::EffectStop), "effect-stop");
    EXPECT_STREQ(AudioEvent::kindName(Kind::EffectsVolume), "effects-volume");
    EXPECT_STREQ(AudioEvent::kindName(Kind::Missing), "missing");
}

// A backend whose sounds end when the test says, reusing voices the way the mixer's channels are reused.
class ScriptedBackend : public engine::SilentAudioBackend {
public:
    // Takes the lowest free voice: with 0, 1 and 3 in use, it gives 2. A freed voice is thus the
    // next one handed out once it is the lowest.
    int playEffect(const std::string&, bool, std::string&) override {
        int voice = 0;
        while (playing.count(voice)) {
            ++voice;
        }
        playing.insert(voice);
        return voice;
    }
    bool isVoicePlaying(int voice) const override { return playing.count(voice) != 0; }
    void stopVoice(int voice) override {
        playing.erase(voice);
        // Records each stop that reaches the backend, so a test can tell a stop that the engine
        // swallowed from one it passed on.
        stopped.push_back(voice);
    }

    // Tests erase a voice here to let its sound end by itself, which leaves no trace in the list
    // of stops.
    std::set<int> playing;
    std::vector<int> stopped;
};

TEST_F(AudioTest, AnEffectThatEndedNoLongerAnswersToItsId) {
    auto owned = std::make_unique<ScriptedBackend>();
    // Taken before ownership moves to the engine. It stays valid until the engine is started on
    // another backend, which teardown does.
    ScriptedBackend* backend = owned.get();
    audio().initWithBackend(std::move(owned));

    unsigned first = audio().playEffect("Sounds/Pause.mp3");
    EXPECT_TRUE(audio().isEffectPlaying(first));
    // Voice 0 falls silent without the engine being told, so the engine has to ask the backend
    // before it answers for the id.
    backend->playing.erase(0);
    EXPECT_FALSE(audio().isEffectPlaying(first));

    // The next effect takes the same voice: stopping the old id must leave it sounding.
    unsigned second = audio().playEffect("Sounds/ChoqueBolita.mp3");
    audio().stopEffect(first);
    EXPECT_TRUE(backend->stopped.empty());
    EXPECT_TRUE(audio().isEffectPlaying(second));
    audio().stopEffect(second);
    // Exactly one stop got through: the one for the effect that really held voice 0.
    EXPECT_EQ(backend->stopped, std::vector<int>{0});
}

TEST_F(AudioTest, AReusedVoiceEndsTheEffectThatHeldIt) {
    auto owned = std::make_unique<ScriptedBackend>();
    ScriptedBackend* backend = owned.get();
    audio().initWithBackend(std::move(owned));

    unsigned first = audio().playEffect("Sounds/Pause.mp3");
    // The sound ends and its voice is taken again before anyone asks about the first id.
    backend->playing.erase(0);
    // Unlike in the test before, nobody asked about the first id in between. The engine must
    // notice by itself that voice 0 was given out again and end the old id.
    unsigned second = audio().playEffect("Sounds/Pause.mp3");
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_TRUE(audio().isEffectPlaying(second));
    // If the old id still led to voice 0, this would pause the second sound and add a third log
    // entry.
    audio().pauseEffect(first);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::EffectPlay, Kind::EffectPlay}));
}

// The real mixer on SDL's dummy driver: no speaker, but the same decoding and channels as on a device.
class MixerAudio : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The final 0 keeps a driver already chosen in the environment. This has to come before
        // init, where SDL opens the audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::testing::internal::CaptureStderr();
        AudioEngine::BackendChoice choice = audio().init(AudioEngine::BackendChoice::Auto);
        std::string messages = ::testing::internal::GetCapturedStderr();
        // On a machine where the mixer can't start, init falls back and says so. Skipping here
        // also skips the test body, and the captured messages give the cause.
        if (choice != AudioEngine::BackendChoice::Auto) {
            GTEST_SKIP() << "no SDL audio driver here: " << messages;
        }
    }
};

TEST_F(MixerAudio, PlaysMusicAndEffectsThroughTheMixer) {
    EXPECT_FALSE(audio().isSilent());
    EXPECT_STREQ(audio().getBackendName(), "sdl_mixer");

    audio().setBackgroundMusicVolume(0.5f);
    audio().playBackgroundMusic("Music/Menu.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // A new track after a pause plays, rather than inheriting the pause.
    audio().pauseBackgroundMusic();
    audio().playBackgroundMusic("Music/InGame.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic(true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    unsigned looped = audio().playEffect("Sounds/ChoqueBolita.mp3", true);
    // Not looped, but the file lasts ten seconds, so it is still sounding at the checks below.
    unsigned once = audio().playEffect("Sounds/Pause.mp3");
    ASSERT_NE(looped, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(looped));
    EXPECT_TRUE(audio().isEffectPlaying(once));
    audio().pauseEffect(looped);
    // The same rule as on the silent backend: paused effects keep their id alive.
    EXPECT_TRUE(audio().isEffectPlaying(looped));
    audio().stopEffect(looped);
    EXPECT_FALSE(audio().isEffectPlaying(looped));
    EXPECT_TRUE(audio().isEffectPlaying(once));
    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectPlaying(once));
}

TEST_F(MixerAudio, MoreEffectsThanChannelsStillPlay) {
    std::set<unsigned> ids;
    // Looping keeps any of them from ending and freeing a channel. The mixer has to add channels
    // for the last eight, and the second loop shows that no earlier effect was pushed out.
    for (int i = 0; i < engine::MixerAudioBackend::kInitialVoices + 8; ++i) {
        unsigned id = audio().playEffect("Sounds/Pause.mp3", true);
        ASSERT_NE(id, 0u) << "effect " << i;
        ids.insert(id);
    }
    for (unsigned id : ids) {
        EXPECT_TRUE(audio().isEffectPlaying(id));
    }
}

TEST_F(MixerAudio, AnUndecodableSoundIsReportedOnceButIsNoMissingAsset) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio().playEffect("Sounds/Broken.mp3"), 0u);
    EXPECT_EQ(audio().playEffect("Sounds/Broken.mp3"), 0u);
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find("Sounds/Broken.mp3"), std::string::npos);
    EXPECT_EQ(engine::MissingAssets::count(), 0u);
    // The log uses the same kind as for a file that isn't found, but the list of missing assets
    // stays empty because the file is there.
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::Missing});
}

// Preloads decode in the background: a preloaded effect plays at once whether or not its decode is done, one
// unloaded while it decodes is gone, and a file that does not decode is reported when it is played.
TEST_F(MixerAudio, PreloadedEffectsDecodeInTheBackgroundAndPlay) {
    for (const char* name : {"Sounds/Pause.mp3", "Sounds/ChoqueBolita.mp3", "Sounds/Broken.mp3"}) {
        audio().preloadEffect(name);
    }
    // Asked for right after the preload, so the decode may still be running. The play has to work
    // either way.
    unsigned pause = audio().playEffect("Sounds/Pause.mp3");
    ASSERT_NE(pause, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(pause));
    audio().unloadEffect("Sounds/ChoqueBolita.mp3");
    unsigned again = audio().playEffect("Sounds/ChoqueBolita.mp3");
    EXPECT_NE(again, 0u) << "decoded anew when played after an unload";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio().playEffect("Sounds/Broken.mp3"), 0u);
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Sounds/Broken.mp3"), std::string::npos);
    EXPECT_EQ(engine::MissingAssets::count(), 0u);
}

} // namespace
