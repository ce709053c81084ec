#include "gameplay/AsentamientoRapido.h"

#include "data/SettingsKeys.h"
#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/ScaleHelper.h"

#include <algorithm>
#include <box2d/box2d.h>

using namespace engine;

const std::string AsentamientoRapido::imagenPrisa = "HUD_Game_Prisa.png";

namespace {

// Eases both ways: slow to leave real time, slow to settle at full hurry, and the same on the way back.
float suavizar(float p) {
    return p * p * (3.0f - 2.0f * p);
}

// Where the mark sits: the top left corner of what the screen shows, across from the score and clear of the
// HUD's buttons at the bottom.
constexpr float kMargenMarca = 56.0f;

} // namespace

RefPtr<AsentamientoRapido> AsentamientoRapido::create(GameplayLayer* layer) {
    RefPtr<AsentamientoRapido> node(new AsentamientoRapido(layer));
    if (!node->init()) {
        return nullptr;
    }
    return node;
}

bool AsentamientoRapido::init() {
    if (!Node::init()) {
        return false;
    }
    // A missing picture leaves the hurry without its mark; play is the same.
    marca = Sprite::createNamed(imagenPrisa);
    if (marca) {
        marca->setPosition(Kestrova::ScaleHelper::visibleOutterboxLeftTop() +
                           Vec2(kMargenMarca, -kMargenMarca));
        marca->setOpacity(0);
        addChild(marca);
    }
    return true;
}

bool AsentamientoRapido::activado() {
    // Asked every step of play: the key is built once, not on the heap each frame.
    static const std::string clave = SettingsKeys::kAsentamientoRapido;
    return UserDefault::getInstance()->getBoolForKey(clave, true);
}

void AsentamientoRapido::reiniciar() {
    calma = 0.0f;
    sigue = false;
    aparicion = 0.0f;
    progreso = 0.0f;
    ritmo = 1.0f;
    if (marca) {
        marca->setOpacity(0);
    }
}

bool AsentamientoRapido::todoLento() const {
    for (const b2Body* body = layer->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody && body->IsEnabled() &&
            body->GetLinearVelocity().Length() >= velocidadCalma) {
            return false;
        }
    }
    return true;
}

bool AsentamientoRapido::quierePrisa(float dt, bool enJuego) {
    const int estado = layer->getTirito()->getEstado();
    aparicion = estado == Tirito::estadoApareciendo ? aparicion + dt : 0.0f;
    calma = todoLento() ? calma + dt : 0.0f;
    const bool regreso = estado == Tirito::estadoDesaparecido || estado == Tirito::estadoApareciendo;
    // The returning ball eases out of the hurry in time to be ready in real time.
    const bool casiListo = estado == Tirito::estadoApareciendo &&
                           aparicion >= Tirito::retardoEstadoInicial - duracionRampa - margenListo;
    if (!enJuego || !activado()) {
        sigue = false;
        return false;
    }
    // The level is won: nothing is left to see until its end.
    if (layer->getJuegoTerminado()) {
        return estado == Tirito::estadoVolando || (regreso && !casiListo);
    }
    const bool enCalma = calma >= esperaCalma;
    if (estado == Tirito::estadoVolando) {
        sigue = enCalma;
        return sigue;
    }
    if (regreso && sigue) {
        // A supernova spent in the tail sends the marbles flying: that is worth watching again.
        return enCalma && !casiListo;
    }
    sigue = false;
    return false;
}

void AsentamientoRapido::actualizar(float dt, bool enJuego) {
    const bool prisa = quierePrisa(dt, enJuego);
    const int estado = layer->getTirito()->getEstado();
    if (estado == Tirito::estadoListo || estado == Tirito::estadoApuntando) {
        // A ball the player can take always plays in real time.
        progreso = 0.0f;
    } else if (duracionRampa > 0.0f) {
        progreso = std::clamp(progreso + (prisa ? dt : -dt) / duracionRampa, 0.0f, 1.0f);
    }
    const float p = suavizar(progreso);
    ritmo = 1.0f + (ritmoMaximo - 1.0f) * p;
    if (ritmo > 1.0f) {
        Director::getInstance()->setStepRate(ritmo);
    }
    if (marca) {
        marca->setOpacity(static_cast<uint8_t>(255.0f * p + 0.5f));
    }
}
