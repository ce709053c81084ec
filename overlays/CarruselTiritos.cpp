/*
 * Places six balls on an ellipse by one shared angle, angulo, and turns touches into changes of
 * that angle. A touch opens a drag measured from anguloInicial; its release either starts a turn
 * of one step or drops back to rest. avanzar carries the turn on, and dibujar works out place,
 * size, opacity and depth from the angle afresh. Touches only change the state, so the picture
 * follows at the next avanzar.
 */
#include "overlays/CarruselTiritos.h"

#include "data/Tiritos.h"
#include "engine/2d/Animation.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "kestrova/ScaleHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

using namespace engine;
using Kestrova::ScaleHelper;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A sixth of a full circle, about 1.047 radians: the angle between neighbouring balls and the
// length of one turn.
constexpr float kPaso = 2.0f * kPi / CarruselTiritos::cantidadTiritos;

// The shop's picture of each type's name, by type.
constexpr const char* kImagenesNombre[CarruselTiritos::cantidadTiritos] = {
    "ShopScene_StandardBall.png", "ShopScene_AccuracyBall.png", "ShopScene_BounceBall.png",
    "ShopScene_SpeedBall.png",    "ShopScene_HeavyBall.png",    "ShopScene_Tirito.png"};
// The alien ball is the one animated type: ten frames at 24 a second.
constexpr int kTipoAnimado = 5;
constexpr int kFramesAlien = 10;
constexpr float kFrameAlien = 1.0f / 24.0f;

// The ellipse is 0.3 of the visible width wide on each side; names float 2.5 half-heights above its centre
// and the dots sit 3.7 below it.
constexpr float kRadioX = 0.3f;
constexpr float kAlturaNombres = 2.5f;
constexpr float kAlturaIndicadores = -3.7f;
constexpr float kEscalaMinima = 0.3f;
// The ball in front sways on a small circle of this share of its width, at this many radians a second.
constexpr float kBalanceo = 0.02f;
constexpr float kFrecuenciaBalanceo = 10.0f;

// The light pulses between these opacities, half a second each way.
constexpr uint8_t kLuzAlta = 230;
constexpr uint8_t kLuzBaja = 140;
constexpr float kPulsoLuz = 0.5f;

std::string frameAlien(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02i.png", Tiritos::kTypeNames[kTipoAnimado], i);
    return name;
}

RefPtr<Sprite> crearBola(int tipo) {
    if (tipo != kTipoAnimado) {
        return Sprite::createNamed(std::string(Tiritos::kTypeNames[tipo]) + ".png");
    }
    RefPtr<Sprite> bola = Sprite::createNamed(frameAlien(0));
    RefPtr<Animation> idle = Animation::create();
    for (int i = 0; i < kFramesAlien; ++i) {
        idle->addSpriteFrameWithName(frameAlien(i));
    }
    idle->setDelayPerUnit(kFrameAlien);
    // An animation left without frames is not run, and the ball then stays on its first picture.
    if (!idle->getFrames().empty()) {
        bola->runAction(RepeatForever::create(Animate::create(idle)));
    }
    return bola;
}

// The light becomes a child of the ball, so half the ball's size is the ball's centre. The pulse
// is started for every light, hidden or not; marcarEquipado only switches which one is visible.
RefPtr<Sprite> crearLuz(const Size& bola) {
    RefPtr<Sprite> luz = Sprite::createNamed("ShopScene_Luz.png");
    luz->setPosition(Vec2(0.5f * bola.width, 0.5f * bola.height));
    luz->runAction(RepeatForever::create(
        Sequence::create({EaseSineInOut::create(FadeTo::create(kPulsoLuz, kLuzAlta)),
                          EaseSineInOut::create(FadeTo::create(kPulsoLuz, kLuzBaja))})));
    return luz;
}

} // namespace

// The constructor is private, hence the plain new. The pointer owns the object before construir
// runs, so a false result deletes it on return.
std::unique_ptr<CarruselTiritos> CarruselTiritos::crear(Node* capa, const Vec2& centro, int equipado) {
    std::unique_ptr<CarruselTiritos> carrusel(new CarruselTiritos());
    if (!carrusel->construir(capa, centro, equipado)) {
        return nullptr;
    }
    return carrusel;
}

// Ball i stands i steps ahead of angulo, so minus tipo steps cancels its offset: type 2 rests at
// about -2.094.
float CarruselTiritos::anguloReposo(int tipo) {
    return -static_cast<float>(tipo) * kPaso;
}

// equipado must be 0 to 5, as it becomes the front type. The box sizes are read once here, and
// later drags and drawing are measured against these copies.
bool CarruselTiritos::construir(Node* capa, const Vec2& o, int equipado) {
    centro = o;
    const Rect visible = ScaleHelper::visibleOutterBox();
    d = 0.05f * visible.size.height;
    anchoVisible = visible.size.width;
    anchoExterior = ScaleHelper::outterBox().size.width;

    // A picture that is not found stays out of the map, and mostrarIndicadores then leaves the dot
    // as it is.
    for (const char* frame : {indicadorEquipado, indicadorActivo, indicadorInactivo}) {
        if (RefPtr<SpriteFrame> found = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
            framesIndicador[frame] = found;
        }
    }
    float anchoIndicadores = 0.0f;
    for (int i = 0; i < cantidadTiritos; ++i) {
        bolasTirito[i] = crearBola(i);
        bolasTirito[i]->setTag(i);
        bolasTirito[i]->setName(nombreBola + std::to_string(i));
        bolasTirito[i]->setTouchable(true);
        RefPtr<Sprite> luz = crearLuz(bolasTirito[i]->getContentSize());
        luz->setVisible(i == equipado);
        bolasTirito[i]->addChild(luz, 0, tagLuz);
        capa->addChild(bolasTirito[i], zBolaMedio, i);

        nombresTirito[i] = Sprite::createNamed(kImagenesNombre[i]);
        nombresTirito[i]->setVisible(i == equipado);
        capa->addChild(nombresTirito[i], zNombres);

        indicadores[i] = Sprite::createNamed(i == equipado ? indicadorEquipado : indicadorInactivo);
        anchoIndicadores += indicadores[i]->getContentSize().width;
        capa->addChild(indicadores[i], zIndicadores);
    }
    // The dots touch edge to edge in one row centred on the screen.
    float x = centro.x - 0.5f * anchoIndicadores;
    for (const RefPtr<Sprite>& indicador : indicadores) {
        float w = indicador->getContentSize().width;
        indicador->setPosition(Vec2(x + 0.5f * w, centro.y + kAlturaIndicadores * d));
        x += w;
    }

    // Set before dibujar, which picks the front ball by tiritoActual and places the ellipse by
    // angulo.
    tiritoActual = tiritoMostrado = equipado;
    angulo = anguloReposo(tiritoActual);
    dibujar();
    return true;
}

// Measured from the touch's start rather than from the last move, so rounding does not add up. On
// a width of 768, a move of 384 to the left gives half a step, about -0.524 radians.
float CarruselTiritos::anguloArrastre(const Vec2& p) const {
    // A drag across the whole visible width turns the carousel by one type.
    return anguloInicial + kPaso * (p.x - inicioToque.x) / anchoVisible;
}

// Refusing touches during a turn keeps anguloInicial fixed, which avanzar needs to tell the turn's
// direction.
bool CarruselTiritos::touchBegan(const Vec2& p) {
    if (estado == Estado::Girando) {
        return false;
    }
    velocidadAngular = 0.0f;
    inicioToque = p;
    anguloInicial = angulo;
    estado = Estado::Arrastrando;
    return true;
}

// Up to the threshold the angle stays put, so a shaky tap does not shift the balls. Past it the
// whole distance counts, the first 20 points included.
void CarruselTiritos::touchMoved(const Vec2& p) {
    if (estado != Estado::Arrastrando) {
        return;
    }
    if (std::fabs(p.x - inicioToque.x) > Kestrova::ScaleHelper::kDragThreshold) {
        angulo = anguloArrastre(p);
    }
}

// Distance decides first: beyond the threshold it is a drag, otherwise a tap. The neighbours are
// tested before the front ball, so where the boxes overlap a neighbour wins.
CarruselTiritos::Toque CarruselTiritos::touchEnded(const Vec2& p) {
    if (estado != Estado::Arrastrando) {
        return Toque::Reposo;
    }
    if (std::fabs(p.x - inicioToque.x) > Kestrova::ScaleHelper::kDragThreshold) {
        angulo = anguloArrastre(p);
        // However far the finger went, the carousel turns exactly one step.
        girar(angulo < anguloInicial);
        return Toque::Giro;
    }
    if (bolasTirito[anterior(tiritoActual)]->boundingBox().containsPoint(p)) {
        girar(false);
        return Toque::Giro;
    }
    if (bolasTirito[siguiente(tiritoActual)]->boundingBox().containsPoint(p)) {
        girar(true);
        return Toque::Giro;
    }
    bool frente = bolasTirito[tiritoActual]->boundingBox().containsPoint(p);
    quedarEnReposo();
    return frente ? Toque::TapFrente : Toque::Reposo;
}

// The target lies one step from anguloInicial, but the speed covers what is left from the current
// angle, so the turn is timed to duracionGiro wherever the drag ended. A tap turns at 1.047 / 0.3,
// about 3.49 radians a second; after a drag of half a step, half that speed is enough.
// tiritoActual changes at once, tiritoMostrado only when the turn ends.
void CarruselTiritos::girar(bool haciaSiguiente) {
    anguloObjetivo = haciaSiguiente ? anguloInicial - kPaso : anguloInicial + kPaso;
    tiritoActual = haciaSiguiente ? siguiente(tiritoActual) : anterior(tiritoActual);
    velocidadAngular = (anguloObjetivo - angulo) / duracionGiro;
    estado = Estado::Girando;
}

// Taking the angle afresh from the type removes any overshoot and keeps it from growing turn after
// turn: from type 5 to type 0 the turn ends near -6 steps and is put back to 0, the same place on
// the circle.
void CarruselTiritos::quedarEnReposo() {
    velocidadAngular = 0.0f;
    estado = Estado::Reposo;
    tiritoMostrado = tiritoActual;
    angulo = anguloReposo(tiritoActual);
}

bool CarruselTiritos::avanzar(float dt) {
    tiempoTienda += dt;
    bool termino = false;
    if (estado == Estado::Girando) {
        angulo += velocidadAngular * dt;
        bool aLaIzquierda = anguloObjetivo < anguloInicial;
        if ((aLaIzquierda && angulo <= anguloObjetivo) || (!aLaIzquierda && angulo >= anguloObjetivo)) {
            quedarEnReposo();
            termino = true;
        }
    }
    // Drawn after the state change, so the frame that ends a turn already shows the front ball at
    // rest.
    dibujar();
    return termino;
}

// The quarter turn taken off makes the lowest point the front. With type 0 at rest, ball 0 has -90
// degrees and lies d below the centre, ball 1 has -30 degrees and lies to the right, and ball 3 is
// at the top, furthest back.
Vec2 CarruselTiritos::lugarBola(int i) const {
    float theta = angulo + static_cast<float>(i) * kPaso - 0.5f * kPi;
    return centro + Vec2(kRadioX * anchoVisible * std::cos(theta), d * std::sin(theta));
}

void CarruselTiritos::dibujar() {
    // True during a turn as well as a drag: getArrastrando means anything but rest.
    const bool arrastrando = getArrastrando();
    const float arriba = centro.y + d;
    const int arribaEntero = static_cast<int>(centro.y + d);
    const int abajoEntero = static_cast<int>(centro.y - d);
    for (int i = 0; i < cantidadTiritos; ++i) {
        Sprite* bola = bolasTirito[i].get();
        Vec2 lugar = lugarBola(i);
        if (i == tiritoActual && !arrastrando) {
            float w = bola->getContentSize().width;
            float t = kFrecuenciaBalanceo * tiempoTienda;
            bola->setScale(1.0f);
            bola->setPosition(lugar + Vec2(kBalanceo * w * std::cos(t), kBalanceo * w * std::sin(t)));
            nombresTirito[i]->setVisible(true);
            nombresTirito[i]->setPosition(Vec2(centro.x, centro.y + kAlturaNombres * d));
        } else {
            // Linear in height: 1 at d below the centre, 0.65 level with it, 0.3 at d above.
            float escala = kEscalaMinima + (1.0f - kEscalaMinima) * (lugar.y - arriba) / (-2.0f * d);
            bola->setScale(std::clamp(escala, kEscalaMinima, 1.0f));
            bola->setPosition(lugar);
            nombresTirito[i]->setVisible(false);
        }

        // Integer arithmetic, so the product comes before the division. With the centre at 500 and
        // d at 50, a ball at 475 gets 80 + 175 * -75 / -100 = 211. The two ends must truncate to
        // different whole numbers, or the divisor is zero.
        int opacidad = opacidadMinima + (255 - opacidadMinima) * (static_cast<int>(lugar.y) - arribaEntero) /
                                            (abajoEntero - arribaEntero);
        bola->setOpacity(static_cast<uint8_t>(std::clamp(opacidad, static_cast<int>(opacidadMinima), 255)));
        int z = lugar.y < centro.y - 0.5f * d ? zBolaFrente : lugar.y < centro.y ? zBolaMedio : zBolaAtras;
        if (bola->getZOrder() != z) {
            bola->setZOrder(z);
        }
    }
    if (!arrastrando) {
        return;
    }
    // While a finger is on the carousel the names of the settled type and its neighbours slide with it.
    for (int k = -1; k <= 1; ++k) {
        // Adding the count keeps the remainder from going negative: type 0 with k = -1 gives 5.
        int tipo = (tiritoMostrado + k + cantidadTiritos) % cantidadTiritos;
        // The divisor is half a step, so a neighbour's name waits two outer widths away. Halfway
        // through a turn the old name is one outer width to one side and the new one as far to the
        // other.
        float x = centro.x + anchoExterior * (angulo + static_cast<float>(k) * kPaso - anguloInicial) /
                                 (kPi / cantidadTiritos);
        nombresTirito[tipo]->setVisible(true);
        nombresTirito[tipo]->setPosition(Vec2(x, centro.y + kAlturaNombres * d));
    }
}

void CarruselTiritos::marcarEquipado(int equipado) {
    for (int i = 0; i < cantidadTiritos; ++i) {
        if (Node* luz = bolasTirito[i]->getChildByTag(tagLuz)) {
            luz->setVisible(i == equipado);
        }
    }
}

// Equipped wins when the same type is also in front, and sinFrente matches no dot. A dot's name
// records the picture it was given, so the frame is set only on a change.
void CarruselTiritos::mostrarIndicadores(int equipado, int frente) {
    for (int i = 0; i < cantidadTiritos; ++i) {
        const char* frame = i == equipado ? indicadorEquipado
                            : i == frente ? indicadorActivo
                                          : indicadorInactivo;
        auto found = framesIndicador.find(frame);
        if (indicadores[i]->getName() != frame && found != framesIndicador.end()) {
            indicadores[i]->setSpriteFrame(found->second);
            indicadores[i]->setName(frame);
        }
    }
}
