/*
 * Shows one galaxy's levels as pages of balls, with the record, progress and difficulty in a
 * panel, and leads on to play or back to the galaxies. LevelChoice carries the galaxy, level and
 * difficulty in, and carries the player's choice out again. init builds the nodes first, then
 * seleccionarDificultad fills them from Level's records, and it runs again at each change of
 * difficulty. Touches either turn a page or start a leave through salida. abrirSalida then builds
 * the next scene, and descubrir restores this screen if that is refused. update moves the arrows
 * and the progress bar.
 */
#include "scenes/LevelScene.h"

#include "data/Level.h"
#include "data/LevelChoice.h"
#include "data/SettingsKeys.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "kestrova/DesignRect.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"
#include "scenes/PiezasSeleccion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;
using Kestrova::DesignRect;
using Kestrova::ScaleHelper;

// Indexed by galaxy, in the same order as titulosGalaxia. Its length also bounds the galaxy number
// in abrirNiveles and init, so a new galaxy needs an entry in both arrays.
const std::array<std::string, 4> LevelScene::bolasGalaxia = {
    "LevelSelection_BolaPurpura.png", "LevelSelection_BolaAzul.png", "LevelSelection_BolaRoja.png",
    "LevelSelection_BolaVerde.png"};
const std::array<std::string, 4> LevelScene::titulosGalaxia = {
    "WorldSelection_BodeGalaxy.png", "WorldSelection_SeyfertGalaxy.png", "WorldSelection_StarburstGalaxy.png",
    "WorldSelection_SacGalaxy.png"};
const std::string LevelScene::sonidoDificultad = "Sounds/pandero1.mp3";
const std::string LevelScene::sonidoNivel = "Sounds/IngresarNivel.mp3";

namespace {

constexpr const char* kHojaSeleccion = "WorldSelection/WorldSelection";
constexpr const char* kCandado = "LevelSelection_BolaCandado.png";
constexpr const char* kBolinLleno = "LevelSelection_BolinLleno.png";
constexpr const char* kBolinVacio = "LevelSelection_BolinVacio.png";
constexpr const char* kFuenteNiveles = "WorldSelection/OrvantaLevelFont.fnt";
// Grid: a column step of 1.1 ball widths, a row step of the ball's height plus 0.1 of its width; the grid
// stands 0.06 of the design height above the visible centre.
constexpr float kPasoColumna = 1.1f;
constexpr float kSeparacionFila = 0.1f;
constexpr float kAlturaGrilla = 0.06f;
// Share of the design height above the bottom of the visible box, while kAlturaFlechas is measured
// up from the middle of its sides.
constexpr float kAlturaPuntos = 0.29f;
constexpr float kAlturaFlechas = 0.06f;
// Degrees between one bolin of a level and the next around its ball.
constexpr float kGiroBolines = 120.0f;
// Panel: the difficulty button, the multiplier under it, the record on the right (shares of the panel).
constexpr float kBotonX = 0.26f;
constexpr float kBotonY = 0.7f;
// Share of the frame's own height, not of the panel; being negative, it puts the frame's centre
// below the button's bottom edge.
constexpr float kMarcoY = -0.3f;
// A plain distance from the button's bottom edge, not a share like its neighbours.
constexpr float kRotuloDificultadY = 28.0f;
constexpr float kMultiplicadorY = 0.2f;
constexpr float kPuntajeX = 0.74f;
constexpr float kRotuloPuntajeY = 0.6f;
constexpr float kPuntajeY = 0.3f;
constexpr float kEscalaRotulo = 0.8f;

// Both name arrays are indexed by difficulty, so the index has to be clamped to 0-2 first, as
// seleccionarDificultad does.
const std::array<const char*, 3> kDificultadEs = {"Facil", "Normal", "Dificil"};
const std::array<const char*, 3> kDificultadEn = {"Easy", "Normal", "Hard"};

// "G", "G:L" or "G:L:D", each a whole number.
bool leerNumeros(const std::string& text, std::vector<int>& values) {
    // Cuts the text at each colon. "2:5" gives 2, then 5, and ends with at = 4, past the size of
    // 3. On false, values may already hold the parts read so far.
    size_t at = 0;
    // The comparison includes the size itself so that an empty text or a trailing colon, as in
    // "2:", yields one more empty part and is refused.
    while (at <= text.size()) {
        const size_t end = std::min(text.find(':', at), text.size());
        const std::string part = text.substr(at, end - at);
        // At most six digits keeps std::stoi within the range of an int, and accepting digits
        // alone rules out signs and spaces.
        if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        values.push_back(std::stoi(part));
        at = end + 1;
    }
    return !values.empty() && values.size() <= 3;
}

RefPtr<Scene> abrirNiveles(const std::string& arguments) {
    std::vector<int> values;
    if (!leerNumeros(arguments, values)) {
        return nullptr;
    }
    // leerNumeros lets no sign through, so the number cannot be negative and the upper bound is
    // the one left to check.
    const int g = values[0];
    if (g >=
        std::min(Level::sharedLevel()->galaxyCount(), static_cast<int>(LevelScene::bolasGalaxia.size()))) {
        return nullptr;
    }
    int d = values.size() > 2
                ? values[2]
                : UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kDifficultySelected);
    // A difficulty given in the arguments is refused when too high, while a stored one out of
    // range is merely clamped below.
    if (values.size() > 2 && d > Level::kDifficultyHard) {
        return nullptr;
    }
    // Written once the arguments have passed, so a refused request leaves the current choice
    // untouched. The level is not checked here; init brings it to an existing page.
    LevelChoice::current.galaxy = g;
    LevelChoice::current.level = values.size() > 1 ? values[1] : 0;
    LevelChoice::current.difficulty = std::clamp(d, Level::kDifficultyEasy, Level::kDifficultyHard);
    return LevelScene::scene();
}

const SceneRegistry::Entry registro(LevelScene::nombreRegistro, abrirNiveles,
                                    "levels:G[:L[:D]]  the level selection of galaxy G on level L's page at "
                                    "difficulty D (default: the stored one)");

} // namespace

// Returns null when the scene or the layer cannot be built, so callers have to check the result.
RefPtr<Scene> LevelScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<LevelScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

RefPtr<LevelScene> LevelScene::create() {
    RefPtr<LevelScene> layer(new LevelScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

// Rounds up and gives at least one page, even without levels. If a page held 9, 10 levels would
// give (10 + 8) / 9 = 2 pages.
int LevelScene::paginas(int levels) {
    return std::max(1, (levels + nivelesPorPagina - 1) / nivelesPorPagina);
}

// A level past the end falls on the last page. The clamp needs its upper bound not below 0, which
// holds because paginas returns at least 1.
int LevelScene::paginaDe(int level, int levels) {
    return std::clamp(level / nivelesPorPagina, 0, paginas(levels) - 1);
}

float LevelScene::getPageWidth() const {
    return anchoPagina;
}

// Finds the Speed action by the tag construirNiveles gave it; null when the bolin carries no such
// action.
Speed* LevelScene::getBulletSpeed(int level, int k) const {
    return dynamic_cast<Speed*>(getScoreBullet(level, k)->getActionByTag(tagVelocidad));
}

bool LevelScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    Kestrova::Random::reseedFromClock();
    PiezasSeleccion::musicaSiCalla();

    // Clamped because the galaxy indexes the ball and title arrays.
    galaxy = std::clamp(LevelChoice::current.galaxy, 0, static_cast<int>(bolasGalaxia.size()) - 1);
    levelCount = std::max(0, Level::sharedLevel()->count(galaxy));
    cantidadPaginas = paginas(levelCount);
    currentPage = paginaDe(std::max(0, LevelChoice::current.level), levelCount);
    // Kept as received, without a range check, which is why descubrir tests it before using it as
    // an index.
    chosenLevel = LevelChoice::current.level;

    // Held, not merely loaded: the galaxy selection this screen usually follows holds the same sheet and
    // lets it go when its fade ends, after this screen was built. Decoded side by side with the galaxy's
    // universe and the fonts, which all show from the first frame.
    SpriteFrameCache::getInstance()->holdSpriteFrames(
        SpriteFrameCache::sheetsNamed({kHojaSeleccion, "Fondos/Universo" + std::to_string(galaxy + 1)}), this,
        PiezasSeleccion::paginasFuentes({kFuenteNiveles}));
    // Galaxy numbers start at 0 and the art at 1, so galaxy 0 shows "Universo1.png".
    PiezasSeleccion::fondo(this, "Universo" + std::to_string(galaxy + 1) + ".png");
    PiezasSeleccion::monedas(this);

    // A page apart is a window apart, so the pages beside the one shown stay out of the window on any shape.
    anchoPagina = ScaleHelper::windowBox().size.width;
    // anchoPagina and currentPage must be set by now, since construirNiveles places the balls and
    // this node with them.
    pagesNode = Node::create();
    if (!pagesNode) {
        return false;
    }
    addChild(pagesNode);
    construirNiveles();
    construirPaginas();
    construirPanel();
    // Comes after the three builders because it writes to the balls, labels, icon and bar they
    // create.
    seleccionarDificultad();

    homeButton = PiezasSeleccion::home(this, nombreHome);
    fadeLayer = PiezasSeleccion::cubierta(this, Color3B::black());
    ScaleHelper::fitLayer(this);
    scheduleUpdate();
    return true;
}

void LevelScene::construirNiveles() {
    // Made for its size alone, which spaces the whole grid. The balls themselves start with the
    // padlock frame until seleccionarDificultad gives each its own.
    RefPtr<Sprite> muestra = Sprite::createNamed(bolasGalaxia[0]);
    const float w = muestra->getContentSize().width;
    const float h = muestra->getContentSize().height;
    const float pagina = getPageWidth();
    // Negative, so each further row stands lower. origen lies one column left of the centre and
    // one row above the raised middle. With three columns, level index 4 is in column 1 and row 1,
    // exactly on that middle.
    const float paso = -(kSeparacionFila * w + h);
    const Vec2 origen =
        ScaleHelper::visibleOutterboxCenter() +
        Vec2(-kPasoColumna * w, kSeparacionFila * w + h + kAlturaGrilla * DesignRect::getHeight());

    RefPtr<Sprite> titulo = Sprite::createNamed(titulosGalaxia[galaxy]);
    titulo->setAnchorPoint(Vec2(0.5f, 0.8f));
    // Subtracting the negative step puts the title one row above the first balls. It belongs to
    // the layer and not to pagesNode, so it stays put while the pages slide.
    titulo->setPosition(Vec2(ScaleHelper::visibleOutterboxTop().x, origen.y - paso));
    addChild(titulo);

    // Page p is laid out p widths to the right, and moving the node left by as much brings it into
    // view: page 2 with a width of 1000 puts the node at -2000.
    pagesNode->setPosition(Vec2(-currentPage * pagina, 0.0f));
    for (int i = 0; i < levelCount; ++i) {
        // Column and row both wrap at columnas, so this fits pages of columnas by columnas levels.
        // A larger nivelesPorPagina would put two balls of a page on the same spot.
        const Vec2 at = origen + Vec2((i % columnas) * kPasoColumna * w + (i / nivelesPorPagina) * pagina,
                                      ((i / columnas) % columnas) * paso);
        RefPtr<Sprite> bola = Sprite::createNamed(kCandado);
        bola->setPosition(at);
        bola->setTag(i);
        bola->setName(nombreNivel(i));
        bola->setTouchable(true);
        pagesNode->addChild(bola);
        levelBalls.push_back(bola);

        RefPtr<LabelBMFont> numero = LabelBMFont::create(PiezasSeleccion::texto(i + 1), kFuenteNiveles);
        if (!numero) {
            numero = LabelBMFont::create("", PiezasSeleccion::fuenteDificultad);
        }
        if (numero) {
            numero->setAnchorPoint(Vec2(0.32f, 0.5f));
            numero->setPosition(at);
            pagesNode->addChild(numero, 1);
        }
        // Pushed even when null, so that levelLabels[i] keeps matching levelBalls[i];
        // seleccionarDificultad tests each label before using it.
        levelLabels.push_back(numero);

        for (int k = 0; k < bolinesPorNivel; ++k) {
            RefPtr<Sprite> bolin = Sprite::createNamed(kBolinLleno);
            // The anchor lies 0.6 of a width outside the bolin's left edge and sits on the ball's
            // centre, so rotating the sprite makes it circle the ball rather than spin in place.
            bolin->setAnchorPoint(Vec2(-0.6f, 0.5f));
            bolin->setPosition(at);
            bolin->setRotation(k * kGiroBolines);
            bolin->setTag(i);
            // The endless turn is wrapped in a Speed so that seleccionarDificultad can change its
            // rate while it runs, without restarting the action or losing the spacing between
            // bolines.
            RefPtr<Speed> giro =
                Speed::create(RepeatForever::create(RotateBy::create(1.0f, gradosPorSegundo)), 1.0f);
            giro->setTag(tagVelocidad);
            bolin->runAction(giro);
            pagesNode->addChild(bolin, 1);
            scoreBullets.push_back(bolin);
        }
    }
}

void LevelScene::construirPaginas() {
    const Rect exterior = ScaleHelper::visibleOutterBox();
    for (int p = 0; p < cantidadPaginas; ++p) {
        RefPtr<Sprite> vacio = Sprite::createNamed("LevelSelection_CirculoVacio.png");
        RefPtr<Sprite> lleno = Sprite::createNamed("LevelSelection_CirculoLleno.png");
        const float d = vacio->getContentSize().width;
        // Each dot is anchored at its left edge, so the row is centred: three dots of width 20
        // start at -30, -10 and 10 from the middle and end at 30.
        const Vec2 at(exterior.getMidX() - 0.5f * cantidadPaginas * d + p * d,
                      exterior.getMinY() + kAlturaPuntos * DesignRect::getHeight());
        for (const RefPtr<Sprite>& dot : {vacio, lleno}) {
            dot->setAnchorPoint(Vec2(0.0f, 0.5f));
            dot->setPosition(at);
            addChild(dot);
        }
        // Both dots of a page share one spot, and their opacities decide which is seen.
        // cambiarPagina swaps them.
        lleno->setOpacity(p == currentPage ? 255 : 0);
        vacio->setOpacity(p == currentPage ? 0 : 255);
        pageDotsEmpty.push_back(vacio);
        pageDotsFull.push_back(lleno);
    }
    const float alto = kAlturaFlechas * DesignRect::getHeight();
    nextArrow = Sprite::createNamed("LevelSelection_Next.png");
    // An anchor beyond the sprite's right edge leaves a gap of 0.4 widths to the side of the
    // screen; the back arrow mirrors it with -0.4.
    nextArrow->setAnchorPoint(Vec2(1.4f, 0.5f));
    nextArrow->setPosition(ScaleHelper::visibleOutterboxRight() + Vec2(0.0f, alto));
    nextArrow->setName(nombrePaginaSiguiente);
    nextArrow->setTouchable(true);
    addChild(nextArrow);
    backArrow = Sprite::createNamed("LevelSelection_Back.png");
    backArrow->setAnchorPoint(Vec2(-0.4f, 0.5f));
    backArrow->setPosition(ScaleHelper::visibleOutterboxLeft() + Vec2(0.0f, alto));
    backArrow->setName(nombrePaginaAnterior);
    backArrow->setTouchable(true);
    addChild(backArrow);
    // update sways the arrows around these values, so they must be read after both arrows have
    // been placed.
    nextArrowBaseX = nextArrow->getPositionX();
    backArrowBaseX = backArrow->getPositionX();
    flechasSegunPagina();
}

void LevelScene::construirPanel() {
    RefPtr<Sprite> panel = PiezasSeleccion::panel(this);
    const Size ps = panel->getContentSize();
    difficultyButton = MenuItemSprite::create(Sprite::createNamed("LevelSelection_CuadroDificultad.png"),
                                              Sprite::createNamed("LevelSelection_CuadroDificultadTrazo.png"),
                                              [this](MenuItem*) { dificultadCallback(); });
    difficultyButton->setName(nombreDificultad);
    difficultyButton->setPosition(Vec2(kBotonX * ps.width, kBotonY * ps.height));
    RefPtr<Menu> menu = Menu::create({difficultyButton});
    menu->setPosition(Vec2(0.0f, 0.0f));
    panel->addChild(menu);

    const Size bs = difficultyButton->getContentSize();
    RefPtr<Sprite> marco = Sprite::createNamed("LevelSelection_BarraProgreso.png");
    marco->setPosition(Vec2(0.5f * bs.width, kMarcoY * marco->getContentSize().height));
    difficultyButton->addChild(marco);
    difficultyLabel = LabelBMFont::create("", PiezasSeleccion::fuenteDificultad);
    if (difficultyLabel) {
        difficultyLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        difficultyLabel->setPosition(Vec2(0.5f * bs.width, kRotuloDificultadY));
        difficultyButton->addChild(difficultyLabel);
    }
    progressBar = ProgressTimer::create(Sprite::createNamed("LevelSelection_BarraAzul.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    // Grows in width alone, and the midpoint on the left edge makes it fill from left to right.
    progressBar->setBarChangeRate(Vec2(1.0f, 0.0f));
    progressBar->setMidpoint(Vec2(0.0f, 0.5f));
    progressBar->setPercentage(0.0f);
    progressBar->setPosition(marco->getPosition());
    difficultyButton->addChild(progressBar);
    // Has to precede the first seleccionarDificultad, which gives barra its target; update then
    // advances it towards that value.
    barra.setBarra(progressBar.get());

    multiplierIcon = Sprite::createNamed("WorldSelection_x1.png");
    multiplierIcon->setPosition(Vec2(difficultyButton->getPositionX(), kMultiplicadorY * ps.height));
    panel->addChild(multiplierIcon);
    RefPtr<LabelBMFont> rotulo = LabelBMFont::create(PiezasSeleccion::enEspanol() ? "Puntaje" : "Score",
                                                     PiezasSeleccion::fuenteDificultad);
    if (rotulo) {
        rotulo->setScale(kEscalaRotulo);
        rotulo->setPosition(Vec2(kPuntajeX * ps.width, kRotuloPuntajeY * ps.height));
        panel->addChild(rotulo);
    }
    highScoreLabel = LabelBMFont::create("0", PiezasSeleccion::fuentePuntaje);
    if (highScoreLabel) {
        highScoreLabel->setPosition(Vec2(kPuntajeX * ps.width, kPuntajeY * ps.height));
        panel->addChild(highScoreLabel);
    }
}

void LevelScene::seleccionarDificultad() {
    const int d = std::clamp(LevelChoice::current.difficulty, Level::kDifficultyEasy, Level::kDifficultyHard);
    const Level* level = Level::sharedLevel();
    if (difficultyLabel) {
        difficultyLabel->setString(PiezasSeleccion::enEspanol() ? kDificultadEs[d] : kDificultadEn[d]);
    }
    // Difficulty counts from 0 and the icons from 1, so Hard, 2, shows "WorldSelection_x3.png".
    multiplierIcon->setSpriteFrame("WorldSelection_x" + std::to_string(d + 1) + ".png");
    if (highScoreLabel) {
        highScoreLabel->setString(PiezasSeleccion::texto(level->getHighScore(galaxy, d)));
    }
    // Share of all the galaxy's bolines earned at this difficulty. With 3 per level, 30 earned
    // over 20 levels give 3000 / 60 = 50. A galaxy without levels gives 0, which avoids dividing
    // by zero.
    const float objetivo =
        levelCount > 0
            ? std::clamp(level->getScoreBullets(galaxy, d) * 100.0f / (levelCount * bolinesPorNivel), 0.0f,
                         100.0f)
            : 0.0f;
    barra.irA(objetivo, duracionBarra);

    // Can exceed levelCount: galaxiasGanadas takes a galaxy as complete when this counter reaches
    // count + 1. Code that uses it as a limit for indexes has to cap it.
    unlockedCount = level->getNivelesDesbloqueados(galaxy, d);
    for (int i = 0; i < levelCount; ++i) {
        const bool abierto = i < unlockedCount;
        levelBalls[i]->setSpriteFrame(abierto ? bolasGalaxia[galaxy] : kCandado);
        if (levelLabels[i]) {
            levelLabels[i]->setVisible(abierto);
        }
        // The record of this one level at this difficulty sets how many bolines are filled; a
        // locked level counts none and hides them all.
        const int llenos =
            abierto ? level->howManyScoreBullets(galaxy, i, d, level->getHighScore(galaxy, i, d)) : 0;
        for (int k = 0; k < bolinesPorNivel; ++k) {
            Sprite* bolin = getScoreBullet(i, k);
            bolin->setVisible(abierto);
            bolin->setSpriteFrame(k < llenos ? kBolinLleno : kBolinVacio);
        }
    }
    for (int i = 0; i < levelCount; ++i) {
        for (int k = 0; k < bolinesPorNivel; ++k) {
            if (Speed* speed = getBulletSpeed(i, k)) {
                // Bolines turn at one, two or three times their base rate on Easy, Normal and
                // Hard.
                speed->setSpeed(static_cast<float>(d + 1));
            }
        }
    }
}

void LevelScene::dificultadCallback() {
    // Once a level or the way back is chosen, the difficulty it leaves with stays put.
    if (salida.saliendo()) {
        return;
    }
    // Steps 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0. The clamp comes first so that a value out
    // of range still enters the cycle.
    LevelChoice::current.difficulty =
        (std::clamp(LevelChoice::current.difficulty, 0, 2) + 1) % (Level::kDifficultyHard + 1);
    seleccionarDificultad();
    AudioEngine::getInstance()->playEffect(sonidoDificultad);
    UserDefault* store = UserDefault::getInstance();
    // Stored under the key abrirNiveles falls back on when its arguments name no difficulty, and
    // flushed at once rather than on leaving.
    store->setIntegerForKey(SettingsKeys::kDifficultySelected, LevelChoice::current.difficulty);
    store->flush();
}

// Opacity doubles as the arrows' on and off state: touchBegan accepts an arrow only at 255. With a
// single page both stay hidden.
void LevelScene::flechasSegunPagina() {
    nextArrow->setOpacity(currentPage < cantidadPaginas - 1 ? 255 : 0);
    backArrow->setOpacity(currentPage > 0 ? 255 : 0);
}

void LevelScene::moverPaginas() {
    // A slide still running would pull the node towards its old page, so it is stopped before the
    // new one starts.
    pagesNode->stopAllActions();
    pagesNode->runAction(MoveTo::create(duracionPagina, Vec2(-currentPage * getPageWidth(), 0.0f)));
}

void LevelScene::cambiarPagina(int pagina) {
    // The old page's dots change before currentPage does, as they are found through it.
    pageDotsFull[currentPage]->setOpacity(0);
    pageDotsEmpty[currentPage]->setOpacity(255);
    currentPage = std::clamp(pagina, 0, cantidadPaginas - 1);
    flechasSegunPagina();
    pageDotsFull[currentPage]->setOpacity(255);
    pageDotsEmpty[currentPage]->setOpacity(0);
    moverPaginas();
}

// Home and the arrows act on the press itself and return false, so the touch is not followed and
// its release cannot also pick a level or turn a page.
bool LevelScene::touchBegan(Touch* touch) {
    if (salida.saliendo()) {
        return false;
    }
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    // Waits for a fully transparent cover, so a press during a fade does nothing.
    if (homeButton->boundingBox().containsPoint(p) && fadeLayer->getOpacity() == 0) {
        AudioEngine::getInstance()->playEffect(PiezasSeleccion::sonidoHome);
        fadeLayer->runAction(FadeIn::create(fundidoSalida));
        homeButton->runAction(EaseElasticOut::create(
            ScaleTo::create(PiezasSeleccion::duracionHomePulsado, PiezasSeleccion::escalaHomePulsado)));
        salida.empezar(Salida::galaxias, esperaGalaxias);
        return false;
    }
    // An arrow that is hidden or still fading has less than full opacity and takes no press.
    if (nextArrow->boundingBox().containsPoint(p) && nextArrow->getOpacity() == 255 &&
        currentPage < cantidadPaginas - 1) {
        cambiarPagina(currentPage + 1);
        return false;
    }
    if (backArrow->boundingBox().containsPoint(p) && backArrow->getOpacity() == 255 && currentPage > 0) {
        cambiarPagina(currentPage - 1);
        return false;
    }
    touchStart = p;
    return true;
}

void LevelScene::touchMoved(Touch* touch) {
    if (salida.saliendo()) {
        return;
    }
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    const float dx = p.x - touchStart.x;
    // Up to this distance the touch counts as a tap and the pages stay still. touchEnded uses the
    // same threshold to tell a tap from a drag.
    if (std::fabs(dx) <= Kestrova::ScaleHelper::kDragThreshold) {
        return;
    }
    for (Sprite* arrow : {nextArrow.get(), backArrow.get()}) {
        // Runs on every move event, so the tag check keeps a second fade from being added while
        // one is under way.
        if (arrow->getOpacity() == 255 && !arrow->getActionByTag(tagFlecha)) {
            RefPtr<Action> fade = FadeTo::create(duracionFlechas, 0);
            fade->setTag(tagFlecha);
            arrow->runAction(fade);
        }
    }
    // Stops a slide that would otherwise fight the finger for the node's position.
    pagesNode->stopAllActions();
    // Offset from the page's rest, not from the last event: on page 1 with a width of 1000, a drag
    // of -200 puts the node at -1200.
    pagesNode->setPositionX(dx - currentPage * getPageWidth());
}

void LevelScene::touchEnded(Touch* touch) {
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    const float dx = p.x - touchStart.x;
    if (std::fabs(dx) > Kestrova::ScaleHelper::kDragThreshold) {
        // The fades begun by the drag must end here, or they would go on lowering the opacity that
        // flechasSegunPagina sets.
        nextArrow->stopAllActions();
        backArrow->stopAllActions();
        // The pages follow the finger, so a drag to the left has them left of their rest.
        const bool izquierda = dx < 0.0f;
        if (izquierda && currentPage < cantidadPaginas - 1) {
            cambiarPagina(currentPage + 1);
        } else if (!izquierda && currentPage > 0) {
            cambiarPagina(currentPage - 1);
        } else {
            // No page on that side, so the pages slide back to rest.
            moverPaginas();
        }
        flechasSegunPagina();
        return;
    }
    // A finger that went past the threshold and came back ends here as a tap, with the pages left
    // out of place.
    moverPaginas();
    flechasSegunPagina();
    // Checked again because a leave, by the back key for instance, can begin between the press and
    // the release.
    if (salida.saliendo() || fadeLayer->getOpacity() != 0) {
        return;
    }
    // Ball boxes are in pagesNode's coordinates. The offset is where the page will rest, not where
    // the node is now, since a slide may have just started. On page 1 with a width of 1000, a ball
    // at 1500 is tested at 500.
    const Vec2 desplazamiento(-currentPage * getPageWidth(), 0.0f);
    // Locked levels are left out, and the cap keeps a counter beyond the last level from running
    // past the balls.
    for (int i = 0; i < std::min(unlockedCount, levelCount); ++i) {
        Rect box = levelBalls[i]->boundingBox();
        box.origin = box.origin + desplazamiento;
        if (!box.containsPoint(p)) {
            continue;
        }
        // Set before the leave starts, because abrirSalida reads it to tell play which level to
        // open.
        chosenLevel = i;
        levelBalls[i]->runAction(
            EaseElasticOut::create(ScaleTo::create(duracionNivelPulsado, escalaNivelPulsado)));
        fadeLayer->runAction(FadeIn::create(fundidoSalida));
        // The wait includes the whole fade, so the change of scene comes after the cover has
        // closed.
        salida.empezar(Salida::jugar, fundidoSalida + esperaNivel);
        AudioEngine* audio = AudioEngine::getInstance();
        audio->stopBackgroundMusic();
        audio->playEffect(sonidoNivel);
        return;
    }
}

void LevelScene::keyBackClicked() {
    transicionGalaxy();
}

// Plays chosenLevel, which holds the level received in init until a tap picks another.
void LevelScene::transicionNivel() {
    salida.ahora(Salida::jugar);
}

void LevelScene::transicionGalaxy() {
    salida.ahora(Salida::galaxias);
}

// Builds the destination when the leave comes due, and returns whether the change of scene was
// accepted.
bool LevelScene::abrirSalida(Salida destino) {
    RefPtr<Scene> next;
    float segundos = transicionAGalaxias;
    if (destino == Salida::jugar) {
        // The choice is written before Salidas::nivel is called. Difficulty needs no write here,
        // as dificultadCallback already keeps it in LevelChoice.
        LevelChoice::current.galaxy = galaxy;
        LevelChoice::current.level = chosenLevel;
        next = Salidas::nivel();
        segundos = transicionJugar;
    } else {
        next = Salidas::galaxias();
    }
    return Salidas::ir(next, segundos);
}

// Undoes what a tap started: the cover, the home button, the pressed ball and the music that
// touchEnded stopped.
void LevelScene::descubrir() {
    PiezasSeleccion::descubrir(fadeLayer.get(), homeButton.get());
    if (chosenLevel >= 0 && chosenLevel < levelCount) {
        // The elastic scaling may still be running and would overwrite the scale set next.
        levelBalls[chosenLevel]->stopAllActions();
        levelBalls[chosenLevel]->setScale(1.0f);
    }
    PiezasSeleccion::musicaSiCalla();
}

void LevelScene::update(float dt) {
    elapsed += dt;
    // Computed from the base position and not added to the last one, so the sway cannot drift. The
    // back arrow runs half a cycle apart, so the two move outwards together and inwards together.
    nextArrow->setPositionX(nextArrowBaseX + vaivenFlechas * std::cos(frecuenciaFlechas * elapsed));
    backArrow->setPositionX(
        backArrowBaseX + vaivenFlechas * std::cos(frecuenciaFlechas * elapsed + std::numbers::pi_v<float>));
    barra.avanzar(dt);
}

void LevelScene::describeForReport(ValueMap& report) const {
    report["galaxy"] = Value(galaxy);
    report["difficulty"] = Value(LevelChoice::current.difficulty);
    report["page"] = Value(currentPage);
    report["pages"] = Value(cantidadPaginas);
    // Capped, so a completed galaxy reports its number of levels and not the counter's extra one.
    report["levelsOpen"] = Value(std::min(unlockedCount, levelCount));
    report["leaving"] = Value(salida.saliendo());
}

// Also runs for a screen that did enter and released in onExit, so the release must accept a
// second call for the same holder.
LevelScene::~LevelScene() {
    // A screen replaced before it ever entered holds its sheets too.
    Director::releaseResourcesHeldBy(this);
}

void LevelScene::onExit() {
    // What the next screen shows it holds itself (play holds its galaxy's background), so everything held
    // here goes.
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}
