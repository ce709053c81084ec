/*
 * Gathers the state of a run into one nested value map. build() takes what only the caller knows
 * from Facts and reads the rest from the engine's shared objects (director, settings store, clock,
 * missing-asset list, audio log), so it must be called while the scene to be described is still
 * running. Class names come from run-time type information, which lets a screen be named without
 * knowing anything about the report.
 */
#include "hosts/core/RunReport.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/input/Touchables.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/transitions/TransitionScene.h"
#include "host/ReportSource.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

// typeid on a reference gives the class of the object itself, not Node. The demangler allocates
// its result with malloc, hence std::free as the deleter; if it fails, the raw type name is
// returned, so the result is still usable as a name.
std::string RunReport::className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

// The types are compared for equality, so a subclass of Scene keeps its own name and only a plain
// engine::Scene is looked into. WidgetDemoScene::scene() puts its layer in such a scene and is
// reported as "WidgetDemoScene"; a plain scene with no children is reported as "engine::Scene".
std::string RunReport::screenClassName(const engine::Node* scene) {
    if (!scene) {
        return {};
    }
    if (typeid(*scene) == typeid(engine::Scene) && !scene->getChildren().empty()) {
        return className(*scene->getChildren().front());
    }
    return className(*scene);
}

engine::ValueVector RunReport::touchables() {
    using engine::Value;
    engine::ValueVector list;
    for (const engine::TouchableState& state : engine::Touchables::ofRunningScreen()) {
        const engine::Rect& r = state.window;
        engine::ValueMap item{{"name", Value(state.name)},
                              {"rect", Value(engine::ValueVector{Value(static_cast<double>(r.origin.x)),
                                                                 Value(static_cast<double>(r.origin.y)),
                                                                 Value(static_cast<double>(r.size.width)),
                                                                 Value(static_cast<double>(r.size.height))})},
                              {"visible", Value(state.visible)},
                              {"opacity", Value(static_cast<int>(state.opacity))},
                              {"enabled", Value(state.enabled)},
                              {"blocked", Value(state.blocked())}};
        // The reason is present only for a blocked item, so readers must test "blocked" before
        // they look for it.
        if (state.blocked()) {
            item["blockedBy"] = Value(state.blockedBy);
        }
        list.emplace_back(std::move(item));
    }
    return list;
}

engine::ValueMap RunReport::settings() {
    using engine::Value;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // A key not stored yet is null: the screens decide what its absence means.
    auto integer = [store](const char* key) {
        return store->hasKey(key) ? Value(store->getIntegerForKey(key)) : Value();
    };
    auto real = [store](const char* key) {
        return store->hasKey(key) ? Value(static_cast<double>(store->getFloatForKey(key))) : Value();
    };
    return engine::ValueMap{
        {"coins", integer(SettingsKeys::kCoins)},
        {"supernovas", integer(SettingsKeys::kSupernovas)},
        {"galaxiesUnlocked", integer(SettingsKeys::kGalaxiasDesbloqueadas)},
        {"musicVolume", real(SettingsKeys::kMusicVolume)},
        {"effectsVolume", real(SettingsKeys::kSoundVolume)},
        // The switch as play reads it: on unless stored off.
        {"fastSettling", Value(store->getBoolForKey(SettingsKeys::kAsentamientoRapido, true))}};
}

engine::ValueMap RunReport::build(const Facts& facts) {
    using engine::Value;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();

    engine::ValueMap report;
    // With no running scene the cast gives null as well, so "scene" becomes an empty string and
    // "transition" null.
    auto* transition = dynamic_cast<engine::TransitionScene*>(scene);
    report["scene"] = Value(screenClassName(transition ? transition->getInScene() : scene));
    // The scene class while it changes: "engine::TransitionFade", or null when no transition runs.
    report["transition"] = transition ? Value(className(*transition)) : Value();
    report["touchables"] = Value(touchables());
    report["settings"] = Value(settings());
    // The game clock, in seconds since 1970.
    report["clock"] = Value(engine::Clock::current().seconds());
    engine::ValueMap play = host::ReportSource::collect(scene);
    // "play" is left out altogether when the scene has nothing to say, unlike "missingAssets" and
    // "audio", which are there even as empty lists.
    if (!play.empty()) {
        report["play"] = Value(std::move(play));
    }

    engine::ValueVector missing;
    for (const auto& entry : engine::MissingAssets::list()) {
        missing.emplace_back(entry);
    }
    report["missingAssets"] = Value(std::move(missing));

    engine::ValueVector audio;
    for (const auto& event : engine::AudioEngine::getInstance()->getLog()) {
        engine::ValueMap item{{"kind", Value(engine::AudioEvent::kindName(event.kind))},
                              {"frame", Value(static_cast<long long>(event.frame))}};
        // An event without a name, or with id 0, leaves that key out instead of writing an empty
        // value.
        if (!event.name.empty()) {
            item["name"] = Value(event.name);
        }
        if (event.id != 0) {
            item["id"] = Value(static_cast<long long>(event.id));
        }
        audio.emplace_back(std::move(item));
    }
    report["audio"] = Value(std::move(audio));

    report["frames"] = Value(static_cast<long long>(facts.frames));
    // This count is the director's own, while "frames" and "framesDrawn" are passed in by the
    // caller, so the three need not agree.
    report["framesStepped"] = Value(static_cast<long long>(director->getTotalFrames()));
    report["framesDrawn"] = Value(static_cast<long long>(facts.framesDrawn));
    report["ended"] = Value(facts.ended);
    report["analytics"] = Value(engine::ValueMap{{"sessionsStarted", Value(facts.analyticsSessionsStarted)},
                                                 {"sessionsEnded", Value(facts.analyticsSessionsEnded)}});
    report["renderer"] = Value(facts.renderer);
    report["headless"] = Value(facts.headless);
    report["size"] = Value(engine::ValueVector{Value(facts.width), Value(facts.height)});
    return report;
}
