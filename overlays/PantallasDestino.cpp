#include "overlays/PantallasDestino.h"

#include "engine/base/SceneRegistry.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"

using namespace engine;

namespace {

std::string nombreNivel(int g, int l, int d) {
    return "level:" + std::to_string(g) + ":" + std::to_string(l) + ":" + std::to_string(d);
}

std::string nivelActualNombre() {
    return nombreNivel(GameplayLayer::_galaxy, GameplayLayer::_level, GameplayLayer::_difficulty);
}

} // namespace

std::string PantallasDestino::nombreSeleccionNiveles() {
    if (SceneRegistry::contains(kSeleccionNiveles)) {
        return kSeleccionNiveles;
    }
    if (SceneRegistry::contains(kSeleccionGalaxias)) {
        return kSeleccionGalaxias;
    }
    if (SceneRegistry::contains(kMenu)) {
        return kMenu;
    }
    return nivelActualNombre();
}

std::string PantallasDestino::nombreSeleccionGalaxias() {
    if (SceneRegistry::contains(kSeleccionGalaxias)) {
        return kSeleccionGalaxias;
    }
    if (SceneRegistry::contains(kMenu)) {
        return kMenu;
    }
    // Never another galaxy's level: only the galaxy selection opens a galaxy, and playing one it has not
    // opened would write records and unlocks the selection does not expect.
    return nivelActualNombre();
}

std::string PantallasDestino::nombreCreditos() {
    if (SceneRegistry::contains(kCreditos)) {
        return kCreditos;
    }
    return nombreSeleccionGalaxias();
}

RefPtr<Scene> PantallasDestino::seleccionNiveles() {
    return abrir(nombreSeleccionNiveles());
}

RefPtr<Scene> PantallasDestino::seleccionGalaxias() {
    return abrir(nombreSeleccionGalaxias());
}

RefPtr<Scene> PantallasDestino::creditos() {
    return abrir(nombreCreditos());
}

RefPtr<Scene> PantallasDestino::nivelActual() {
    return GameplayScene::scene();
}

RefPtr<Scene> PantallasDestino::abrir(const std::string& name) {
    // The level door sets GameplayLayer's statics from its arguments, as the level selection would.
    return SceneRegistry::create(name);
}
