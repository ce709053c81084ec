// The tally's four options, the screens they lead to, and the shop button's badge.
#include "overlays/GameplayFinishLayer.h"

#include "data/Economy.h"
#include "data/Level.h"
#include "data/LevelChoice.h"
#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelBMFont.h"
#include "gameplay/GameplayScene.h"
#include "host/HostChannel.h"
#include "overlays/CampoJuego.h"
#include "overlays/GameplayShopLayer.h"
#include "overlays/Salidas.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

// In seconds: the cover darkens for 0.15 and holds for 0.1, so the scene swap starts 0.25 after
// the press, with a transition of 0.15.
constexpr float kCubrirNegro = 0.15f;
constexpr float kEsperaNegro = 0.1f;
constexpr float kDuracionTransicion = 0.15f;

} // namespace

// Tells the options whether an exit is already under way. With no scene or no cover it answers
// false, and salirCon then runs its transition at once.
bool GameplayFinishLayer::coberturaActiva() const {
    GameplayScene* scene = getScene();
    LayerColor* cover = scene ? scene->getCuadroNegro() : nullptr;
    // A fade just started still reads transparent until the next frame steps it: a second press in the
    // same frame would otherwise start a second transition and skip a level.
    return cover && (cover->getOpacity() != 0 || cover->getNumberOfRunningActions() > 0);
}

// Takes the transition as a member pointer so the options can share one fade: the cover goes black
// first, then the callback runs the method that swaps the scene.
void GameplayFinishLayer::salirCon(void (GameplayFinishLayer::*transicion)()) {
    GameplayScene* scene = getScene();
    if (!scene || !scene->getCuadroNegro()) {
        (this->*transicion)();
        return;
    }
    // The tally is detached from the stage with the scene; the cover belongs to the scene and keeps the
    // layer alive until it calls back.
    RefPtr<GameplayFinishLayer> self(this);
    scene->getCuadroNegro()->runAction(
        Sequence::create({FadeIn::create(kCubrirNegro), DelayTime::create(kEsperaNegro),
                          CallFunc::create([self, transicion] { (self.get()->*transicion)(); })}));
}

// While the score is still counting up, a press just finishes the count, and another press is
// needed to leave. The other three options open with the same guard.
void GameplayFinishLayer::opcionNext() {
    if (scoreCounter < finalScore) {
        terminarContadores();
        return;
    }
    if (coberturaActiva()) {
        return;
    }
    unschedule("updateScore");
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    const int g = LevelChoice::current.galaxy;
    // Levels count from zero: in a galaxy of 20, level 18 still has a successor, while 19 fails 19
    // < 19 and goes on to the galaxy selection.
    if (LevelChoice::current.level < Level::sharedLevel()->count(g) - 1) {
        audio->playEffect(sonidoSiguienteNivel);
        salirCon(&GameplayFinishLayer::transicionSiguienteNivel);
        return;
    }
    audio->stopBackgroundMusic();
    if (CampoJuego* gameplay = getCampo()) {
        gameplay->setLimpiarMemoria(true);
    }
    audio->playEffect(sonidoReanudar);
    salirCon(&GameplayFinishLayer::transicionSeleccionGalaxias);
}

void GameplayFinishLayer::opcionMenu() {
    if (scoreCounter < finalScore) {
        terminarContadores();
        return;
    }
    if (coberturaActiva()) {
        return;
    }
    unschedule("updateScore");
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    if (CampoJuego* gameplay = getCampo()) {
        gameplay->setLimpiarMemoria(true);
    }
    audio->playEffect(sonidoReanudar);
    salirCon(&GameplayFinishLayer::transicionMenu);
}

void GameplayFinishLayer::opcionReiniciar() {
    if (scoreCounter < finalScore) {
        terminarContadores();
        return;
    }
    // Next or level selection is already leaving under the cover.
    if (coberturaActiva()) {
        return;
    }
    unschedule("updateScore");
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->playEffect(sonidoReanudar);
    for (const RefPtr<Sprite>& star : bolasGanadas) {
        // Hidden by scale, not by opacity: with opacity back at 255, scaling a star up is enough
        // to show it again.
        star->setScale(0.0f);
        star->setOpacity(255);
    }
    scoreCounter = 0;
    unscheduleUpdate();
    // Restarting play detaches this layer and resets it; keep it alive through that.
    RefPtr<GameplayFinishLayer> self(this);
    // Both are fetched before either restart call: once the scene's restart has detached this
    // layer, getScene may no longer find it.
    GameplayScene* scene = getScene();
    CampoJuego* gameplay = getCampo();
    if (scene) {
        scene->onRestart();
    }
    if (gameplay) {
        gameplay->onRestart();
    }
}

// Opens the shop as another layer of the same scene, so there is no fade under the cover and no
// scene is replaced.
void GameplayFinishLayer::opcionShop() {
    if (scoreCounter < finalScore) {
        terminarContadores();
        return;
    }
    if (coberturaActiva()) {
        return;
    }
    AudioEngine::getInstance()->playEffect(sonidoPausa);
    RefPtr<GameplayFinishLayer> self(this);
    GameplayScene* scene = getScene();
    if (!scene) {
        return;
    }
    scene->switchTo(CampoJuego::overlayShop);
    if (auto* shop = dynamic_cast<GameplayShopLayer*>(scene->getLayer(CampoJuego::overlayShop))) {
        shop->activar();
    }
}

// Returns true when it has already sent the player to another screen, so the caller must not open
// its own. That needs the chosen level and galaxy to match the credits' pair, the shown flag to be
// unset, and a screen to be built.
bool GameplayFinishLayer::abrirCreditosSiCorresponde() {
    UserDefault* store = UserDefault::getInstance();
    if (LevelChoice::current.level != nivelCreditos || LevelChoice::current.galaxy != galaxiaCreditos ||
        store->getBoolForKey(SettingsKeys::kHeMostradoCreditos)) {
        return false;
    }
    std::string abierta;
    // abierta receives the name of the screen that was opened, which can differ from the credits;
    // that screen is still shown, but the flag stays unset.
    RefPtr<Scene> creditos = Salidas::abrir(Salidas::haciaCreditos(), &abierta);
    if (!creditos) {
        return false;
    }
    reemplazarEscena(creditos);
    // A roll that could not be built has not been seen: it still comes the next time.
    if (abierta == Salidas::nombreCreditos()) {
        store->setBoolForKey(SettingsKeys::kHeMostradoCreditos, true);
        store->flush();
    }
    return true;
}

void GameplayFinishLayer::transicionSiguienteNivel() {
    // Must run before the increment, because it compares the current level with nivelCreditos. The
    // level goes up even when the credits open, so the choice already points to the next one.
    const bool credits = abrirCreditosSiCorresponde();
    LevelChoice::current.level += 1;
    if (!credits) {
        reemplazarEscena(Salidas::nivel());
    }
}

void GameplayFinishLayer::transicionSeleccionGalaxias() {
    if (!abrirCreditosSiCorresponde()) {
        reemplazarEscena(Salidas::galaxias());
    }
}

void GameplayFinishLayer::transicionMenu() {
    if (abrirCreditosSiCorresponde()) {
        return;
    }
    host::HostChannel::shared().send(mensajeInterstitial, {{"location", lugarInterstitial}});
    reemplazarEscena(Salidas::niveles());
}

void GameplayFinishLayer::reemplazarEscena(const RefPtr<Scene>& scene) {
    if (!Salidas::ir(scene, kDuracionTransicion)) {
        std::fprintf(stderr, "orvanta: the screen after the level-complete tally could not be built\n");
    }
}

// Zero purchasable products hides the badge and its number; one or more shows both. The label may
// be null, but notificacion must exist by the time this runs.
void GameplayFinishLayer::verificarNotificaciones() {
    const int n = Economy::sharedEconomy()->getQuantityPurchasableProducts();
    const bool show = n >= 1;
    if (show && notificacionLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", n);
        notificacionLabel->setString(text);
    }
    notificacion->setVisible(show);
    if (notificacionLabel) {
        notificacionLabel->setVisible(show);
    }
}
