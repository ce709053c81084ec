/*
 * Tries the candidates in order and, when none of them builds, reopens the current level from the
 * GameplayLayer statics.
 */
#include "overlays/EscenaSeleccionNiveles.h"

#include "engine/base/SceneRegistry.h"
#include "gameplay/GameplayLayer.h"

using engine::RefPtr;
using engine::Scene;
using engine::SceneRegistry;

const std::vector<std::string> EscenaSeleccionNiveles::preferidas = {"levels", "menu"};

RefPtr<Scene> EscenaSeleccionNiveles::crear(const std::vector<std::string>& candidatos,
                                            std::string* abierta) {
    // Writes the name only once its scene exists, so a failed candidate leaves no trace in
    // abierta.
    auto abrir = [abierta](const std::string& name) {
        RefPtr<Scene> scene = SceneRegistry::create(name);
        if (scene && abierta) {
            *abierta = name;
        }
        return scene;
    };
    for (const std::string& name : candidatos) {
        if (!SceneRegistry::contains(name)) {
            continue;
        }
        // A registered screen that fails to build is passed over for the next one.
        if (RefPtr<Scene> scene = abrir(name)) {
            return scene;
        }
    }
    // Playing the same level again is the one screen the game always has.
    std::string nivel = prefijoNivel + std::to_string(GameplayLayer::_galaxy) + ":" +
                        std::to_string(GameplayLayer::_level) + ":" +
                        std::to_string(GameplayLayer::_difficulty);
    // Galaxy 0, level 4 and difficulty 1 give "level:0:4:1".
    if (RefPtr<Scene> scene = abrir(nivel)) {
        return scene;
    }
    if (abierta) {
        abierta->clear();
    }
    return nullptr;
}
