#include "overlays/TiendaTiritos.h"

#include "data/Balance.h"
#include "data/Economy.h"
#include "data/SettingsKeys.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"

#include <cmath>
#include <cstdint>
#include <utility>

using namespace engine;
using Kestrova::ScaleHelper;

const std::string TiendaTiritos::sonidoCompra = "Sounds/pandero1.mp3";

namespace {

// The carousel's centre is this share of the design height above the visible centre; the boxes hang 6
// and 11 layout units below it.
constexpr float kAlturaCarrusel = 0.3f;
constexpr float kUnidad = 0.05f;
constexpr float kCuadroAlto = 6.0f;
constexpr float kCuadroBajo = 11.0f;
// A pressed pack button dips and springs back.
constexpr float kEscalaPulsado = 0.95f;
constexpr float kDuracionPulsado = 0.1f;
constexpr float kDuracionRebote = 1.0f;

UserDefault* store() {
    return UserDefault::getInstance();
}

int equipado() {
    int tipo = store()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado);
    // A damaged store may hold anything; the standard ball is always there.
    return tipo >= 0 && tipo < CarruselTiritos::cantidadTiritos ? tipo : 0;
}

bool ilimitado(int tipo) {
    return tipo == 0 || store()->getBoolForKey(SettingsKeys::tiritoDesbloqueado(tipo));
}

Vec2 interior(Touch* touch) {
    return ScaleHelper::touchLocationToInner(touch->getLocation());
}

} // namespace

Vec2 TiendaTiritos::centroCarrusel() {
    return ScaleHelper::visibleOutterboxCenter() +
           Vec2(0.0f, kAlturaCarrusel * Kestrova::DesignRect::getHeight());
}

float TiendaTiritos::unidad() {
    return kUnidad * ScaleHelper::visibleOutterBox().size.height;
}

std::unique_ptr<TiendaTiritos> TiendaTiritos::crear(Node* capa, const std::string& grupo, Avisos avisos) {
    std::unique_ptr<TiendaTiritos> tienda(new TiendaTiritos());
    TiendaTiritos* self = tienda.get();
    tienda->avisos = std::move(avisos);
    const Vec2 o = centroCarrusel();
    const float d = unidad();
    const int tipo = equipado();
    tienda->carrusel = CarruselTiritos::crear(capa, o, tipo);
    tienda->panel = PanelTirito::crear(
        capa, o - Vec2(0.0f, kCuadroAlto * d), o - Vec2(0.0f, kCuadroBajo * d), tipo,
        [self](MenuItem*) { self->seleccionTirito(); }, [self](MenuItem* boton) { self->buyShoots(boton); });
    tienda->ventanas = VentanasTienda::crear(capa, grupo, [self] {
        if (self->avisos.alComprarSupernovas) {
            self->avisos.alComprarSupernovas();
        }
    });
    if (!tienda->carrusel || !tienda->panel || !tienda->ventanas) {
        return nullptr;
    }
    tienda->cambiarTirito();
    return tienda;
}

void TiendaTiritos::cambiarTirito() {
    int frente = carrusel->getTiritoActual();
    carrusel->mostrarIndicadores(equipado(), frente);
    panel->mostrar(frente);
}

void TiendaTiritos::refrescar() {
    carrusel->marcarEquipado(equipado());
    ventanas->refrescarContadores();
    cambiarTirito();
}

void TiendaTiritos::equipar(int tipo) {
    store()->setIntegerForKey(SettingsKeys::kTiritoSeleccionado, tipo);
    carrusel->marcarEquipado(tipo);
    if (avisos.alEquipar) {
        avisos.alEquipar(tipo);
    }
}

void TiendaTiritos::seleccionTirito() {
    int tipo = carrusel->getTiritoActual();
    if (ventanas->getVentanaAbierta() != VentanasTienda::abiertaNinguna || tipo == equipado()) {
        return;
    }
    bool sinLimite = ilimitado(tipo);
    int tiros = store()->getIntegerForKey(SettingsKeys::shootsTirito(tipo));
    if (!sinLimite && tiros <= 0) {
        return;
    }
    equipar(tipo);
    store()->flush();
    if (sinLimite) {
        panel->mostrarIlimitado();
    } else {
        panel->mostrarTiros(tiros);
    }
    carrusel->mostrarIndicadores(tipo, CarruselTiritos::sinFrente);
    AudioEngine::getInstance()->playEffect(sonidoCompra);
}

void TiendaTiritos::buyShoots(MenuItem* boton) {
    if (ventanas->getVentanaAbierta() != VentanasTienda::abiertaNinguna || !boton) {
        return;
    }
    boton->stopAllActions();
    boton->runAction(
        Sequence::create({EaseSineInOut::create(ScaleTo::create(kDuracionPulsado, kEscalaPulsado)),
                          EaseElasticOut::create(ScaleTo::create(kDuracionRebote, 1.0f))}));

    // During a turn the coins go to the type whose panel was settled, not to the one coming to the front.
    const int tipo = carrusel->getTiritoMostrado();
    // A type with unlimited shots has nothing left to buy: mid-turn, the button pressed belongs to the
    // panel coming in, and charging the settled type for it would take coins for nothing.
    if (ilimitado(tipo)) {
        return;
    }
    const int pack = boton->getTag();
    const Economy* economy = Economy::sharedEconomy();
    const float precio = economy->getTiritoPrice(tipo, pack);
    const int monedas = Balance::coins();
    if (static_cast<float>(monedas) < precio) {
        return;
    }
    // The coins and what they bought are stored together or not at all.
    UserDefault::Batch compra(*store());
    Balance::addCoins(-static_cast<std::int64_t>(std::ceil(precio)));
    // The bought type is equipped: the one the shots went to, so the ball never carries a type it has no
    // shots of.
    if (equipado() != tipo) {
        equipar(tipo);
    }
    const bool aLaVista = tipo == carrusel->getTiritoActual();
    if (pack == Economy::kUnlimitedPack) {
        store()->setBoolForKey(SettingsKeys::tiritoDesbloqueado(tipo), true);
        if (aLaVista) {
            panel->resaltarCuadroBajo();
            panel->mostrarIlimitado();
        }
    } else {
        int tiros = Balance::add(store()->getIntegerForKey(SettingsKeys::shootsTirito(tipo)),
                                 economy->getTiritoQuantity(tipo, pack));
        store()->setIntegerForKey(SettingsKeys::shootsTirito(tipo), tiros);
        if (aLaVista) {
            panel->mostrarTiros(tiros);
            panel->resaltarTiros();
        }
    }
    store()->flush();
    // Mid-turn the panel already shows the type coming to the front; it stays about that type.
    if (!aLaVista) {
        cambiarTirito();
    } else {
        carrusel->mostrarIndicadores(equipado(), carrusel->getTiritoActual());
    }
    ventanas->rodarCoinsAbajo();
    AudioEngine::getInstance()->playEffect(sonidoCompra);
}

bool TiendaTiritos::touchBegan(Touch* touch) {
    if (ventanas->getVentanaAbierta() != VentanasTienda::abiertaNinguna) {
        return false;
    }
    return carrusel->touchBegan(interior(touch));
}

void TiendaTiritos::touchMoved(Touch* touch) {
    carrusel->touchMoved(interior(touch));
}

void TiendaTiritos::touchEnded(Touch* touch) {
    const int antes = carrusel->getTiritoActual();
    switch (carrusel->touchEnded(interior(touch))) {
    case CarruselTiritos::Toque::Giro:
        panel->iniciarGiroBarras(antes, carrusel->getTiritoActual(), CarruselTiritos::duracionGiro);
        cambiarTirito();
        break;
    case CarruselTiritos::Toque::TapFrente:
        seleccionTirito();
        break;
    case CarruselTiritos::Toque::Reposo:
        break;
    }
}

void TiendaTiritos::update(float dt) {
    const bool girando = carrusel->getGirando();
    if (carrusel->avanzar(dt)) {
        panel->fijarBarras(carrusel->getTiritoActual());
    } else if (girando) {
        panel->avanzarBarras(dt);
    }
}
