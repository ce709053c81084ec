/*
 * Answers the messages a game posts to its host. handle() counts each message and picks a helper
 * by its name: signIn keeps a name in the profile file, postScore goes through m_scores, and share
 * copies text before posting a completion back on m_channel. The channel is held by reference, so
 * it must outlive this object. completePurchase is separate from handle() and only posts to the
 * channel.
 */
#include "hosts/core/LocalServices.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "host/HostSettings.h"
#include "host/StoreCompletion.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxPlayerNameLength = 64;

// A missing key reads as an empty string, so callers cannot tell it from a key sent with no text.
std::string parameter(const host::HostChannel::Parameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    return it == parameters.end() ? std::string() : it->second;
}

} // namespace

LocalServices::LocalServices(std::string dataDirectory, host::HostChannel& channel, Clipboard clipboard,
                             bool verbose)
    : m_dataDirectory(std::move(dataDirectory)), m_channel(channel), m_clipboard(std::move(clipboard)),
      m_scores(m_dataDirectory), m_verbose(verbose) {}

// Control bytes become '?', so a tab between a and b prints as a?b and outside text cannot break
// up a line. The bytes are read as unsigned because, as signed chars, those from 0x80 up would
// compare below 0x20 and UTF-8 letters would be lost.
std::string LocalServices::readable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    return out;
}

void LocalServices::handle(const std::string& name, const host::HostChannel::Parameters& parameters) {
    // Counted before the name is matched, so ignored and unknown messages are in the report too.
    ++m_handled[name];
    if (name == "signIn") {
        signIn();
    } else if (name == "postScore") {
        postScore(parameters);
    } else if (name == "showScores") {
        std::fputs(m_scores.format().c_str(), stdout);
    } else if (name == "postTweet") {
        std::string text = parameter(parameters, "text");
        if (text.empty()) {
            std::fprintf(stderr, "orvanta: postTweet without a text ignored\n");
            return;
        }
        share(text, "completePostTwitter");
    } else if (name == "openFacebook") {
        share(engine::Device::getLanguage() == engine::Device::kSpanish ? kShareTextSpanish
                                                                        : kShareTextEnglish,
              "completePostFacebook");
    } else if (name == "LoadInterstitial" && m_verbose) {
        std::printf("no advert on the desktop (%s)\n", readable(parameter(parameters, "location")).c_str());
    } else if (name != "LoadInterstitial") {
        // A quiet run brings LoadInterstitial this far as well; the test keeps it from being
        // called unknown.
        std::fprintf(stderr, "orvanta: unknown host message '%s' ignored\n", readable(name).c_str());
    }
}

void LocalServices::signIn() {
    fs::path path = fs::path(m_dataDirectory) / kProfileFileName;
    std::string name;
    // The stream lives only inside this if, so the file is closed before it may be rewritten
    // below.
    if (std::ifstream in(path); in) {
        std::getline(in, name);
    }
    if (name.empty()) {
        const char* user = std::getenv("USER");
        name = user && *user ? user : kDefaultPlayerName;
        name = readable(name.substr(0, kMaxPlayerNameLength));
        std::error_code ec;
        fs::create_directories(m_dataDirectory, ec);
        std::string error;
        if (!engine::AtomicFile::write(path.string(), name + "\n", &error)) {
            std::fprintf(stderr, "orvanta: the local profile is not kept: %s\n", error.c_str());
        }
    }
    // Trimmed and filtered again because the name may come from the file, which can hold anything.
    m_playerName = readable(name.substr(0, kMaxPlayerNameLength));
    if (m_verbose) {
        std::printf("signed in as %s (local profile)\n", m_playerName.c_str());
    }
}

void LocalServices::postScore(const host::HostChannel::Parameters& parameters) {
    std::string id = parameter(parameters, "id");
    std::string score = parameter(parameters, "score");
    std::string error;
    if (!m_scores.post(id, score, &error)) {
        std::fprintf(stderr, "orvanta: postScore to '%s' not kept: %s\n", readable(id).c_str(),
                     readable(error).c_str());
        return;
    }
    if (m_verbose) {
        // at() finds an entry because a successful post leaves one under this id. The best may be
        // higher than the score posted: 50 after an 80 prints best 80.
        std::printf("score %s posted to %s (best %lld)\n", score.c_str(), id.c_str(),
                    static_cast<long long>(m_scores.entries().at(id)));
    }
}

void LocalServices::share(const std::string& text, const char* completion) {
    // The completion grants the social reward, so it is only sent when the text really was copied.
    if (text.size() > kMaxShareLength || !m_clipboard || !m_clipboard(text)) {
        std::fprintf(stderr, "orvanta: could not copy the share text to the clipboard; nothing shared\n");
        return;
    }
    std::printf("share text copied to the clipboard: %s\n", readable(text).c_str());
    m_channel.post(completion);
}

void LocalServices::completePurchase(const std::string& product) {
    // A dot anywhere marks a full identifier; without one, "coinstier1" becomes the application
    // identifier, a dot and "coinstier1".
    std::string identifier = product.find('.') == std::string::npos
                                 ? host::HostSettings::applicationId() + "." + product
                                 : product;
    engine::ValueMap details{{host::StoreCompletion::kProductKey, engine::Value(identifier)}};
    m_channel.post(
        host::HostChannel::kCompleteTransaction,
        engine::Value(engine::ValueMap{{host::StoreCompletion::kPurchaseKey, engine::Value(details)}}));
}
