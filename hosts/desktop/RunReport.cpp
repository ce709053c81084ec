/*
 * Gathers the state of a run into one value map: the running scene, what is collected from it, the
 * missing-asset list, the audio log and the facts handed in by the caller. The engine's singletons
 * are read at the moment of the call, so the result is a snapshot. Screens are named from run-time
 * type information, so renaming a class changes the report.
 */
#include "hosts/desktop/RunReport.h"

#include "engine/2d/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "host/ReportSource.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string RunReport::className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string RunReport::screenClassName(const engine::Node* scene) {
    if (!scene) {
        return {};
    }
    // The type match is exact: a plain engine::Scene is named after its first child, while a class
    // derived from it, or an empty plain scene, goes by its own name.
    if (typeid(*scene) == typeid(engine::Scene) && !scene->getChildren().empty()) {
        return className(*scene->getChildren().front());
    }
    return className(*scene);
}

engine::ValueMap RunReport::build(const Facts& facts) {
    using engine::Value;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();

    engine::ValueMap report;
    report["scene"] = Value(screenClassName(scene));
    engine::ValueMap play = host::ReportSource::collect(scene);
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
        // Both name and id are left out when empty or 0, so a reader must treat these keys as
        // optional.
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
    // This is the director's own count; "frames" above is the caller's, and the two need not
    // agree.
    report["framesStepped"] = Value(static_cast<long long>(director->getTotalFrames()));
    report["ended"] = Value(facts.ended);
    report["analytics"] = Value(engine::ValueMap{{"sessionsStarted", Value(facts.analyticsSessionsStarted)},
                                                 {"sessionsEnded", Value(facts.analyticsSessionsEnded)}});
    report["renderer"] = Value(facts.renderer);
    report["headless"] = Value(facts.headless);
    report["size"] = Value(engine::ValueVector{Value(facts.width), Value(facts.height)});
    return report;
}
