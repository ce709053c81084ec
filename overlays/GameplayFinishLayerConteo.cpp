// The tally's activation, its orbits and its count: records first, then the sun rises and the rows count up.
#include "overlays/GameplayFinishLayer.h"

#include "data/Level.h"
#include "data/LevelChoice.h"
#include "data/LevelRecords.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "host/HostChannel.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/CampoJuego.h"
#include "overlays/GameplayFinishPlaneta.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace engine;
using Kestrova::Box2DHelper;
using Kestrova::ScaleHelper;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDosPi = 2.0f * kPi;
constexpr float kFaseCirculoBlanco = 0.5026548133391561f;

// The field waits 2.0 s and then dims for 0.2 s, which adds up to the 2.2 s of the sun's rise:
// both start in activar, so the count begins as the sun arrives. Change one of the three durations
// and the others have to follow.
constexpr float kEsperaFondo = 2.0f;
constexpr float kDuracionFondo = 0.2f;
constexpr float kDuracionSubidaSol = 2.2f;
constexpr float kDuracionAparecer = 0.4f;
constexpr float kDuracionFila = 0.2f;
constexpr float kAlturaFila = 0.6f;
constexpr float kPausaTrasPuntaje = 0.2f;
constexpr float kPausaTrasBonus = 0.4f;
constexpr float kEsperaEstrella = 0.4f;
constexpr float kDuracionEstrella = 1.0f;

constexpr float kVelocidadPlaneta = 0.6f;
constexpr float kAmplitudPlaneta = 100.0f;
constexpr float kAmplitudPorPlaneta = 30.0f;
constexpr float kVueltaPlaneta = 30.0f;
constexpr int kZPlaneta = 1;
constexpr int kPlanetasDistintos = 9;

// These keys tie schedule, unschedule and isScheduled together. getConteoTerminado and
// detenerContadores look the counters up by them, so a new counter needs a key in both places.
constexpr const char* kKeyScore = "updateScore";
constexpr const char* kKeyShoots = "updateShootsBonus";
constexpr const char* kKeyCoins = "updateCoinsBonus";
constexpr const char* kKeyPlanets = "updatePlanets";

// The format must hold exactly one int conversion. Text beyond 63 characters is cut off rather
// than written past the buffer.
std::string formato(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string formato(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Minutes, seconds and hundredths, each truncated.
std::string reloj(float seconds) {
    // For example, 83.456 s gives 1 minute, 83 - 60 = 23 seconds and 45 hundredths, shown as
    // "01:23:45".
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int whole = static_cast<int>(seconds) - minutes * 60;
    const int hundredths = static_cast<int>((seconds - std::trunc(seconds)) * 100.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%02i:%02i:%02i", minutes, whole, hundredths);
    return text;
}

// One tick of a count: a fiftieth of the whole, but at least one point so a small total still ends.
int paso(int total) {
    // The integer division drops the remainder, so a count may need more than 50 ticks: 1234
    // points go up by 24 and take 52 ticks, 99 points go up by 1 and take 99. The last step can
    // therefore overshoot, and the counters set the exact value when they close.
    return std::max(1, total / GameplayFinishLayer::pasosContador);
}

// θ reduced by whole turns, keeping its sign.
float sinVueltas(float theta) {
    // An angle of 7.0 becomes about 0.717 and -7.0 becomes about -0.717, so a comparison with π is
    // only meaningful for angles that never go negative.
    return theta - std::trunc(theta / kDosPi) * kDosPi;
}

} // namespace

// Takes the attempt's results from the field, settles the records, and only then starts what is
// seen. Two chains run from here: the dimming of the field, whose last step calls mostrarPuntajes,
// and the per-frame orbits. Without a field nothing happens, and the layer stays as it was.
void GameplayFinishLayer::activar() {
    CampoJuego* gameplay = getCampo();
    if (!gameplay) {
        return;
    }
    const int g = LevelChoice::current.galaxy, l = LevelChoice::current.level,
              d = LevelChoice::current.difficulty;
    score = gameplay->getScore();
    scoreLaunches = gameplay->getScoreLaunches();
    coinsAntes = gameplay->getCoins();
    bonusCoins = gameplay->getBonusCoins();
    lanzamientos = gameplay->getLanzamientos();

    tiempoTotal = 0.0f;
    finalScore = score + scoreLaunches;
    finalCoins = coinsAntes + bonusCoins;
    coinsBonusLabel->setString("0");

    Level* catalogue = Level::sharedLevel();
    // The clamp keeps the star count within the three circles, star sounds and pop slots that are
    // later indexed with it.
    estrellasGanadas = std::clamp(catalogue->howManyScoreBullets(g, l, d, finalScore), 0, estrellasMaximas);
    isNewHighScore = 0;
    // Must come before mostrarTiempos, which reads best time and best shots from the catalogue
    // that recordCompletion has just worked on.
    guardarRegistros(g, l, d);
    mostrarTiempos(g, l, d);

    setVisible(true);
    crearPlanetas(estrellasGanadas);
    // updatePlanets is the one that advances tiempoTotal. update only reads it, so without this
    // schedule the circles, stars and buttons would stand still as well.
    schedule([this](float dt) { updatePlanets(dt); }, kKeyPlanets);

    // The count hangs on the end of this sequence: stopping the actions of fondoOscuro before it
    // finishes also keeps mostrarPuntajes from running, which terminarContadores relies on.
    fondoOscuro->runAction(
        Sequence::create({DelayTime::create(kEsperaFondo), FadeTo::create(kDuracionFondo, opacidadFondo),
                          CallFunc::create([this] { mostrarPuntajes(); })}));
    RefPtr<Action> rise =
        EaseSineInOut::create(MoveTo::create(kDuracionSubidaSol, circuloGrande->getPosition()));
    // The tag lets terminarContadores end the rise alone and leave any other action on the sun
    // running.
    rise->setTag(tagSubidaSol);
    sol->runAction(rise);

    crearEstrellas(estrellasGanadas);
    verificarNotificaciones();
    scheduleUpdate();
}

void GameplayFinishLayer::guardarRegistros(int g, int l, int d) {
    Level* catalogue = Level::sharedLevel();
    // Read before recordCompletion, because the label has to start from the record that stood
    // before this win.
    const int old = catalogue->getHighScore(g, l, d);
    highscoreLabel->setString(formato("%i", old));
    // Stays at the old record during the whole count; seguirHighscore compares against it.
    highscoreCounter = old;

    LevelRecords::Result result = LevelRecords::recordCompletion(*catalogue, g, l, d, finalScore);
    if (!result.isNewHighScore) {
        return;
    }
    isNewHighScore = 1;
    host::HostChannel& channel = host::HostChannel::shared();
    channel.send(mensajePostScore, {{"id", leaderboardTotal}, {"score", formato("%i", result.highScore)}});
    // A galaxy outside the table still posts the total, but has no board of its own to post to.
    if (g >= 0 && g < static_cast<int>(std::size(leaderboardsGalaxia))) {
        channel.send(mensajePostScore,
                     {{"id", leaderboardsGalaxia[g]}, {"score", formato("%i", result.highScoreGalaxia)}});
    }
}

// Fills both time texts and the best-shots text, then places the two records to the right of their
// rows. timeBonusLabel shows this attempt's time, while the label named time shows the best one.
void GameplayFinishLayer::mostrarTiempos(int g, int l, int d) {
    const Level* catalogue = Level::sharedLevel();
    time->setString(reloj(catalogue->getBestTime(g, l, d)));
    CampoJuego* gameplay = getCampo();
    timeBonusLabel->setString(reloj(gameplay ? gameplay->getTiempoTotal() : 0.0f));

    const int best = catalogue->getBestShoots(g, l, d);
    // Only exactly 1 takes the singular; 0 reads as "0   Shoots".
    const char* format =
        espanol() ? (best == 1 ? "%i   Tiro" : "%i   Tiros") : (best == 1 ? "%i   Shoot" : "%i   Shoots");
    attempts->setString(formato(format, best));

    // The record sits after the row's widest text, which the count ends on.
    float bonusWidth = 0.0f;
    // shootsBonusLabel does not hold its final text yet, so a throwaway label in the same font is
    // measured instead. It is never added to the layer and goes away with this block; if it can't
    // be created, the width counts as 0.
    if (RefPtr<LabelBMFont> probe = LabelBMFont::create(formato("%i ( %i )", scoreLaunches, lanzamientos),
                                                        shootsBonusLabel->getFntFile())) {
        bonusWidth = probe->getContentSize().width;
    }
    const float shotsWidth = shootsBonusSprite->getContentSize().width;
    // Icon width plus text width plus a gap of a tenth of the shots icon; the time row below uses
    // that same gap.
    attempts->setPositionX(1.1f * shotsWidth + bonusWidth);
    time->setPositionX(0.1f * shotsWidth + timeBonusSprite->getContentSize().width +
                       timeBonusLabel->getContentSize().width);
}

// More stars bring a fuller system: 0 stars give 1 planet, 1 gives 3, 2 give 4 and 3 give 6. The
// pictures are drawn independently, so the same one may appear twice.
void GameplayFinishLayer::crearPlanetas(int estrellas) {
    int chicos = 1, grandes = 0;
    switch (estrellas) {
    case 0:
        break;
    case 1:
        chicos = 3;
        break;
    case 2:
        chicos = 3;
        grandes = 1;
        break;
    default:
        chicos = 3;
        grandes = 3;
        break;
    }
    std::vector<std::string> names;
    for (int i = 0; i < chicos; ++i) {
        names.push_back(formato("PlanetaChico%i.png", Kestrova::Random::drawBelow(kPlanetasDistintos) + 1));
    }
    for (int i = 0; i < grandes; ++i) {
        names.push_back(formato("PlanetaGrande%i.png", Kestrova::Random::drawBelow(kPlanetasDistintos) + 1));
    }
    const int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i) {
        RefPtr<GameplayFinishPlaneta> planet =
            GameplayFinishPlaneta::createWithSpriteFrameName(names[static_cast<size_t>(i)]);
        if (!planet) {
            continue;
        }
        planet->setSpeed(kVelocidadPlaneta);
        // Each planet swings 30 further than the one before, and the starting angles split the
        // full turn evenly. With six planets the amplitudes run from 100 to 250 and the phases lie
        // 60 degrees apart. A planet that could not be created leaves its slot empty instead of
        // shifting the others.
        planet->setAmplitudeX(kAmplitudPlaneta + kAmplitudPorPlaneta * static_cast<float>(i));
        planet->setAmplitudeY(planet->getAmplitudeX());
        planet->setAngleX(kDosPi * static_cast<float>(i) / static_cast<float>(n));
        planet->setAngleY(planet->getAngleX());
        planet->getSprite()->runAction(RepeatForever::create(RotateBy::create(kVueltaPlaneta, 360.0f)));
        planetas.push_back(planet);
        sol->addChild(planet, kZPlaneta);
    }
}

// Replaces the stars of an earlier activation with one hidden star for each one earned.
void GameplayFinishLayer::crearEstrellas(int estrellas) {
    for (const RefPtr<Sprite>& star : bolasGanadas) {
        star->removeFromParent(true);
    }
    bolasGanadas.clear();
    for (int i = 0; i < estrellas; ++i) {
        RefPtr<Sprite> star = Sprite::createWithSpriteFrameName("HUD_Completed_BolaGanar.png");
        if (!star) {
            // An empty sprite stands in for a missing picture, so that bolasGanadas keeps one
            // entry per earned star and its indexes still match the circles and sounds.
            star = Sprite::create();
        }
        // Scale 0 is more than hiding: consultarUmbrales takes it as the sign that a star has not
        // popped yet.
        star->setScale(0.0f);
        star->setOpacity(255);
        addChild(star, 2000);
        bolasGanadas.push_back(star);
    }
    // Puts the new stars on their circles at once instead of leaving them at their default
    // position until the next frame.
    update(0.0f);
}

// Advances the shared clock and places each planet from it. Both axes use a cosine, and
// crearPlanetas gives them equal angles and amplitudes, so a planet swings along a diagonal
// through the sun's centre; scale and z order supply the depth.
void GameplayFinishLayer::updatePlanets(float dt) {
    tiempoTotal += dt;
    const Size sun = sol->getContentSize();
    for (const RefPtr<GameplayFinishPlaneta>& planet : planetas) {
        const float thetaX = sinVueltas(planet->getSpeed() * tiempoTotal + planet->getAngleX());
        const float thetaY = sinVueltas(planet->getSpeed() * tiempoTotal + planet->getAngleY());
        planet->setPosition(Vec2(0.5f * sun.width + planet->getAmplitudeX() * std::cos(thetaX),
                                 0.5f * sun.height + planet->getAmplitudeY() * std::cos(thetaY)));
        // cos(θ - π/2) equals sin θ, so the scale runs from 1.0 at θ = π/2 down to 0.4 at θ =
        // 3π/2.
        planet->getSprite()->setScale(0.7f + 0.3f * std::cos(thetaX - 0.5f * kPi));
        const int depth = static_cast<int>(planet->getAmplitudeX());
        // Speed, clock and phase are not negative here, so θ lies between 0 and 2π. Its second
        // half, where the planet is drawn smaller, gets a negative z. Using the amplitude as depth
        // puts the outermost planet highest on the near half and lowest on the far one.
        sol->reorderChild(planet.get(), thetaX > kPi ? -depth : depth);
    }
}

// Computes every position from tiempoTotal rather than adding up steps, so nothing drifts and a
// call with 0 is harmless to the motion. The three circles turn one way and the four buttons the
// other, each taking about 21 s for a turn. circulos must already hold three sprites.
void GameplayFinishLayer::update(float) {
    const float t = tiempoTotal;
    const Vec2 centre = circuloGrande->getPosition();
    circuloBlanco->setRotation((velocidadOrbita * t + kFaseCirculoBlanco) * Box2DHelper::kDegreesPerRadian);
    circuloGrande->setRotation((-velocidadOrbita * t + 0.5f * kPi) * Box2DHelper::kDegreesPerRadian);
    for (int i = 0; i < estrellasMaximas; ++i) {
        const float a = -velocidadOrbita * t + kDosPi * static_cast<float>(i) / 3.0f;
        const Vec2 at = centre + Vec2(std::cos(a), std::sin(a)) * radioCirculos;
        circulos[static_cast<size_t>(i)]->setPosition(at);
        // A star shares its circle's position; circles beyond the number of earned stars simply
        // stay empty.
        if (static_cast<size_t>(i) < bolasGanadas.size()) {
            bolasGanadas[static_cast<size_t>(i)]->setPosition(at);
        }
    }
    const std::pair<MenuItemSprite*, float> buttons[] = {{botonNext.get(), 0.0f},
                                                         {botonMenu.get(), 0.5f * kPi},
                                                         {botonReiniciar.get(), kPi},
                                                         {botonShop.get(), 1.5f * kPi}};
    for (const auto& [button, phase] : buttons) {
        const float a = velocidadOrbita * t + phase;
        button->setPosition(centre + Vec2(std::cos(a), std::sin(a)) * radioBotones);
    }
}

// Puts the counters and rows at their starting point and begins the first count. From here the
// phases hand over to each other: updateScore, a pause, updateShootsBonus, a pause,
// updateCoinsBonus. Time has no counter; its row only fades in.
void GameplayFinishLayer::mostrarPuntajes() {
    contadorActual = 0;
    scoreCounter = 0;
    shootsBonusCounter = 0;
    coinsBonusCounter = 0.0f;
    scoreLabel->setString("0");
    shootsBonusLabel->setString(formato("%i ( %i )", shootsBonusCounter, lanzamientos));

    // All four rows start stacked on the bottom line and spread out as moverFila lifts them, so
    // each row's final height depends on how many lifts it receives.
    const float bottom = ScaleHelper::visibleOutterboxBottom().y;
    for (Node* node :
         {static_cast<Node*>(scoreSprite.get()), static_cast<Node*>(scoreLabel.get()),
          static_cast<Node*>(shootsBonusSprite.get()), static_cast<Node*>(shootsBonusLabel.get()),
          static_cast<Node*>(timeBonusSprite.get()), static_cast<Node*>(timeBonusLabel.get()),
          static_cast<Node*>(coinsBonusSprite.get()), static_cast<Node*>(coinsBonusLabel.get())}) {
        node->setPositionY(bottom);
    }
    for (Node* node :
         {static_cast<Node*>(timeBonusSprite.get()), static_cast<Node*>(timeBonusLabel.get()),
          static_cast<Node*>(shootsBonusSprite.get()), static_cast<Node*>(shootsBonusLabel.get()),
          static_cast<Node*>(time.get()), static_cast<Node*>(attempts.get())}) {
        node->setOpacity(0);
    }
    std::vector<Node*> appearing = nodosTally();
    appearing.push_back(scoreSprite.get());
    appearing.push_back(scoreLabel.get());
    for (Node* node : appearing) {
        node->setVisible(true);
        node->runAction(FadeIn::create(kDuracionAparecer));
    }
    schedule([this](float dt) { updateScore(dt); }, kKeyScore, intervaloContador);
    // The handle is kept because this one playing sound is paused between phases, resumed by
    // siguienteContador and finally stopped.
    sonidoContador = AudioEngine::getInstance()->playEffect(sonidoSumandoPuntaje, true);
}

void GameplayFinishLayer::seguirHighscore() {
    // With an old record of 900, the label stays at 900 until the running total passes it and then
    // climbs along with it.
    if (scoreCounter > highscoreCounter) {
        highscoreLabel->setString(formato("%i", scoreCounter));
    }
}

// Lifts an icon and its label by the given number of row steps, each 0.6 of the score icon's
// height. Measuring that one icon for every row keeps the spacing even: at a height of 50, each
// step is 30.
void GameplayFinishLayer::moverFila(Node* sprite, Node* label, int veces, float retardo) {
    const float h = scoreSprite->getContentSize().height;
    for (Node* node : {sprite, label}) {
        // Built anew for each node, because an action instance runs on a single target.
        std::vector<RefPtr<FiniteTimeAction>> steps;
        if (retardo > 0.0f) {
            steps.push_back(DelayTime::create(retardo));
        }
        for (int i = 0; i < veces; ++i) {
            steps.push_back(MoveBy::create(kDuracionFila, Vec2(0.0f, kAlturaFila * h)));
        }
        node->runAction(Sequence::create(steps));
    }
}

// Adds one step per tick and closes on the first tick that finds the target reached. For a score
// of 1234, tick 52 shows 1248 and the next one sets 1234 and moves on. A score of 0 closes on the
// first tick.
void GameplayFinishLayer::updateScore(float) {
    consultarUmbrales();
    if (scoreCounter < score) {
        scoreCounter += paso(score);
        totalLabel->setString(formato("%i", scoreCounter));
        scoreLabel->setString(formato("%i", scoreCounter));
        seguirHighscore();
        return;
    }
    unschedule(kKeyScore);
    RefPtr<Action> next = Sequence::create(
        {DelayTime::create(kPausaTrasPuntaje), CallFunc::create([this] { siguienteContador(); })});
    // Without the tag, detenerContadores could not cancel this pause, and the next counter would
    // start after the count had been skipped.
    next->setTag(tagSiguienteContador);
    runAction(next);
    scoreCounter = score;
    totalLabel->setString(formato("%i", scoreCounter));
    scoreLabel->setString(formato("%i", scoreCounter));
    seguirHighscore();
    moverFila(scoreSprite.get(), scoreLabel.get(), 1, 0.0f);
    for (Node* node : {static_cast<Node*>(shootsBonusSprite.get()),
                       static_cast<Node*>(shootsBonusLabel.get()), static_cast<Node*>(attempts.get())}) {
        node->runAction(FadeIn::create(kDuracionFila));
    }
    pausarSonidoContador();
}

// Called at the end of each pause. It starts the phase that contadorActual names and then advances
// it, so it has to run exactly once per pause.
void GameplayFinishLayer::siguienteContador() {
    if (contadorActual == 0) {
        schedule([this](float dt) { updateShootsBonus(dt); }, kKeyShoots, intervaloContador);
    } else if (contadorActual == 1) {
        schedule([this](float dt) { updateCoinsBonus(dt); }, kKeyCoins, intervaloContador);
    }
    AudioEngine::getInstance()->resumeEffect(sonidoContador);
    contadorActual += 1;
}

void GameplayFinishLayer::updateShootsBonus(float) {
    consultarUmbrales();
    const int bonus = scoreLaunches;
    if (shootsBonusCounter < bonus) {
        const int step = paso(bonus);
        shootsBonusCounter = std::max(0, shootsBonusCounter + step);
        // The total goes on from the level's score by the same step, while scoreLabel keeps
        // showing the level's score alone.
        scoreCounter += step;
        totalLabel->setString(formato("%i", scoreCounter));
        seguirHighscore();
        shootsBonusLabel->setString(formato("%i ( %i )", shootsBonusCounter, lanzamientos));
        return;
    }
    shootsBonusCounter = bonus;
    // Both counters may have run past their targets by part of a step; this brings them back to
    // the exact sums. A bonus of 0 comes straight here on its first tick.
    scoreCounter = finalScore;
    // The last tick may have overshot a band and the count now rests on the final score: look once more.
    consultarUmbrales();
    unschedule(kKeyShoots);
    RefPtr<Action> next = Sequence::create(
        {DelayTime::create(kPausaTrasBonus), CallFunc::create([this] { siguienteContador(); })});
    next->setTag(tagSiguienteContador);
    runAction(next);
    seguirHighscore();
    // Together with the lift from updateScore, this leaves the score row three steps up, the shots
    // row two, the time row one and the coins row at the bottom.
    moverFila(scoreSprite.get(), scoreLabel.get(), 2, 0.0f);
    moverFila(shootsBonusSprite.get(), shootsBonusLabel.get(), 2, 0.0f);
    const float h = scoreSprite->getContentSize().height;
    for (Node* node : {static_cast<Node*>(timeBonusSprite.get()), static_cast<Node*>(timeBonusLabel.get())}) {
        // Fading and then lifting takes 0.4 s, as do the double lifts above and the delayed fade
        // of the coins row. That equals kPausaTrasBonus, so the coins start counting once the rows
        // are at rest.
        node->runAction(Sequence::create(
            {FadeIn::create(kDuracionFila), MoveBy::create(kDuracionFila, Vec2(0.0f, kAlturaFila * h))}));
    }
    time->runAction(FadeIn::create(kDuracionFila));
    for (Node* node :
         {static_cast<Node*>(coinsBonusSprite.get()), static_cast<Node*>(coinsBonusLabel.get())}) {
        node->runAction(Sequence::create({DelayTime::create(kDuracionFila), FadeIn::create(kDuracionFila)}));
    }
    totalLabel->setString(formato("%i", scoreCounter));
    shootsBonusLabel->setString(formato("%i ( %i )", shootsBonusCounter, lanzamientos));
    pausarSonidoContador();
}

void GameplayFinishLayer::updateCoinsBonus(float) {
    const int award = bonusCoins;
    if (static_cast<int>(coinsBonusCounter) < award) {
        // Counts in fractions, unlike the other two, so that a small award still takes about 50
        // ticks: 7 coins add 0.14 a tick, and the first whole coin shows on the eighth.
        coinsBonusCounter += static_cast<float>(award) / static_cast<float>(pasosContador);
        const int shown = static_cast<int>(coinsBonusCounter);
        coinsBonusLabel->setString(formato("%i", shown));
        coinsLabel->setString(formato("%i", coinsAntes + shown));
        return;
    }
    // Replaces the summed fractions with the exact award, dropping the rounding error they
    // gathered.
    coinsBonusCounter = static_cast<float>(award);
    unschedule(kKeyCoins);
    coinsBonusLabel->setString(formato("%i", award));
    coinsLabel->setString(formato("%i", award + coinsAntes));
    // Stopped rather than paused, since no phase follows that would resume it.
    detenerSonidoContador();
}

// Turns the running total into the highest star band reached and pops the earned stars up to it.
// With thresholds of 500, 800 and 1200, a total of 650 reaches the first star and exactly 800
// already reaches the second.
void GameplayFinishLayer::consultarUmbrales() {
    const int g = LevelChoice::current.galaxy, l = LevelChoice::current.level,
              d = LevelChoice::current.difficulty;
    const Level* catalogue = Level::sharedLevel();
    int star = -1;
    if (scoreCounter < catalogue->getUmbralInferior(g, l, d)) {
        return;
    } else if (scoreCounter < catalogue->getUmbralMedio(g, l, d)) {
        star = 0;
    } else if (scoreCounter < catalogue->getUmbralSuperior(g, l, d)) {
        star = 1;
    } else {
        star = 2;
    }
    // Only an earned star pops, and only once. A tick wider than a star's band jumps over it: every earned
    // star up to the band reached pops, so none that was earned stays hidden.
    void (GameplayFinishLayer::*sounds[estrellasMaximas])() = {&GameplayFinishLayer::sonidoBolitaA,
                                                               &GameplayFinishLayer::sonidoBolitaB,
                                                               &GameplayFinishLayer::sonidoBolitaC};
    // Caps the band at the stars really earned, since the running total can overshoot for a tick.
    // With none earned this is -1 and the loop does not run.
    const int reached = std::min(star, static_cast<int>(bolasGanadas.size()) - 1);
    for (int k = 0; k <= reached; ++k) {
        Sprite* sprite = bolasGanadas[static_cast<size_t>(k)].get();
        // Both tests are needed: during the 0.4 s wait the scale is still 0 and only the tag shows
        // that a pop is under way, while afterwards the action is gone and only the scale tells.
        if (sprite->getActionByTag(tagEstrella) || sprite->getScaleX() != 0.0f) {
            continue;
        }
        // Copied into the lambda by value, because the sounds array is gone by the time the
        // delayed call runs.
        auto sound = sounds[k];
        RefPtr<Action> pop = Sequence::create(
            {DelayTime::create(kEsperaEstrella), CallFunc::create([this, sound] { (this->*sound)(); }),
             EaseElasticOut::create(ScaleTo::create(kDuracionEstrella, 1.0f))});
        pop->setTag(tagEstrella);
        sprite->runAction(pop);
    }
}

void GameplayFinishLayer::sonidoBolitaA() {
    AudioEngine::getInstance()->playEffect(sonidosEstrella[0]);
}

void GameplayFinishLayer::sonidoBolitaB() {
    AudioEngine::getInstance()->playEffect(sonidosEstrella[1]);
}

void GameplayFinishLayer::sonidoBolitaC() {
    AudioEngine::getInstance()->playEffect(sonidosEstrella[2]);
}

void GameplayFinishLayer::pausarSonidoContador() {
    AudioEngine::getInstance()->pauseEffect(sonidoContador);
}

void GameplayFinishLayer::detenerSonidoContador() {
    AudioEngine::getInstance()->stopEffect(sonidoContador);
}

// Reaching the amounts is not enough: a counter stays scheduled until its closing tick, and during
// a pause no counter is scheduled at all, so the keys and the pause tag are checked too.
bool GameplayFinishLayer::getConteoTerminado() const {
    return scoreCounter >= finalScore && static_cast<int>(coinsBonusCounter) >= bonusCoins &&
           !isScheduled(kKeyScore) && !isScheduled(kKeyShoots) && !isScheduled(kKeyCoins) &&
           !getActionByTag(tagSiguienteContador);
}

void GameplayFinishLayer::detenerContadores() {
    unschedule(kKeyScore);
    unschedule(kKeyShoots);
    unschedule(kKeyCoins);
    // The pause before the next counter would start it again.
    stopActionByTag(tagSiguienteContador);
}

void GameplayFinishLayer::terminarContadores() {
    if (scoreCounter >= finalScore || static_cast<int>(coinsBonusCounter) >= bonusCoins) {
        return;
    }
    // The same values the counters would have closed on, so getConteoTerminado holds once
    // detenerContadores has run.
    scoreCounter = finalScore;
    shootsBonusCounter = scoreLaunches;
    coinsBonusCounter = static_cast<float>(bonusCoins);
    detenerContadores();

    totalLabel->setString(formato("%i", finalScore));
    scoreLabel->setString(formato("%i", score));
    shootsBonusLabel->setString(formato("%i ( %i )", scoreLaunches, lanzamientos));
    coinsBonusLabel->setString(formato("%i", bonusCoins));
    coinsLabel->setString(formato("%i", finalCoins));

    std::vector<Node*> nodes = nodosTally();
    const std::vector<Node*> rows = nodosFilas();
    nodes.insert(nodes.end(), rows.begin(), rows.end());
    for (Node* node : nodes) {
        // Running fades and lifts have to end first, or they would go on changing the opacity and
        // height set here.
        node->stopAllActions();
        node->setVisible(true);
        node->setOpacity(255);
    }
    const float bottom = ScaleHelper::visibleOutterboxBottom().y;
    const float h = scoreSprite->getContentSize().height;
    // Row steps above the bottom line, matching the sum of the lifts in the normal count. If a
    // moverFila call changes its number of steps, this table has to change with it.
    const std::pair<Node*, float> heights[] = {
        {scoreSprite.get(), 3.0f},      {scoreLabel.get(), 3.0f},      {shootsBonusSprite.get(), 2.0f},
        {shootsBonusLabel.get(), 2.0f}, {timeBonusSprite.get(), 1.0f}, {timeBonusLabel.get(), 1.0f},
        {coinsBonusSprite.get(), 0.0f}, {coinsBonusLabel.get(), 0.0f}};
    for (const auto& [node, rowsUp] : heights) {
        node->setPositionY(bottom + rowsUp * kAlturaFila * h);
    }
    if (isNewHighScore) {
        highscoreLabel->setString(formato("%i", finalScore));
    }
    for (const RefPtr<Sprite>& star : bolasGanadas) {
        // Also cancels pops still waiting, along with their sounds; the single sound below takes
        // their place.
        star->stopAllActions();
        star->setScale(1.0f);
        star->setOpacity(255);
    }
    if (!bolasGanadas.empty()) {
        // Plays the sound of the highest star earned: with two stars, index 1. The emptiness test
        // keeps the subtraction from wrapping below zero.
        AudioEngine::getInstance()->playEffect(sonidosEstrella[std::min(bolasGanadas.size(), size_t{3}) - 1]);
    }
    // Drops a pending call to mostrarPuntajes, which would otherwise reset the finished tally and
    // count again from 0.
    fondoOscuro->stopAllActions();
    fondoOscuro->setOpacity(opacidadFondo);
    sol->stopActionByTag(tagSubidaSol);
    // The spot where the interrupted rise would have ended.
    sol->setPosition(circuloGrande->getPosition());
    detenerSonidoContador();
}
