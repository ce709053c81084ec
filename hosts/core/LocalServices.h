// A host's local answers to the game's host messages: a local profile, local leaderboards, sharing
// through the clipboard and no adverts. Nothing leaves the machine.
#pragma once

#include "host/HostChannel.h"
#include "hosts/core/ScoreTable.h"

#include <functional>
#include <string>

class LocalServices {
public:
    // Copies text to the clipboard; false when there is none to copy to.
    using Clipboard = std::function<bool(const std::string& text)>;

    static constexpr const char* kProfileFileName = "profile.txt";
    static constexpr const char* kDefaultPlayerName = "player";
    // What "openFacebook" shares, having no text of its own.
    static constexpr const char* kShareTextEnglish = "Try now this amazing physics-puzzle game! #OrvantaGame";
    static constexpr const char* kShareTextSpanish =
        "Revive el origen del universo con Orvanta! JUEGA GRATIS #OrvantaGame";
    // Longest text a share copies to the clipboard.
    static constexpr size_t kMaxShareLength = 1024;

    // `dataDirectory` holds the profile and the score table; answers go back through `channel`. With
    // `verbose`, what is done without the player asking (the sign-in, a score kept, an advert skipped) is a
    // line on standard output; what the player asks for (the scores, a share) always is.
    LocalServices(std::string dataDirectory, host::HostChannel& channel, Clipboard clipboard,
                  bool verbose = false);

    // The channel's sink: handles one message from the game.
    void handle(const std::string& name, const host::HostChannel::Parameters& parameters);

    // A store completion as the real store would send it, for scripts and tests: `product` is a full
    // identifier, or a pack name ("coinstier1") to which the application identifier is prefixed.
    void completePurchase(const std::string& product);

    const std::string& getPlayerName() const { return m_playerName; }
    const ScoreTable& getScores() const { return m_scores; }
    // Messages handled so far, by name, for the report.
    const std::map<std::string, int>& getHandledCounts() const { return m_handled; }

private:
    void signIn();
    void postScore(const host::HostChannel::Parameters& parameters);
    void share(const std::string& text, const char* completion);
    static std::string readable(const std::string& text);

    std::string m_dataDirectory;
    host::HostChannel& m_channel;
    Clipboard m_clipboard;
    ScoreTable m_scores;
    std::string m_playerName;
    std::map<std::string, int> m_handled;
    bool m_verbose = false;
};
