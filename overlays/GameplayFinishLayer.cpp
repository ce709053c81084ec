/*
 * Builds the panel that shows the result of a won level: a turning sun behind a dark cover,
 * circles, a menu of four buttons, and labels for score, bonuses and coins. create runs init,
 * which makes the pieces in an order that lets later ones take their position from earlier ones,
 * then leaves them transparent and the layer hidden. nodosTally and nodosFilas list the pieces for
 * init and for reiniciar, which clears the panel for another win. getCampo reaches the play field
 * through the parent scene, and the setters exchange single pieces.
 */
#include "overlays/GameplayFinishLayer.h"

#include "data/Balance.h"
#include "data/LevelChoice.h"
#include "engine/2d/Animation.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/platform/Device.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "gameplay/GameplayScene.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/CampoJuego.h"
#include "overlays/GameplayFinishPlaneta.h"

#include <cstdio>

using namespace engine;
using Kestrova::ScaleHelper;

namespace {

constexpr const char* kFuenteBlanca = "HUD/ScoreWhiteFont.fnt";
constexpr const char* kFuenteNumeros = "HUD/OrvantaNumbers.fnt";
constexpr const char* kFuenteMonedas = "CoinsScene/CoinsSceneFont.fnt";
constexpr const char* kFuenteDificultad = "WorldSelection/FuenteDificultad.fnt";

constexpr const char* kSol = "Sol_00.png";
// formato fills in the number: 0 gives Sol_00.png, which is also the still picture, and 13 gives
// the last frame.
constexpr const char* kCuadroSol = "Sol_%02i.png";
constexpr int kCuadrosSol = 14;
constexpr float kRetardoCuadroSol = 0.1f;
// Seconds for a full rotation, so 9 degrees a second, while the 14 frames loop every 1.4 seconds.
constexpr float kVueltaSol = 40.0f;

// Shares of the visible box's width, which init turns into points: a box 768 wide gives about 169
// and 269.
constexpr float kRadioCirculos = 0.22f;
constexpr float kRadioBotones = 0.35f;
constexpr float kAlturaCirculoGrande = 100.0f;

constexpr float kPosicionInsignia = 0.85f;
constexpr float kEscalaInsignia = 0.8f;
constexpr float kEscalaInsigniaLatido = 0.7f;
constexpr float kEscalaNext = 1.0f;
constexpr float kEscalaNextLatido = 0.8f;
// One beat is a wait of 1 second, a shrink of 0.3 and an elastic return of 1, so it repeats every
// 2.3 seconds.
constexpr float kEsperaLatido = 1.0f;
constexpr float kDuracionEncoger = 0.3f;
constexpr float kDuracionRebote = 1.0f;
// Applied inside the badge, which is itself at 0.8, so the number rests at 0.6 of its font's size.
constexpr float kEscalaNumeroInsignia = 0.75f;

constexpr float kMargenDificultad = 60.0f;
constexpr float kSeparacionNivel = 10.0f;
// The difficulty and the level keep this much from the right edge, as the coins keep from the left: on
// shapes up to 3:4 the corner is the window's edge.
constexpr float kMargenDerecho = 16.0f;
constexpr float kMargenMonedas = 0.1f;
constexpr float kEscalaMonedas = 0.9f;
constexpr float kEscalaHighscore = 0.8f;
constexpr float kEscalaRecords = 0.6f;

// From back to front: the cover darkens the sun but not the buttons and labels.
constexpr int zSol = 0;
constexpr int zFondo = 1;
constexpr int zTally = 2;

} // namespace

// The ScaleHelper boxes used by init are already in the coordinates of a fitted layer, so the
// scaling can come last. When init fails the result is null and the half-built layer is released
// with the pointer.
RefPtr<GameplayFinishLayer> GameplayFinishLayer::create() {
    RefPtr<GameplayFinishLayer> layer(new GameplayFinishLayer());
    if (!layer->init()) {
        return nullptr;
    }
    ScaleHelper::fitLayer(layer.get());
    return layer;
}

GameplayFinishLayer::GameplayFinishLayer() = default;

// construirSol puts the sun's animation in the cache with this layer as its holder, so the hold
// has to end with the layer.
GameplayFinishLayer::~GameplayFinishLayer() {
    Director::releaseResourcesHeldBy(this);
}

namespace {

// The result can be null, and each caller tests it before placing the label.
RefPtr<LabelBMFont> etiqueta(const std::string& text, const std::string& font) {
    RefPtr<LabelBMFont> label = LabelBMFont::create(text, font);
    return label;
}

// The format must hold exactly one int conversion, as value is all that is passed. Text beyond 63
// characters is cut.
std::string formato(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Spanish is told apart from the rest, and every other language gets the English texts and
// pictures.
bool GameplayFinishLayer::espanol() const {
    return Device::getLanguage() == Device::kSpanish;
}

// The order matters: the big circle is placed from the sun, the menu is made from the buttons, and
// the total is placed from the big circle. Labels are checked right after they are built because
// nodosTally and nodosFilas list them untested, and the loops at the end would call into a null
// one.
bool GameplayFinishLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const Rect box = ScaleHelper::visibleOutterBox();
    fondoOscuro = LayerColor::create(Color4B{0, 0, 0, 0}, box.size.width, box.size.height);
    if (!fondoOscuro) {
        return false;
    }
    // Over the whole window, beyond the box the tally is laid out in.
    ScaleHelper::spanOuterBox(fondoOscuro.get());
    addChild(fondoOscuro, zFondo);
    radioBotones = kRadioBotones * box.size.width;
    radioCirculos = kRadioCirculos * box.size.width;

    construirSol();
    construirBotones();
    circuloGrande = Sprite::createNamed("HUD_Completed_CirculoGrande.png");
    circuloGrande->setPosition(sol->getPosition() + Vec2(0.0f, kAlturaCirculoGrande));
    addChild(circuloGrande, zFondo);
    circuloBlanco = Sprite::createNamed("HUD_Completed_CirculoBlanco.png");
    circuloBlanco->setPosition(circuloGrande->getPosition());
    addChild(circuloBlanco, zFondo);

    menuOpciones = Menu::create({botonMenu, botonReiniciar, botonNext, botonShop});
    if (!menuOpciones) {
        return false;
    }
    menuOpciones->setPosition(Vec2(0.0f, 0.0f));
    addChild(menuOpciones, zTally);

    construirEtiquetas();
    if (!totalLabel || !highscoreLabel || !levelLabel || !difficultyLabel || !coinsLabel) {
        return false;
    }
    for (int i = 0; i < estrellasMaximas; ++i) {
        RefPtr<Sprite> circle = Sprite::createNamed("HUD_Completed_BolaNegra.png");
        addChild(circle, zTally);
        circulos.push_back(circle);
    }
    construirFilas();
    if (!scoreLabel || !shootsBonusLabel || !timeBonusLabel || !coinsBonusLabel || !attempts || !time) {
        return false;
    }

    for (Node* node : nodosTally()) {
        node->setOpacity(0);
    }
    for (Node* node : nodosFilas()) {
        node->setOpacity(0);
    }
    // The circles are in the tally list too, so they are now both transparent and hidden; showing
    // one means undoing both.
    for (const RefPtr<Sprite>& circle : circulos) {
        circle->setVisible(false);
    }
    setVisible(false);
    return true;
}

// The sun gets two endless actions side by side, the rotation and the frame loop, and nothing here
// starts them a second time.
void GameplayFinishLayer::construirSol() {
    sol = Sprite::createNamed(kSol);
    sol->setPosition(ScaleHelper::visibleOutterboxCenter());
    addChild(sol, zSol);
    sol->runAction(RepeatForever::create(RotateBy::create(kVueltaSol, 360.0f)));

    // Built every time rather than looked up first: the cache counts a failed lookup as a missing asset,
    // and the frames are the same each time.
    std::vector<RefPtr<SpriteFrame>> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (int i = 0; i < kCuadrosSol; ++i) {
        if (RefPtr<SpriteFrame> frame = cache->getSpriteFrameByName(formato(kCuadroSol, i))) {
            frames.push_back(frame);
        }
    }
    // Without a single frame the sun still rotates, showing its still picture.
    if (frames.empty()) {
        return;
    }
    RefPtr<Animation> animation = Animation::createWithSpriteFrames(frames, kRetardoCuadroSol);
    AnimationCache::getInstance()->addAnimation(animation, kSol, this);
    sol->runAction(RepeatForever::create(Animate::create(animation)));
}

// Each button takes two sprites of the same frame, one for each state, since a node can have only
// one parent. The handlers keep a bare pointer to this layer, so a button must not be pressed
// after the layer is gone.
void GameplayFinishLayer::construirBotones() {
    auto boton = [](const char* frame, std::function<void()> handler) {
        return MenuItemSprite::create(Sprite::createNamed(frame), Sprite::createNamed(frame),
                                      [handler = std::move(handler)](MenuItem*) { handler(); });
    };
    botonMenu = boton("HUD_Completed_LevelSelectionNivel.png", [this] { opcionMenu(); });
    botonReiniciar = boton("HUD_Completed_ReiniciarNivel.png", [this] { opcionReiniciar(); });
    botonNext = boton("HUD_Completed_SiguienteNivel.png", [this] { opcionNext(); });
    botonShop = boton("HUD_Completed_Shop.png", [this] { opcionShop(); });
    botonMenu->setName(nombreMenu);
    botonReiniciar->setName(nombreReiniciar);
    botonNext->setName(nombreNext);
    botonShop->setName(nombreShop);

    const Size shop = botonShop->getContentSize();
    notificacion = Sprite::createNamed("HUD_Completed_Notificacion.png");
    // Close to the upper right corner: on a button of 100 by 100 the badge sits at (85, 85).
    notificacion->setPosition(Vec2(kPosicionInsignia * shop.width, kPosicionInsignia * shop.height));
    notificacion->setScale(kEscalaInsignia);
    botonShop->addChild(notificacion, 0, 0);
    // The beat belongs to the badge, which is in neither node list, so reiniciar does not stop it.
    // The same goes for the beat of botonNext below.
    notificacion->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(kEsperaLatido),
                          EaseSineInOut::create(ScaleTo::create(kDuracionEncoger, kEscalaInsigniaLatido)),
                          EaseElasticOut::create(ScaleTo::create(kDuracionRebote, kEscalaInsignia))})));

    notificacionLabel = etiqueta("0", kFuenteMonedas);
    // The one label the panel can do without: init does not check it, and nodosTally adds it only
    // when it exists.
    if (notificacionLabel) {
        const Size badge = notificacion->getContentSize();
        notificacionLabel->setPosition(Vec2(0.53f * badge.width, 0.5f * badge.height));
        notificacionLabel->setScale(kEscalaNumeroInsignia);
        notificacionLabel->setOpacity(0);
        notificacion->addChild(notificacionLabel, 0, 0);
    }

    botonNext->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(kEsperaLatido),
                          EaseSineInOut::create(ScaleTo::create(kDuracionEncoger, kEscalaNextLatido)),
                          EaseElasticOut::create(ScaleTo::create(kDuracionRebote, kEscalaNext))})));
}

void GameplayFinishLayer::construirEtiquetas() {
    const bool es = espanol();
    // Easy is the starting value, so any difficulty other than 1 or 2 reads as easy.
    const char* dificultad = es ? "Facil" : "Easy";
    if (LevelChoice::current.difficulty == 1) {
        dificultad = "Normal";
    } else if (LevelChoice::current.difficulty == 2) {
        dificultad = es ? "Dificil" : "Hard";
    }
    difficultyLabel = etiqueta(dificultad, kFuenteDificultad);
    if (difficultyLabel) {
        difficultyLabel->setAnchorPoint(Vec2(1.0f, 1.0f));
        difficultyLabel->setPosition(ScaleHelper::visibleOutterboxRightTop() -
                                     Vec2(kMargenDerecho, kMargenDificultad));
        addChild(difficultyLabel, zTally);
    }
    // Galaxy and level count from 0 but are shown from 1: galaxy 0, level 4 reads "1 - 05".
    char nivel[32];
    std::snprintf(nivel, sizeof nivel, "%i - %02i", LevelChoice::current.galaxy + 1,
                  LevelChoice::current.level + 1);
    levelLabel = etiqueta(nivel, kFuenteBlanca);
    if (levelLabel && difficultyLabel) {
        levelLabel->setAnchorPoint(Vec2(1.0f, 1.0f));
        // Under the difficulty name, not across it.
        levelLabel->setPosition(difficultyLabel->getPosition() -
                                Vec2(0.0f, difficultyLabel->getContentSize().height + kSeparacionNivel));
        addChild(levelLabel, zTally);
    }

    coinsLogo = Sprite::createNamed("HUD_Completed_CoinsLogo.png");
    // The margin is a tenth of the logo's unscaled width on both axes: a logo 100 wide sits 10
    // points in and 10 down.
    const float w = coinsLogo->getContentSize().width;
    coinsLogo->setAnchorPoint(Vec2(0.0f, 1.0f));
    coinsLogo->setPosition(ScaleHelper::visibleOutterboxLeftTop() +
                           Vec2(kMargenMonedas * w, -kMargenMonedas * w));
    coinsLogo->setScale(kEscalaMonedas);
    addChild(coinsLogo, zTally);
    coinsLabel = etiqueta(formato("%i", Balance::coins()), kFuenteMonedas);
    if (coinsLabel) {
        const Size logo = coinsLogo->getContentSize();
        // As a child of the logo the count moves and scales with it. It starts a quarter of the
        // logo's width beyond the logo's right edge and grows to the right, so a long number does
        // not run into the picture.
        coinsLabel->setPosition(Vec2(1.25f * logo.width, 0.5f * logo.height));
        coinsLabel->setAnchorPoint(Vec2(0.0f, 0.55f));
        coinsLogo->addChild(coinsLabel, 0, 0);
    }

    totalSprite = Sprite::createNamed("HUD_Completed_Total.png");
    // The picture stands on this point and the total below hangs from it, so the two meet there
    // whatever their heights.
    totalSprite->setAnchorPoint(Vec2(0.5f, 0.0f));
    totalSprite->setPosition(circuloGrande->getPosition() +
                             Vec2(0.0f, -0.2f * totalSprite->getContentSize().height));
    addChild(totalSprite, zTally);
    totalLabel = etiqueta("0", kFuenteBlanca);
    if (totalLabel) {
        totalLabel->setAnchorPoint(Vec2(0.5f, 1.0f));
        totalLabel->setPosition(totalSprite->getPosition());
        addChild(totalLabel, zTally);
    }
    highscoreLabel = etiqueta("0", kFuenteNumeros);
    if (highscoreLabel && totalLabel) {
        highscoreLabel->setAnchorPoint(Vec2(0.5f, 1.0f));
        highscoreLabel->setScale(kEscalaHighscore);
        // Slightly less than the total's full height: a total 50 high puts this label 45 below the
        // shared point, close under the digits.
        highscoreLabel->setPosition(totalSprite->getPosition() +
                                    Vec2(0.0f, -0.9f * totalLabel->getContentSize().height));
        addChild(highscoreLabel, zTally);
    }
}

// If a label cannot be made it returns early, leaving time and attempts unset; init finds the gap
// and fails as a whole.
void GameplayFinishLayer::construirFilas() {
    const bool es = espanol();
    scoreSprite = Sprite::createNamed(es ? "HUD_Completed_Puntaje.png" : "HUD_Completed_Score.png");
    shootsBonusSprite =
        Sprite::createNamed(es ? "HUD_Completed_TiroBonus.png" : "HUD_Completed_ShootsBonus.png");
    timeBonusSprite = Sprite::createNamed(es ? "HUD_Completed_Tiempo.png" : "HUD_Completed_TimeBonus.png");
    coinsBonusSprite = Sprite::createNamed(es ? "HUD_Completed_Monedas.png" : "HUD_Completed_Coins.png");
    scoreLabel = etiqueta("0", kFuenteBlanca);
    timeBonusLabel = etiqueta("000", kFuenteBlanca);
    coinsBonusLabel = etiqueta("0", kFuenteBlanca);
    shootsBonusLabel = etiqueta("000", kFuenteBlanca);
    if (!scoreLabel || !timeBonusLabel || !coinsBonusLabel || !shootsBonusLabel) {
        return;
    }
    // The rows all start from this one point at the bottom centre. Pictures are anchored by their
    // right edge and numbers by their left, so a number begins where its picture ends.
    const Vec2 fondo(ScaleHelper::visibleOutterboxCenter().x, ScaleHelper::visibleOutterboxBottom().y);
    for (Sprite* sprite :
         {scoreSprite.get(), shootsBonusSprite.get(), timeBonusSprite.get(), coinsBonusSprite.get()}) {
        sprite->setAnchorPoint(Vec2(1.0f, 0.1f));
        sprite->setPosition(fondo);
        addChild(sprite, zTally);
    }
    for (LabelBMFont* label :
         {scoreLabel.get(), timeBonusLabel.get(), coinsBonusLabel.get(), shootsBonusLabel.get()}) {
        label->setAnchorPoint(Vec2(0.0f, 0.0f));
        label->setPosition(fondo);
        addChild(label, zTally);
    }

    time = etiqueta("", kFuenteNumeros);
    attempts = etiqueta("", kFuenteNumeros);
    if (!time || !attempts) {
        return;
    }
    // Each of these labels is paired with the picture that becomes its parent, so it moves along
    // with that picture.
    const std::pair<LabelBMFont*, Sprite*> records[] = {{time.get(), timeBonusSprite.get()},
                                                        {attempts.get(), shootsBonusSprite.get()}};
    for (const auto& [label, parent] : records) {
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        label->setScale(kEscalaRecords);
        label->setPosition(Vec2(0.0f, 0.35f * parent->getContentSize().height));
        parent->addChild(label, 0);
    }
}

// Children such as coinsLabel are listed beside their parents, so each gets an opacity of its own.
// Apart from the badge's number every entry is taken as present, so call this only once the labels
// and the menu exist.
std::vector<Node*> GameplayFinishLayer::nodosTally() const {
    std::vector<Node*> nodes = {circuloGrande.get(),  circuloBlanco.get(), menuOpciones.get(),
                                highscoreLabel.get(), totalLabel.get(),    totalSprite.get(),
                                levelLabel.get(),     coinsLogo.get(),     coinsLabel.get(),
                                difficultyLabel.get()};
    if (notificacionLabel) {
        nodes.push_back(notificacionLabel.get());
    }
    for (const RefPtr<Sprite>& circle : circulos) {
        nodes.push_back(circle.get());
    }
    return nodes;
}

// No entry is tested for null, so it is usable only after construirFilas has run to its end.
std::vector<Node*> GameplayFinishLayer::nodosFilas() const {
    return {scoreSprite.get(),       scoreLabel.get(),
            shootsBonusSprite.get(), shootsBonusLabel.get(),
            timeBonusSprite.get(),   timeBonusLabel.get(),
            coinsBonusSprite.get(),  coinsBonusLabel.get(),
            attempts.get(),          time.get()};
}

// Can be called at any point of the count, and does nothing while there is no sun. Actions are
// stopped before the opacity is set, as a fade still running would raise it again.
void GameplayFinishLayer::reiniciar() {
    if (!sol) {
        return;
    }
    // A retry during the count must not leave a counter to run again at the next win.
    detenerContadores();
    // The tree and the list can each hold on to a planet, so both are emptied.
    sol->removeAllChildren(true);
    planetas.clear();
    fondoOscuro->stopAllActions();
    fondoOscuro->setOpacity(0);
    for (Node* node : nodosTally()) {
        node->stopAllActions();
        node->setOpacity(0);
    }
    for (Node* node : nodosFilas()) {
        node->stopAllActions();
        node->setOpacity(0);
    }
    // Only the action with this tag is stopped. Stopping them all would also end the rotation and
    // the frame loop, which are started only in construirSol.
    sol->stopActionByTag(tagSubidaSol);
    sol->setPosition(ScaleHelper::visibleOutterboxCenter());
    for (const RefPtr<Sprite>& circle : circulos) {
        circle->stopAllActions();
        circle->setVisible(false);
    }
}

// Null when the layer has no parent or its parent is not a GameplayScene.
GameplayScene* GameplayFinishLayer::getScene() const {
    return dynamic_cast<GameplayScene*>(getParent());
}

// Passes on the null from getScene, so a caller must be ready to find no field.
CampoJuego* GameplayFinishLayer::getCampo() const {
    GameplayScene* scene = getScene();
    return scene ? scene->getCampo() : nullptr;
}

// The figures go under one "tally" key, apart from the report's other entries; an earlier "tally"
// is replaced.
void GameplayFinishLayer::describeForReport(ValueMap& report) const {
    ValueMap tally;
    tally["finalScore"] = Value(finalScore);
    tally["finalCoins"] = Value(finalCoins);
    tally["stars"] = Value(estrellasGanadas);
    tally["isNewHighScore"] = Value(isNewHighScore);
    tally["scoreCounter"] = Value(scoreCounter);
    tally["done"] = Value(getConteoTerminado());
    tally["tiempoTotal"] = Value(static_cast<double>(tiempoTotal));
    report["tally"] = Value(std::move(tally));
}

// This setter and those below change only which object the layer refers to. The old node stays
// where it is in the tree, and the new one is not added, placed or given a handler here.
void GameplayFinishLayer::setBotonMenu(MenuItemSprite* value) {
    botonMenu = value;
}
void GameplayFinishLayer::setBotonReiniciar(MenuItemSprite* value) {
    botonReiniciar = value;
}
void GameplayFinishLayer::setBotonNext(MenuItemSprite* value) {
    botonNext = value;
}
// The badge and its number remain children of the button they were added to.
void GameplayFinishLayer::setBotonShop(MenuItemSprite* value) {
    botonShop = value;
}
// nodosTally passes these on and reiniciar uses each of them, so no entry may be null.
void GameplayFinishLayer::setCirculos(const std::vector<RefPtr<Sprite>>& value) {
    circulos = value;
}
// Must not be null either, for the same reason; this goes for the other labels and the row
// pictures too.
void GameplayFinishLayer::setLevelLabel(LabelBMFont* value) {
    levelLabel = value;
}
void GameplayFinishLayer::setScoreLabel(LabelBMFont* value) {
    scoreLabel = value;
}
// The high score label was placed by the height of the total made in construirEtiquetas, and a
// swap does not move it.
void GameplayFinishLayer::setTotalLabel(LabelBMFont* value) {
    totalLabel = value;
}
void GameplayFinishLayer::setHighscoreLabel(LabelBMFont* value) {
    highscoreLabel = value;
}
void GameplayFinishLayer::setTimeBonusLabel(LabelBMFont* value) {
    timeBonusLabel = value;
}
void GameplayFinishLayer::setShootsBonusLabel(LabelBMFont* value) {
    shootsBonusLabel = value;
}
void GameplayFinishLayer::setCoinsBonusLabel(LabelBMFont* value) {
    coinsBonusLabel = value;
}
// The label from construirFilas is a child of the shots picture, unlike the row numbers, which are
// children of the layer.
void GameplayFinishLayer::setAttempts(LabelBMFont* value) {
    attempts = value;
}
void GameplayFinishLayer::setTime(LabelBMFont* value) {
    time = value;
}
// The time label hangs on the picture made in construirFilas and does not move over to the new
// one.
void GameplayFinishLayer::setTimeBonusSprite(Sprite* value) {
    timeBonusSprite = value;
}
// Likewise, the attempts label stays with the earlier picture.
void GameplayFinishLayer::setShootsBonusSprite(Sprite* value) {
    shootsBonusSprite = value;
}
void GameplayFinishLayer::setCoinsBonusSprite(Sprite* value) {
    coinsBonusSprite = value;
}
void GameplayFinishLayer::setScoreSprite(Sprite* value) {
    scoreSprite = value;
}
// A null sun turns reiniciar into a call that does nothing. A new sun gets neither the rotation
// nor the frame loop from here.
void GameplayFinishLayer::setSol(Sprite* value) {
    sol = value;
}
// reiniciar empties this list, but takes out of the tree only the nodes that are children of the
// sun.
void GameplayFinishLayer::setPlanetas(const std::vector<RefPtr<GameplayFinishPlaneta>>& value) {
    planetas = value;
}
