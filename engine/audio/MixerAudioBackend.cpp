/*
 * Plays music and effects through SDL_mixer and keeps decoded files in maps keyed by path, so a
 * repeated play reuses them. A preloaded effect moves through three stages: loadEffect puts a
 * Decode in m_queue and m_decoding, the worker in decodeLoop fills it, and collect hands the chunk
 * over to m_chunks. The queue, the pending decodes and m_stopping are guarded by m_mutex; the
 * chunk and music maps are used without it, and the worker never touches them. close joins the
 * worker before it frees sounds and shuts the mixer down.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/base/Threading.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Mix_PlayMusic and Mix_PlayChannel count loops differently: music plays `n` times, a channel repeats `n`
// more times; -1 is forever for both.
constexpr int kMusicOnce = 1;
constexpr int kEffectOnce = 0;
constexpr int kForever = -1;
} // namespace

// close returns early when the device was never opened, so the second call covers a worker started
// without one: a joinable std::thread must not be destroyed. After a full close it finds nothing
// left to do.
MixerAudioBackend::~MixerAudioBackend() {
    close();
    stopDecoding();
}

// A failure to open the device undoes the earlier steps and leaves m_open false, so close has
// nothing to shut down.
bool MixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    // MP3 support is loaded on demand by the mixer; a missing decoder shows up as a load error later.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer returns how many channels it really has; isVoicePlaying and the growth in
    // playEffect rely on that count.
    m_voices = Mix_AllocateChannels(kInitialVoices);
    m_open = true;
    return true;
}

void MixerAudioBackend::close() {
    if (!m_open) {
        return;
    }
    // The worker may be inside Mix_LoadWAV, which needs the open device for its output format, so
    // it has to end before Mix_CloseAudio.
    stopDecoding();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : m_chunks) {
        Mix_FreeChunk(chunk);
    }
    m_chunks.clear();
    for (auto& [path, music] : m_music) {
        Mix_FreeMusic(music);
    }
    m_music.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

// Clamps first, then scales to the mixer's 0 to 128: 0.5 gives 64, and 1.7 gives 128.
int MixerAudioBackend::toMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The map keeps ownership of the returned track. A failed load is not stored, so the next request
// tries the file again.
Mix_Music* MixerAudioBackend::music(const std::string& path, std::string& error) {
    auto found = m_music.find(path);
    if (found != m_music.end()) {
        return found->second;
    }
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        error = std::string("cannot decode: ") + Mix_GetError();
        return nullptr;
    }
    m_music[path] = loaded;
    return loaded;
}

void MixerAudioBackend::decodeLoop() {
    for (;;) {
        std::shared_ptr<Decode> decode;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested before sleeping, so a wake sent before the worker got here
            // is not lost.
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) {
                // SDL keeps per-thread data such as the error text; a thread SDL did not create
                // has to release it itself.
                SDL_TLSCleanup();
                return;
            }
            decode = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Decoding fills a local copy with the mutex free, so the main thread can queue more
        // sounds meanwhile. The results are then published together with `done` under the lock.
        Decode result;
        result.path = decode->path;
        MixerAudioBackend::decode(result);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            decode->chunk = result.chunk;
            decode->error = std::move(result.error);
            decode->done = true;
        }
        m_done.notify_all();
    }
}

// SDL's error text belongs to the thread that failed, so it is copied here for the main thread to
// report.
void MixerAudioBackend::decode(Decode& decode) {
    decode.chunk = Mix_LoadWAV(decode.path.c_str());
    decode.error = decode.chunk ? std::string() : std::string("cannot decode: ") + Mix_GetError();
}

// Waits for the file being decoded and abandons those still queued. Once the worker is joined, the
// pending decodes can be read without the lock; chunks nobody collected are freed here. m_stopping
// is cleared so that a later preload can start a new worker.
void MixerAudioBackend::stopDecoding() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_decoder.joinable()) {
        m_decoder.join();
    }
    for (auto& [path, decode] : m_decoding) {
        if (decode->chunk) {
            Mix_FreeChunk(decode->chunk);
        }
    }
    m_decoding.clear();
    m_queue.clear();
    m_stopping = false;
}

// True means a preload existed, even one that failed; `error` is then set and m_chunks gains
// nothing.
bool MixerAudioBackend::collect(const std::string& path, std::string& error) {
    std::unique_lock<std::mutex> lock(m_mutex);
    auto found = m_decoding.find(path);
    if (found == m_decoding.end()) {
        return false;
    }
    std::shared_ptr<Decode> decode = found->second;
    m_done.wait(lock, [&decode] { return decode->done; });
    m_decoding.erase(found);
    if (decode->chunk) {
        m_chunks[path] = decode->chunk;
    } else {
        error = decode->error;
    }
    return true;
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path, std::string& error) {
    auto found = m_chunks.find(path);
    if (found != m_chunks.end()) {
        return found->second;
    }
    // A failed preload is reported without decoding the file a second time. Its entry is gone by
    // then, so the next play tries afresh.
    if (collect(path, error)) {
        found = m_chunks.find(path);
        return found != m_chunks.end() ? found->second : nullptr;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        error = std::string("cannot decode: ") + Mix_GetError();
        return nullptr;
    }
    m_chunks[path] = loaded;
    return loaded;
}

bool MixerAudioBackend::loadMusic(const std::string& path, std::string& error) {
    return music(path, error) != nullptr;
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop, std::string& error) {
    Mix_Music* track = music(path, error);
    if (!track) {
        return false;
    }
    if (Mix_PlayMusic(track, loop ? kForever : kMusicOnce) != 0) {
        error = std::string("cannot play: ") + Mix_GetError();
        return false;
    }
    // A pause from before carries over to the new track otherwise.
    Mix_ResumeMusic();
    m_currentMusic = path;
    return true;
}

// m_currentMusic survives a plain stop, so a later stop with `releaseData` can still free that
// track.
void MixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && !m_currentMusic.empty()) {
        auto found = m_music.find(m_currentMusic);
        if (found != m_music.end()) {
            Mix_FreeMusic(found->second);
            m_music.erase(found);
        }
        m_currentMusic.clear();
    }
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::rewindMusic() {
    Mix_RewindMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    // The mixer counts paused music as playing, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixerVolume(volume));
}

bool MixerAudioBackend::loadEffect(const std::string& path, std::string&) {
    if (m_chunks.count(path) != 0) {
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_decoding.count(path) != 0) {
            return true;
        }
        auto decode = std::make_shared<Decode>();
        decode->path = path;
        m_decoding[path] = decode;
        if (!Threading::kAvailable) {
            // No thread to decode on: done now, collected as a finished preload.
            MixerAudioBackend::decode(*decode);
            decode->done = true;
            return true;
        }
        m_queue.push_back(std::move(decode));
    }
    // The worker starts with the first preload and serves the later ones until stopDecoding joins
    // it.
    if (!m_decoder.joinable()) {
        m_decoder = std::thread([this] { decodeLoop(); });
    }
    m_wake.notify_one();
    return true;
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    std::string error;
    // A pending preload is finished first, so its chunk is in m_chunks to be freed below.
    collect(path, error);
    auto found = m_chunks.find(path);
    if (found == m_chunks.end()) {
        return;
    }
    // The mixer halts every channel still playing the chunk before freeing it.
    Mix_FreeChunk(found->second);
    m_chunks.erase(found);
}

int MixerAudioBackend::playEffect(const std::string& path, bool loop, std::string& error) {
    Mix_Chunk* sound = chunk(path, error);
    if (!sound) {
        return -1;
    }
    int voice = Mix_PlayChannel(-1, sound, loop ? kForever : kEffectOnce);
    // Channels double only when none is free: 32, 64, 128, then 256, after which the effect is
    // dropped.
    if (voice < 0 && m_voices < kMaxVoices) {
        m_voices = Mix_AllocateChannels(std::min(m_voices * 2, kMaxVoices));
        voice = Mix_PlayChannel(-1, sound, loop ? kForever : kEffectOnce);
    }
    if (voice < 0) {
        error = std::string("cannot play: ") + Mix_GetError();
        return -1;
    }
    Mix_Volume(voice, m_effectsVolume);
    return voice;
}

bool MixerAudioBackend::isVoicePlaying(int voice) const {
    // The lower bound matters: Mix_Playing(-1) would count all channels instead of testing one.
    return voice >= 0 && voice < m_voices && Mix_Playing(voice) != 0;
}

void MixerAudioBackend::stopVoice(int voice) {
    Mix_HaltChannel(voice);
}

void MixerAudioBackend::pauseVoice(int voice) {
    Mix_Pause(voice);
}

void MixerAudioBackend::resumeVoice(int voice) {
    Mix_Resume(voice);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    // Kept for voices started later, since playEffect sets the volume on each channel it gets; -1
    // below reaches the existing ones.
    m_effectsVolume = toMixerVolume(volume);
    Mix_Volume(-1, m_effectsVolume);
}

} // namespace engine
