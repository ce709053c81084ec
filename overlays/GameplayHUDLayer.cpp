/*
 * Builds the display shown over play and keeps it current: score and hit chain at the upper left,
 * supernova count at the upper right, pause and shop buttons in the lower corners. init places
 * everything once, and the update methods then animate it. Score and supernovas each use two
 * labels: a change copies the shown text to the old one and rolls the new one into its place, with
 * the icon's height as the shared resting line. The play field is looked up through the parent
 * scene, and button presses pass through campoDisponible before they reach it.
 */
#include "overlays/GameplayHUDLayer.h"

#include "data/Balance.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "kestrova/VisibleRect.h"
#include "overlays/CampoJuego.h"

#include <algorithm>

#include <cstdio>

using namespace engine;
using Kestrova::ScaleHelper;
using Kestrova::VisibleRect;

namespace {

const char* const kFuente = "HUD/ScoreWhiteFont.fnt";
const char* const kFuenteHits = "Levels/OrvantaHits.fnt";

int supernovasGuardadas() {
    return Balance::supernovas();
}

} // namespace

RefPtr<GameplayHUDLayer> GameplayHUDLayer::create() {
    RefPtr<GameplayHUDLayer> hud(new GameplayHUDLayer());
    if (!hud->init()) {
        return nullptr;
    }
    return hud;
}

// Ratio of the widest aspect to the screen's, held between 1 and widest over narrowest. The widest
// screen gives 1, and one with 0.8 of that aspect gives 1 / 0.8 = 1.25 if the upper bound allows
// it. A zero height counts as the widest, which avoids the division.
float GameplayHUDLayer::escalaFrenteAlCampo() {
    const float alto = VisibleRect::getHeight();
    const float aspecto = alto > 0.0f ? VisibleRect::getWidth() / alto : ScaleHelper::kWidestAspect;
    return std::clamp(ScaleHelper::kWidestAspect / aspecto, 1.0f,
                      ScaleHelper::kWidestAspect / ScaleHelper::kNarrowestAspect);
}

bool GameplayHUDLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    // Scaled about the design centre like the play field, by k more: a corner of the field's box is at
    // centre + (corner - centre) / k here. A resize keeps k, so the display keeps its size to the field.
    const float k = escalaFrenteAlCampo();
    const Vec2 centro = Kestrova::DesignRect::center();
    // With k = 1.25, a corner 500 to the right of the centre is placed at 400, and the layer's
    // extra scale of 1.25 brings it back to 500.
    auto esquina = [&](const Vec2& p) { return centro + (p - centro) * (1.0f / k); };
    setScale(ScaleHelper::visibleToDesignScaleFactor() * k);
    setFrameResizeHandler(
        [k](engine::Node& node) { node.setScale(ScaleHelper::visibleToDesignScaleFactor() * k); });
    RefPtr<MenuItemSprite> pause = MenuItemSprite::create(Sprite::createNamed("HUD_Game_Pause.png"),
                                                          Sprite::createNamed("HUD_Game_Pause.png"),
                                                          [this](MenuItem*) { optionPause(); });
    pause->setAnchorPoint(Vec2(1.0f, 0.0f));
    pause->setScale(escalaBotones);
    pause->setPosition(esquina(ScaleHelper::visibleOutterboxRightBottom()));
    RefPtr<MenuItemSprite> shop =
        MenuItemSprite::create(Sprite::createNamed("HUD_Game_Shop.png"),
                               Sprite::createNamed("HUD_Game_Shop.png"), [this](MenuItem*) { optionShop(); });
    shop->setAnchorPoint(Vec2(0.0f, 0.0f));
    shop->setScale(escalaBotones);
    shop->setPosition(esquina(ScaleHelper::visibleOutterboxLeftBottom()));
    pause->setName(nombrePausa);
    shop->setName(nombreShop);
    RefPtr<Menu> menu = Menu::create({pause, shop});
    menu->setPosition(Vec2(0.0f, 0.0f));
    addChild(menu, 2);

    // The pause button's scaled size is the unit for the margins below, so they follow
    // escalaBotones.
    float ws = pause->getContentSize().width * escalaBotones;
    float hs = pause->getContentSize().height * escalaBotones;
    std::string count = std::to_string(supernovasGuardadas());

    scoreLabel = LabelBMFont::create("0", kFuente);
    oldScoreLabel = LabelBMFont::create("0", kFuente);
    supernovasLabel = LabelBMFont::create(count, kFuente);
    oldSupernovasLabel = LabelBMFont::create(count, kFuente);
    hitsLabel = LabelBMFont::create("0", kFuenteHits);
    if (!scoreLabel || !oldScoreLabel || !supernovasLabel || !oldSupernovasLabel || !hitsLabel) {
        return false;
    }
    // Room for every text these take during play, so a score or a chain never allocates mid-level.
    for (LabelBMFont* label : {scoreLabel.get(), oldScoreLabel.get(), supernovasLabel.get(),
                               oldSupernovasLabel.get(), hitsLabel.get()}) {
        label->reserveGlyphs(letrasReservadas);
    }
    scoreLabel->setPosition(esquina(ScaleHelper::visibleOutterboxLeftTop()) + Vec2(0.2f * ws, -0.1f * hs));
    scoreLabel->setAnchorPoint(Vec2(0.0f, 1.12f));
    scoreLabel->setOpacity(0);
    addChild(scoreLabel, 2);
    oldScoreLabel->setPosition(scoreLabel->getPosition());
    oldScoreLabel->setAnchorPoint(Vec2(0.0f, 1.12f));
    oldScoreLabel->setOpacity(0);
    addChild(oldScoreLabel, 2);
    hitsLabel->setPosition(scoreLabel->getPosition() +
                           Vec2(0.0f, -2.0f * scoreLabel->getContentSize().height));
    hitsLabel->setAnchorPoint(Vec2(0.0f, 1.1f));
    hitsLabel->setOpacity(0);
    addChild(hitsLabel, 2);

    supernovasIcon = Sprite::createNamed("HUD_Game_ReturnCount.png");
    supernovasIcon->setAnchorPoint(Vec2(1.0f, 1.0f));
    supernovasIcon->setScale(0.7f);
    supernovasIcon->setPosition(esquina(ScaleHelper::visibleOutterboxRightTop()) -
                                Vec2(0.06f * ws, 0.05f * hs));
    addChild(supernovasIcon, 6);
    supernovasLabel->setAnchorPoint(Vec2(1.0f, 1.12f));
    supernovasLabel->setPosition(esquina(ScaleHelper::visibleOutterboxRightTop()) -
                                 Vec2(0.85f * supernovasIcon->getContentSize().width, 0.1f * hs));
    addChild(supernovasLabel, 2);
    oldSupernovasLabel->setAnchorPoint(Vec2(1.0f, 1.12f));
    oldSupernovasLabel->setPosition(supernovasLabel->getPosition());
    oldSupernovasLabel->setOpacity(0);
    addChild(oldSupernovasLabel, 2);
    return true;
}

CampoJuego* GameplayHUDLayer::getCampo() const {
    auto* scene = dynamic_cast<GameplayScene*>(getParent());
    return scene ? scene->getCampo() : nullptr;
}

// Rolls the score upwards: the new text fades in from d below the resting line while the old one
// leaves by the same distance. With y = 700 and d = 40, the new label goes from 660 to 700 and the
// old from 700 to 740. Positions are set afresh from y each time, so a roll cut short by the next
// score leaves no drift.
void GameplayHUDLayer::modificarPuntaje() {
    CampoJuego* layer = getCampo();
    if (!layer) {
        return;
    }
    scoreLabel->stopActionByTag(tagContador);
    oldScoreLabel->stopActionByTag(tagContador);
    float d = alturaRodar * scoreLabel->getContentSize().height;
    oldScoreLabel->setString(scoreLabel->getString());
    scoreLabel->setString(std::to_string(layer->getScore()));
    float y = supernovasIcon->getPositionY();
    oldScoreLabel->setPositionY(y);
    scoreLabel->setPositionY(y - d);
    // Has to be read before the opacity is cleared below. It is zero before the first score, so
    // the old label is not raised and the initial 0 does not roll out.
    if (scoreLabel->getOpacity() != 0) {
        oldScoreLabel->setOpacity(255);
    }
    scoreLabel->setOpacity(0);
    prepararRodarPuntaje(d);
    scoreLabel->runAction(entraPuntaje);
    oldScoreLabel->runAction(salePuntaje);
}

// Keeps the two roll actions and reuses them while the rise is unchanged, so scoring does not
// build new ones each time. Exact float comparison is enough, because the same label height gives
// the same product.
void GameplayHUDLayer::prepararRodarPuntaje(float rise) {
    if (rise == subidaPuntaje && entraPuntaje) {
        // Both were stopped above (tag 100), so they can run again.
        return;
    }
    subidaPuntaje = rise;
    entraPuntaje = RefPtr<Action>(
        Spawn::create({MoveBy::create(duracionRodar, Vec2(0.0f, rise)), FadeTo::create(duracionRodar, 255)}));
    // Without the tag, stopActionByTag in modificarPuntaje would miss this action and it would be
    // started again while still running.
    entraPuntaje->setTag(tagContador);
    salePuntaje = RefPtr<Action>(
        Spawn::create({MoveBy::create(duracionRodar, Vec2(0.0f, rise)), FadeTo::create(duracionRodar, 0)}));
    salePuntaje->setTag(tagContador);
}

// Rolls the opposite way to the score: with y = 700 and d = 40, the new count drops from 740 to
// 700 while the old one sinks to 660. The count is visible from the start, so the old label is
// raised to full opacity without a test.
void GameplayHUDLayer::modificarSupernovas() {
    supernovasLabel->stopAllActions();
    oldSupernovasLabel->stopAllActions();
    supernovasIcon->stopAllActions();
    float d = alturaRodar * supernovasLabel->getContentSize().height;
    float y = supernovasIcon->getPositionY();
    oldSupernovasLabel->setString(supernovasLabel->getString());
    supernovasLabel->setString(std::to_string(supernovasGuardadas()));
    oldSupernovasLabel->setPositionY(y);
    supernovasLabel->setPositionY(y + d);
    supernovasIcon->setOpacity(255);
    oldSupernovasLabel->setOpacity(255);
    supernovasLabel->setOpacity(0);
    supernovasLabel->runAction(
        Spawn::create({MoveBy::create(duracionRodar, Vec2(0.0f, -d)), FadeTo::create(duracionRodar, 255)}));
    oldSupernovasLabel->runAction(
        Spawn::create({MoveBy::create(duracionRodar, Vec2(0.0f, -d)), FadeTo::create(duracionRodar, 0)}));
}

void GameplayHUDLayer::showHits(int hits) {
    char text[32];
    // Zero and one take the singular. The longest result, such as 2147483647 Hits, needs 16 bytes
    // with its terminator, within the 32 available.
    std::snprintf(text, sizeof text, hits <= 1 ? "%i Hit" : "%i Hits", hits);
    hitsLabel->setString(text);
    // One stored sequence serves every call, so it must be stopped before it is run again. A new
    // hit restarts the full 0.2 + 1.5 + 0.6 = 2.3 seconds.
    hitsLabel->stopAllActions();
    if (!mostrarHits) {
        mostrarHits = RefPtr<Action>(Sequence::create({EaseSineOut::create(FadeTo::create(0.2f, 255)),
                                                       DelayTime::create(1.5f), FadeTo::create(0.6f, 0)}));
    }
    hitsLabel->runAction(mostrarHits);
}

void GameplayHUDLayer::onRestart() {
    scoreLabel->setString("0");
    scoreLabel->setOpacity(0);
    oldSupernovasLabel->setOpacity(0);
    supernovasLabel->stopAllActions();
    oldSupernovasLabel->stopAllActions();
    supernovasIcon->stopAllActions();
    // A roll stopped halfway leaves the label above its line, so it is put back at the icon's
    // height and at full opacity.
    supernovasLabel->setPositionY(supernovasIcon->getPositionY());
    supernovasIcon->setOpacity(255);
    supernovasLabel->setOpacity(255);
    supernovasLabel->setString(std::to_string(supernovasGuardadas()));
    hitsLabel->stopAllActions();
    hitsLabel->setOpacity(0);
    setVisible(true);
}

// Gate for both buttons: null means the press is ignored. It refuses when there is no field, the
// game has ended or there is no ball, and the ball test must come before getEstado is called on
// it.
CampoJuego* GameplayHUDLayer::campoDisponible() const {
    CampoJuego* layer = getCampo();
    if (!layer || layer->getJuegoTerminado() || !layer->getTirito()) {
        return nullptr;
    }
    // A vanished ball may be a loss in a massive black hole: its restart comes from the scene's fade,
    // which a pause would not hold, and would fire under the open overlay.
    int ball = layer->getTirito()->getEstado();
    if (ball == Tirito::estadoColapsando || ball == Tirito::estadoDesaparecido) {
        return nullptr;
    }
    return layer;
}

void GameplayHUDLayer::optionPause() {
    if (CampoJuego* layer = campoDisponible()) {
        layer->onPause();
    }
}

void GameplayHUDLayer::optionShop() {
    if (CampoJuego* layer = campoDisponible()) {
        layer->onShop();
    }
}
