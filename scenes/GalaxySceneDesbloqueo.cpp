// The galaxy selection's earned rule and the unlock it plays when an earned galaxy first comes to the front.
#include "scenes/GalaxyScene.h"

#include "data/Level.h"
#include "data/LevelRecords.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

// Matches the whole name with exact case and returns its index: "Hard" gives 2, while "hard" or an
// empty name gives -1, which galaxiasGanadas treats as no stated requirement.
int GalaxyScene::dificultadRequisito(const std::string& name) {
    static const std::array<std::string, 4> nombres = {"Easy", "Normal", "Hard", "Extreme"};
    for (size_t d = 0; d < nombres.size(); ++d) {
        if (name == nombres[d]) {
            return static_cast<int>(d);
        }
    }
    return -1;
}

// Walks the galaxies in order and stops at the first one not earned, so the result is a count of
// galaxies from the front with no gaps. Galaxy 0 needs nothing, so the count is at least 1.
int GalaxyScene::galaxiasGanadas() {
    const Level* level = Level::sharedLevel();
    const int total = std::min(cantidadGalaxias, level->galaxyCount());
    int earned = 1;
    int requisito = -1;
    for (int i = 1; i < total; ++i) {
        int d = dificultadRequisito(level->getDifficultyUnlock(i));
        // Galaxy 1 has no earlier requirement to fall back on, so an unknown name ends the walk
        // here. The static flag keeps the warning to one per run.
        if (d < 0 && i == 1) {
            static bool avisado = false;
            if (!avisado) {
                std::fprintf(stderr,
                             "orvanta: galaxy 2 names no known difficulty to be earned at ('%s'); it "
                             "stays locked\n",
                             level->getDifficultyUnlock(i).c_str());
                avisado = true;
            }
            break;
        }
        // A later galaxy with an unknown name takes over the requirement before it: if galaxy 1
        // asks for "Normal" and galaxy 2 is unreadable, galaxy 2 also asks for 1.
        if (d < 0) {
            d = requisito;
        }
        requisito = d;
        if (d > Level::kDifficultyHard) {
            break;
        }
        // A galaxy is complete when its unlocked-level counter passed its last level (count + 1).
        bool completas = true;
        // Every earlier galaxy must be complete at d, not just the one before. For i = 2 both 0
        // and 1 are checked, and a galaxy of 18 levels needs its counter at 19.
        for (int j = 0; j < i && completas; ++j) {
            completas = level->getNivelesDesbloqueados(j, d) >= level->count(j) + 1;
        }
        if (!completas) {
            break;
        }
        earned = i + 1;
    }
    return earned;
}

void GalaxyScene::desbloqueoPrevia() {
    // A screen on its way out plays no unlock: the galaxy waits for the next visit.
    if (unlockRunning || !unlockPending || selectedGalaxy != unlockedGalaxies || salida.saliendo()) {
        return;
    }
    unlockRunning = true;
    const int g = selectedGalaxy;
    // The galaxy and its first easy level open in the store together, so a player who leaves during the
    // animation finds the galaxy playable, and in one transaction, so a game killed at that moment never
    // leaves the galaxy open without a level to play; neither count ever goes down.
    {
        UserDefault::Batch juntos(*UserDefault::getInstance());
        LevelRecords::setGalaxiasDesbloqueadas(std::max(LevelRecords::getGalaxiasDesbloqueadas(), g + 1));
        Level* level = Level::sharedLevel();
        if (level->getNivelesDesbloqueados(g, Level::kDifficultyEasy) < 1) {
            level->setNivelesDesbloqueados(g, Level::kDifficultyEasy, 1);
        }
    }
    AudioEngine* audio = AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->playEffect(sonidoAbsorcion);

    for (const RefPtr<Node>& child : galaxySprites[g]->getChildren()) {
        child->stopAllActions();
        switch (child->getTag()) {
        case tagCandadoBlanco:
            child->setOpacity(255);
            child->runAction(Sequence::create(
                {DelayTime::create(esperaCandadoBlanco),
                 Spawn::create({ScaleTo::create(duracionCandadoBlanco, 0.0f),
                                RotateBy::create(duracionCandadoBlanco, vueltasCandadoBlanco)})}));
            break;
        case tagCandado:
            child->setOpacity(255);
            child->runAction(Repeat::create(
                Sequence::create({FadeIn::create(0.4f), DelayTime::create(0.2f), FadeOut::create(0.4f)}),
                parpadeosCandado));
            break;
        default:
            child->runAction(FadeTo::create(duracionTituloDesbloqueo, 0));
            break;
        }
    }
    flashLayer->stopAllActions();
    flashLayer->runAction(Sequence::create(
        {Repeat::create(Sequence::create({FadeTo::create(0.4f, 0), DelayTime::create(0.2f),
                                          FadeTo::create(0.4f, opacidadPulsoFlash)}),
                        pulsosFlash),
         FadeTo::create(0.2f, opacidadAvisoFlash), FadeTo::create(0.8f, 0), FadeTo::create(0.2f, 255),
         DelayTime::create(0.1f), CallFunc::create([this] { desbloqueoGalaxia(); }), DelayTime::create(0.4f),
         FadeOut::create(1.0f)}));
}

// Called from the flash sequence. It reads selectedGalaxy again, so the selection has to stay put
// while unlockRunning is set.
void GalaxyScene::desbloqueoGalaxia() {
    const int g = selectedGalaxy;
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playEffect(sonidoExplosion);
    audio->resumeBackgroundMusic();
    unlockedGalaxies = std::max(unlockedGalaxies, g + 1);
    Sprite* galaxia = galaxySprites[g].get();
    galaxia->setSpriteFrame(frameGalaxia(g, true));
    // The title is one of these children, so it has to be shown again after this loop, not before.
    for (const RefPtr<Node>& child : galaxia->getChildren()) {
        child->stopAllActions();
        child->setOpacity(0);
    }
    if (auto* titulo = dynamic_cast<Sprite*>(galaxia->getChildByTag(tagTitulo))) {
        titulo->setSpriteFrame(titulos[g]);
        titulo->setOpacity(255);
    }
    Level* level = Level::sharedLevel();
    if (level->getNivelesDesbloqueados(g, Level::kDifficultyEasy) < 1) {
        level->setNivelesDesbloqueados(g, Level::kDifficultyEasy, 1);
    }
    unlockPending = false;
    unlockRunning = false;
}
