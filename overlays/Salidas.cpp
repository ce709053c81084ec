/*
 * Turns a way out of a screen into a scene and puts it on. The name lists are built from
 * LevelChoice::current at the moment of the call, so the choice must be set beforehand. abrir
 * walks a list until one name yields a scene, and ir hands a scene to the Director. Keeping the
 * two apart lets a caller learn that nothing opened while the running scene is still in place.
 */
#include "overlays/Salidas.h"

#include "data/LevelChoice.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/transitions/TransitionFade.h"

#include <cstdio>

using namespace engine;

namespace {

// Galaxy 2, level 5, difficulty 1 turn "level" into "level:2:5:1".
std::string conNivel(const char* name) {
    return std::string(name) + ":" + std::to_string(LevelChoice::current.galaxy) + ":" +
           std::to_string(LevelChoice::current.level) + ":" + std::to_string(LevelChoice::current.difficulty);
}

} // namespace

std::string Salidas::nombreMenu() {
    return kMenu;
}

std::string Salidas::nombreGalaxias() {
    return std::string(kGalaxias) + ":" + std::to_string(LevelChoice::current.galaxy);
}

std::string Salidas::nombreNiveles() {
    return conNivel(kNiveles);
}

std::string Salidas::nombreNivel() {
    return conNivel(kNivel);
}

std::string Salidas::nombreCreditos() {
    return kCreditos;
}

std::string Salidas::nombreEditor() {
    return kEditor;
}

std::vector<std::string> Salidas::haciaMenu() {
    return {nombreMenu()};
}

std::vector<std::string> Salidas::haciaGalaxias() {
    return {nombreGalaxias(), nombreMenu()};
}

std::vector<std::string> Salidas::haciaNiveles() {
    return {nombreNiveles(), nombreGalaxias(), nombreMenu()};
}

std::vector<std::string> Salidas::haciaNivel() {
    // With that same choice: level:2:5:1, levels:2:5:1, galaxies:2, menu.
    return {nombreNivel(), nombreNiveles(), nombreGalaxias(), nombreMenu()};
}

std::vector<std::string> Salidas::haciaCreditos() {
    return {nombreCreditos(), nombreMenu()};
}

std::vector<std::string> Salidas::haciaEditor() {
    return {nombreEditor(), nombreMenu()};
}

RefPtr<Scene> Salidas::abrir(const std::vector<std::string>& nombres, std::string* abierta) {
    for (size_t i = 0; i < nombres.size(); ++i) {
        // The first scene built ends the search, so later names are not tried.
        if (RefPtr<Scene> scene = SceneRegistry::create(nombres[i])) {
            if (abierta) {
                *abierta = nombres[i];
            }
            return scene;
        }
        // The last name has no successor to report, hence the separate message.
        if (i + 1 < nombres.size()) {
            std::fprintf(stderr, "orvanta: '%s' cannot be opened; opening '%s'\n", nombres[i].c_str(),
                         nombres[i + 1].c_str());
        } else {
            std::fprintf(stderr, "orvanta: '%s' cannot be opened; no screen to go to\n", nombres[i].c_str());
        }
    }
    // Also reached with an empty list; clearing keeps the caller from reading a stale name.
    if (abierta) {
        abierta->clear();
    }
    return nullptr;
}

bool Salidas::ir(const RefPtr<Scene>& scene, float segundos, const Color3B& color) {
    if (!scene) {
        return false;
    }
    Director* director = Director::getInstance();
    // A negative time also switches at once, without a transition.
    if (segundos > 0.0f) {
        director->replaceScene(TransitionFade::create(segundos, scene, color));
    } else {
        director->replaceScene(scene);
    }
    return true;
}
