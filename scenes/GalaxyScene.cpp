/*
 * Runs the galaxy selection screen: sprites travel on an ellipse whose lowest point is the front,
 * with a progress panel and page dots for the selected one. init builds everything, then calls
 * seleccionGalaxia to fill the panel. Touches change carouselAngle and, through girar,
 * selectedGalaxy; update finishes the turn and has colocarCarrusel place the sprites from that
 * angle on each frame. A non-zero turnRate means a turn is under way, and a non-zero opacity of
 * fadeLayer means a leave has begun. abrirSalida builds the next scene, and onExit gives back the
 * resources held for this one.
 */
#include "scenes/GalaxyScene.h"

#include "data/Level.h"
#include "data/LevelChoice.h"
#include "data/LevelRecords.h"
#include "data/SettingsKeys.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"
#include "scenes/PiezasSeleccion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;
using Kestrova::DesignRect;
using Kestrova::ScaleHelper;

// Indexed by galaxy number, like titulos below, so both lists must keep the same order and length.
const std::array<std::string, GalaxyScene::cantidadGalaxias> GalaxyScene::nombresGalaxias = {
    "galaxy0", "galaxy1", "galaxy2", "galaxy3"};
const std::array<std::string, GalaxyScene::cantidadGalaxias> GalaxyScene::titulos = {
    "WorldSelection_BodeGalaxy.png", "WorldSelection_SeyfertGalaxy.png", "WorldSelection_StarburstGalaxy.png",
    "WorldSelection_SacGalaxy.png"};
const std::string GalaxyScene::sonidoGalaxia = "Sounds/IngresarGalaxia.mp3";
const std::string GalaxyScene::sonidoAbsorcion = "Sounds/AbsorcionSideral.mp3";
const std::string GalaxyScene::sonidoExplosion = "Sounds/ExplosionSideral.mp3";
const std::string GalaxyScene::texturaPuntaje = "HUD/ScoreWhiteFontBig.png";
// init holds these sheets in the name of the layer, and onExit or the destructor releases them.
const std::vector<std::string> GalaxyScene::hojas = {"WorldSelection/WorldSelection",
                                                     "WorldSelection/Galaxias", "WorldSelection/Galaxias1",
                                                     "Fondos/Universo1"};

namespace {

constexpr const char* kIncognito = "WorldSelection_Incognito.png";
constexpr const char* kRequisitoEs = "WorldSelection_CompleteFacil.png";
constexpr const char* kRequisitoEn = "WorldSelection_CompleteEasy.png";
// Measured from the bottom of the galaxy to the top of the title: a galaxy 300 high has the top of
// its title at 420, above the picture.
constexpr float kAlturaTitulo = 1.4f;
constexpr float kBajadaRequisito = 100.0f;
constexpr float kAlzaCandado = 20.0f;
// Panel rows: the progress caption above the bar's frame, the score caption below it, by shares of the
// panel's height; captions at 0.8 scale; a gap of this share of the panel's width between caption and value.
constexpr float kAlturaProgreso = 0.23f;
constexpr float kBajadaPuntaje = 0.4f;
constexpr float kEscalaRotulo = 0.8f;
constexpr float kHueco = 0.015f;
constexpr float kAlturaPuntos = 0.3f;
// Hands, from the design centre by shares of the design size; the ghost's sweep to the left and back.
constexpr float kManoX = 0.05f;
constexpr float kManoY = -0.03f;
constexpr float kFantasmaX = 0.25f;
constexpr float kFantasmaY = -0.05f;
constexpr float kBarridoFantasma = 0.7f;
constexpr float kEsperaFantasma = 0.6f;
constexpr float kAparicionFantasma = 0.4f;
constexpr float kIdaFantasma = 2.0f;
constexpr float kVueltaFantasma = 4.0f;
constexpr float kCuadroMano = 0.5f;

// Opens the screen from a text argument. Empty text keeps the galaxy already in LevelChoice;
// anything else must be a plain index in range, or no scene is made and the choice stays as it
// was.
RefPtr<Scene> abrirGalaxias(const std::string& arguments) {
    if (!arguments.empty()) {
        int g = -1;
        char extra = 0;
        // The extra %c makes sscanf return 2 for text such as "2x", so only a result of 1 means
        // the number ended the text. The digit check also refuses forms that %d accepts, such as
        // "+2" or " 2".
        if (std::sscanf(arguments.c_str(), "%d%c", &g, &extra) != 1 || g < 0 ||
            g >= GalaxyScene::cantidadGalaxias ||
            arguments.find_first_not_of("0123456789") != std::string::npos) {
            return nullptr;
        }
        // Set before the scene is made, because init takes its selected galaxy from here.
        LevelChoice::current.galaxy = g;
    }
    return GalaxyScene::scene();
}

// Constructed during static initialization, which hands the opener and its help text to the
// registry entry without a call from elsewhere.
const SceneRegistry::Entry
    registro(GalaxyScene::nombreRegistro, abrirGalaxias,
             "galaxies[:G]  the galaxy selection, galaxy G (default: the current one) in "
             "front");

} // namespace

// File names count from 1 while galaxies count from 0: galaxy 0 open gives "Galaxia1_0.png",
// galaxy 3 locked gives "Galaxia4_1.png".
std::string GalaxyScene::frameGalaxia(int g, bool abierta) {
    return "Galaxia" + std::to_string(g + 1) + (abierta ? "_0.png" : "_1.png");
}

RefPtr<Scene> GalaxyScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<GalaxyScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// The constructor alone does not give a usable layer; callers get one only after init succeeds,
// and nullptr otherwise.
RefPtr<GalaxyScene> GalaxyScene::create() {
    RefPtr<GalaxyScene> layer(new GalaxyScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool GalaxyScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    PiezasSeleccion::musicaSiCalla();
    // Decoded side by side: the carousel, the panel and its fonts all show from the first frame.
    SpriteFrameCache::getInstance()->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), this,
                                                      PiezasSeleccion::paginasFuentes());
    TextureCache::getInstance()->holdImage(texturaPuntaje, this);
    PiezasSeleccion::fondo(this, "Universo1.png");
    PiezasSeleccion::monedas(this);

    unlockedGalaxies = LevelRecords::getGalaxiasDesbloqueadas();
    // The clamp keeps a choice out of range from indexing past the galaxy and dot lists: with four
    // galaxies, 7 becomes 3. It has to come before construirGalaxias, which shows the captions of
    // the selected galaxy only.
    selectedGalaxy = std::clamp(LevelChoice::current.galaxy, 0, cantidadGalaxias - 1);
    carouselAngle = anguloReposo(selectedGalaxy);
    // Start and target equal to the current angle describe a carousel at rest.
    turnStartAngle = turnTargetAngle = carouselAngle;
    if (!construirGalaxias()) {
        return false;
    }
    const int earned = galaxiasGanadas();

    const Rect exterior = ScaleHelper::visibleOutterBox();
    for (int j = 0; j < cantidadGalaxias; ++j) {
        RefPtr<Sprite> vacio = Sprite::createNamed("LevelSelection_CirculoVacio.png");
        RefPtr<Sprite> lleno = Sprite::createNamed("LevelSelection_CirculoLleno.png");
        const float d = vacio->getContentSize().width;
        // Dots are anchored at their left edge, so the row starts half its total width left of the
        // middle. Four dots 20 wide around x = 400 start at 360, 380, 400 and 420 and fill 360 to
        // 440.
        const Vec2 at(exterior.getMidX() - 0.5f * cantidadGalaxias * d + j * d,
                      exterior.getMinY() + kAlturaPuntos * DesignRect::getHeight());
        // The empty and the full dot share one place, and a page change only swaps their
        // opacities.
        for (const RefPtr<Sprite>& dot : {vacio, lleno}) {
            dot->setAnchorPoint(Vec2(0.0f, 0.5f));
            dot->setPosition(at);
            addChild(dot);
        }
        const bool actual = j == selectedGalaxy;
        lleno->setOpacity(actual ? 255 : 0);
        vacio->setOpacity(actual ? 0 : 255);
        pageDotsEmpty.push_back(vacio);
        pageDotsFull.push_back(lleno);
    }

    construirPanel();
    homeButton = PiezasSeleccion::home(this, nombreHome);
    fadeLayer = PiezasSeleccion::cubierta(this, Color3B::black());
    flashLayer = PiezasSeleccion::cubierta(this, Color3B::white());

    const float ancho = DesignRect::getWidth();
    const float alto = DesignRect::getHeight();
    handHint = Sprite::createNamed("WorldSelection_Mano1.png");
    handHint->setAnchorPoint(Vec2(0.0f, 0.5f));
    handHint->setPosition(DesignRect::center() + Vec2(kManoX * ancho, kManoY * alto));
    // Both hands start invisible; at most one of the two branches below brings one into view.
    handHint->setOpacity(0);
    addChild(handHint, zManos);
    ghostHand = Sprite::createNamed("WorldSelection_ManoFantasma.png");
    ghostHand->setAnchorPoint(Vec2(0.0f, 0.5f));
    ghostHand->setPosition(DesignRect::center() + Vec2(kFantasmaX * ancho, kFantasmaY * alto));
    ghostHand->setOpacity(0);
    addChild(ghostHand, zManos);

    // More galaxies are earned than opened, so an unlock is still to be played. The ghost hand
    // invites the player to swipe until seleccionGalaxia finds the galaxy to unlock in front.
    if (unlockedGalaxies < earned) {
        unlockPending = true;
        const Vec2 barrido(-kBarridoFantasma * ancho, 0.0f);
        // One round takes 0.6 + 0.4 + 2 + 0.4 + 4 = 7.4 seconds. The hand returns while faded out,
        // so only the sweep to the left is seen, and it returns by the same distance because
        // MoveBy is relative and any difference would add up with each round.
        RefPtr<Action> loop = RepeatForever::create(
            Sequence::create({DelayTime::create(kEsperaFantasma),
                              EaseSineInOut::create(FadeTo::create(kAparicionFantasma, 255)),
                              EaseSineInOut::create(MoveBy::create(kIdaFantasma, barrido)),
                              EaseSineInOut::create(FadeTo::create(kAparicionFantasma, 0)),
                              MoveBy::create(kVueltaFantasma, Vec2(-barrido.x, 0.0f))}));
        // The tag lets seleccionGalaxia stop this loop without touching other actions of the hand.
        loop->setTag(tagManoFantasma);
        ghostHand->runAction(loop);
    } else if (!UserDefault::getInstance()->getBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia)) {
        handHint->setOpacity(255);
        RefPtr<Animation> mano = Animation::create();
        mano->addSpriteFrameWithName("WorldSelection_Mano1.png");
        mano->addSpriteFrameWithName("WorldSelection_Mano2.png");
        mano->setDelayPerUnit(kCuadroMano);
        handHint->runAction(RepeatForever::create(Animate::create(mano)));
    }

    ScaleHelper::fitLayer(this);
    scheduleUpdate();
    // Places the sprites before the first update, which would otherwise be the first to do it.
    colocarCarrusel();
    // Last, because it needs the panel, the ghost hand and unlockPending: a screen opened directly
    // on the galaxy to unlock starts the unlock here, without any swipe.
    seleccionGalaxia();
    return true;
}

// Makes one sprite per galaxy, each with the same four children whether open or locked; only their
// opacity differs. Position, scale and opacity of the galaxies themselves are left to
// colocarCarrusel.
bool GalaxyScene::construirGalaxias() {
    carouselNode = Node::create();
    if (!carouselNode) {
        return false;
    }
    // At the origin and unscaled, so the bounding boxes of the galaxies are in the layer's own
    // coordinates and the touch methods can test a converted touch point against them directly.
    carouselNode->setPosition(Vec2(0.0f, 0.0f));
    addChild(carouselNode);
    const std::string requisito = PiezasSeleccion::enEspanol() ? kRequisitoEs : kRequisitoEn;
    for (int i = 0; i < cantidadGalaxias; ++i) {
        const bool abierta = galaxiaAbierta(i);
        RefPtr<Sprite> galaxia = Sprite::createNamed(frameGalaxia(i, abierta));
        galaxia->setName(nombresGalaxias[i]);
        galaxia->setTouchable(true);
        const Size s = galaxia->getContentSize();
        RefPtr<Sprite> titulo = Sprite::createNamed(abierta ? titulos[i] : kIncognito);
        titulo->setAnchorPoint(Vec2(0.5f, 1.0f));
        titulo->setPosition(Vec2(0.5f * s.width, kAlturaTitulo * s.height));
        // The tag tells the title from the padlocks and the requirement, which an open galaxy must
        // never fade in.
        galaxia->addChild(titulo, 0, tagTitulo);
        RefPtr<Sprite> cartel = Sprite::createNamed(requisito);
        cartel->setPosition(Vec2(0.5f * s.width, 0.5f * s.height - kBajadaRequisito));
        galaxia->addChild(cartel);
        RefPtr<Sprite> blanco = Sprite::createNamed("WorldSelection_CandadoBlanco.png");
        blanco->setPosition(Vec2(0.5f * s.width, 0.5f * s.height + kAlzaCandado));
        galaxia->addChild(blanco, 0, tagCandadoBlanco);
        RefPtr<Sprite> candado = Sprite::createNamed("WorldSelection_Candado.png");
        candado->setPosition(Vec2(0.5f * s.width, 0.5f * s.height + kAlzaCandado));
        galaxia->addChild(candado, 0, tagCandado);
        // The galaxy in front shows its name, and a locked one its padlocks and requirement too.
        for (const RefPtr<Node>& child : galaxia->getChildren()) {
            const bool visible = i == selectedGalaxy && (!abierta || child->getTag() == tagTitulo);
            child->setOpacity(visible ? 255 : 0);
        }
        carouselNode->addChild(galaxia);
        // The position in this list is the galaxy number, which the other methods use as an index.
        galaxySprites.push_back(galaxia);
    }
    return true;
}

// Builds the bar and the two text rows of the panel. Only heights are set for the rows here;
// centrarFilas sets the horizontal positions, because they depend on the width of the current
// texts.
void GalaxyScene::construirPanel() {
    panel = PiezasSeleccion::panel(this);
    const Size ps = panel->getContentSize();
    const bool es = PiezasSeleccion::enEspanol();
    RefPtr<Sprite> marco = Sprite::createNamed("WorldSelection_BarraVacia.png");
    marco->setPosition(Vec2(0.5f * ps.width, 0.5f * ps.height));
    panel->addChild(marco);
    progressBar = ProgressTimer::create(Sprite::createNamed("WorldSelection_BarraAzul.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    // Changing along x only, with the midpoint at the left edge, makes the bar fill from left to
    // right.
    progressBar->setBarChangeRate(Vec2(1.0f, 0.0f));
    progressBar->setMidpoint(Vec2(0.0f, 0.5f));
    progressBar->setPercentage(0.0f);
    progressBar->setPosition(marco->getPosition());
    panel->addChild(progressBar);
    // seleccionGalaxia and update drive the bar through barra, so it must be attached before
    // either runs.
    barra.setBarra(progressBar.get());

    const float filaProgreso = marco->getPositionY() + kAlturaProgreso * ps.height;
    const float filaPuntaje = marco->getPositionY() - kBajadaPuntaje * ps.height;
    progressCaption = LabelBMFont::create(es ? "Progreso" : "Progress", PiezasSeleccion::fuenteDificultad);
    percentLabel = LabelBMFont::create("0", PiezasSeleccion::fuentePuntaje);
    scoreCaption = LabelBMFont::create(es ? "Puntaje" : "Score", PiezasSeleccion::fuenteDificultad);
    highScoreLabel = LabelBMFont::create("00000", PiezasSeleccion::fuentePuntaje);
    percentSign = Sprite::createNamed("WorldSelection_Porcentaje.png");
    percentSign->setAnchorPoint(Vec2(0.0f, 0.3f));
    percentSign->setPositionY(filaProgreso);
    panel->addChild(percentSign);
    // A label that could not be created is skipped here, and centrarFilas and seleccionGalaxia
    // test for it again.
    for (const RefPtr<LabelBMFont>& caption : {progressCaption, scoreCaption}) {
        if (caption) {
            caption->setScale(kEscalaRotulo);
            caption->setAnchorPoint(Vec2(0.0f, 0.5f));
            caption->setPositionY(caption == progressCaption ? filaProgreso : filaPuntaje);
            panel->addChild(caption);
        }
    }
    for (const RefPtr<LabelBMFont>& value : {percentLabel, highScoreLabel}) {
        if (value) {
            value->setAnchorPoint(Vec2(0.0f, 0.4f));
            value->setPositionY(value == percentLabel ? filaProgreso : filaPuntaje);
            panel->addChild(value);
        }
    }
}

// Centres each row as one block of caption, gap and value, the progress row with its percent sign
// too. It must run again after any text change. In a panel 600 wide the gap is 9; a caption 200
// wide counts as 160 at scale 0.8, and with a value 100 wide the block is 269, so the caption
// starts at 165.5 and the value at 334.5.
void GalaxyScene::centrarFilas() {
    const float ancho = panel->getContentSize().width;
    const float hueco = kHueco * ancho;
    // The content size leaves out a node's own scale, so the scale is multiplied in. A null node
    // takes no width.
    auto anchoDe = [](const Node* node, float scale) {
        return node ? node->getContentSize().width * scale : 0.0f;
    };
    if (scoreCaption && highScoreLabel) {
        const float rotulo = anchoDe(scoreCaption.get(), kEscalaRotulo);
        const float x = 0.5f * (ancho - (hueco + rotulo + anchoDe(highScoreLabel.get(), 1.0f)));
        scoreCaption->setPositionX(x);
        highScoreLabel->setPositionX(x + rotulo + hueco);
    }
    if (progressCaption && percentLabel) {
        const float rotulo = anchoDe(progressCaption.get(), kEscalaRotulo);
        const float valor = anchoDe(percentLabel.get(), 1.0f);
        const float x = 0.5f * (ancho - (hueco + rotulo + valor + anchoDe(percentSign.get(), 1.0f)));
        progressCaption->setPositionX(x);
        percentLabel->setPositionX(x + rotulo + hueco);
        percentSign->setPositionX(x + rotulo + hueco + valor);
    }
}

// The width that turns a drag into an angle: a drag across all of it turns the carousel by
// factorArrastre, whatever the window size.
float GalaxyScene::anchoVisible() const {
    return ScaleHelper::visibleOutterBox().size.width;
}

// Derives place, scale, opacity and drawing order of each galaxy from carouselAngle alone. The
// visible box is read again at each call, so the ellipse follows a resized window.
void GalaxyScene::colocarCarrusel() {
    const Rect exterior = ScaleHelper::visibleOutterBox();
    const Vec2 m = ScaleHelper::visibleOutterboxCenter() + Vec2(0.0f, alturaCentro * DesignRect::getHeight());
    const float rx = radioX * exterior.size.width;
    const float ry = radioY * exterior.size.height;
    const int arriba = static_cast<int>(m.y + ry);
    const int abajo = static_cast<int>(m.y - ry);
    constexpr float paso = 2.0f * std::numbers::pi_v<float> / cantidadGalaxias;
    for (int i = 0; i < cantidadGalaxias; ++i) {
        Sprite* galaxia = galaxySprites[i].get();
        // Galaxy 1 sits at carouselAngle itself and the others at steps of a full turn divided by
        // their number. With four galaxies and an angle of -π/2, galaxy 1 is at the bottom, 2 at
        // the right, 3 at the top and 0 at the left, so a falling angle brings the next galaxy to
        // the front.
        const float a = carouselAngle + static_cast<float>(i - 1) * paso;
        const Vec2 at(m.x + rx * std::cos(a), m.y + ry * std::sin(a));
        galaxia->setPosition(at);
        // Linear in height: escalaFondo at the top of the ellipse, escalaFrente at the bottom,
        // their mean halfway. A flat ellipse would divide by zero and takes the front scale.
        float s = ry > 0.0f ? (at.y - (m.y + ry)) * (escalaFrente - escalaFondo) / (-2.0f * ry) + escalaFondo
                            : escalaFrente;
        s = std::clamp(s, escalaFondo, escalaFrente);
        if (i == selectedGalaxy) {
            // The pulse comes after the clamp, so the clamp does not cut off its peaks.
            s *= latidoBase + latidoAmplitud * std::sin(latidoFrecuencia * elapsed);
        }
        galaxia->setScale(s);
        // The same ramp in whole numbers: with arriba 500 and abajo 300, a galaxy at 400 gets half
        // of rangoOpacidad. The heights are truncated and can coincide, hence the test before
        // dividing.
        const int v = abajo != arriba ? (static_cast<int>(at.y) - arriba) * rangoOpacidad / (abajo - arriba)
                                      : rangoOpacidad;
        galaxia->setOpacity(static_cast<uint8_t>(std::clamp(v + opacidadFondo, opacidadFondo, 255)));
        // Lower galaxies are nearer and draw over the higher ones. With the centre at 300 and ry
        // at 100, heights below 250 get 2, from 250 to below 300 get 1, and the rest 0.
        const int z = at.y < m.y - 0.5f * ry ? 2 : (at.y < m.y ? 1 : 0);
        // Reorders only on a change, as this runs on every frame.
        if (galaxia->getZOrder() != z) {
            carouselNode->reorderChild(galaxia, z);
        }
    }
}

// Brings the panel in line with selectedGalaxy, so after a turn it must be called once girar has
// changed the selection. It also starts a pending unlock when its galaxy comes to the front.
void GalaxyScene::seleccionGalaxia() {
    const Level* level = Level::sharedLevel();
    const int g = selectedGalaxy;
    const int count = level->count(g);
    // Nine bullets for each counted level make 100 percent: 45 bullets over 10 levels give 45 *
    // 100 / 90 = 50. A galaxy without levels shows 0 instead of dividing by zero.
    const float objetivo =
        count > 0 ? std::clamp(level->getScoreBullets(g) * 100.0f / (count * 9.0f), 0.0f, 100.0f) : 0.0f;
    barra.irA(objetivo, duracionBarra);
    if (percentLabel) {
        // The cast drops the fraction, so 99.9 shows as 99 and 100 appears only when the target is
        // really reached.
        percentLabel->setString(PiezasSeleccion::texto(static_cast<int>(objetivo)));
    }
    if (highScoreLabel) {
        highScoreLabel->setString(PiezasSeleccion::texto(level->getHighScore(g)));
    }
    centrarFilas();
    // The galaxy to unlock is the one whose index equals the unlocked count. The tag check keeps a
    // second selection during the delay from queueing the unlock twice.
    if (unlockPending && g == unlockedGalaxies && !unlockRunning && !getActionByTag(tagDesbloqueo)) {
        ghostHand->stopActionByTag(tagManoFantasma);
        // The stopped loop may have left the hand half visible, so it is faded out from where it
        // stands.
        if (ghostHand->getOpacity() != 0) {
            ghostHand->runAction(EaseSineInOut::create(FadeTo::create(kAparicionFantasma, 0)));
        }
        RefPtr<Action> unlock = Sequence::create(
            {DelayTime::create(esperaDesbloqueo), CallFunc::create([this] { desbloqueoPrevia(); })});
        unlock->setTag(tagDesbloqueo);
        runAction(unlock);
    }
}

// Lights the dot and the captions of the selected galaxy. An open galaxy gets only its title, a
// locked one all its children.
void GalaxyScene::fadeInGalaxiaActual() {
    pageDotsFull[selectedGalaxy]->setOpacity(255);
    pageDotsEmpty[selectedGalaxy]->setOpacity(0);
    const bool abierta = galaxiaAbierta(selectedGalaxy);
    for (const RefPtr<Node>& child : galaxySprites[selectedGalaxy]->getChildren()) {
        if (!abierta || child->getTag() == tagTitulo) {
            child->stopActionByTag(tagFundido);
            RefPtr<Action> fade = FadeTo::create(duracionFundidoHijos, 255);
            // The tag marks a child on its way to visible. apagarHijosActuales needs it to catch a
            // child that has not reached 255 yet.
            fade->setTag(tagFundido);
            child->runAction(fade);
        }
    }
}

// Fades out the captions of the selected galaxy that are fully shown or still fading in. The
// fade-out carries no tag, so the repeated calls from touchMoved leave a running one alone instead
// of restarting it at every move.
void GalaxyScene::apagarHijosActuales() {
    for (const RefPtr<Node>& child : galaxySprites[selectedGalaxy]->getChildren()) {
        if (child->getOpacity() == 255 || child->getActionByTag(tagFundido)) {
            child->stopAllActions();
            child->runAction(FadeTo::create(duracionFundidoHijos, 0));
        }
    }
}

// Works on selectedGalaxy, so it must run before girar changes it, just as fadeInGalaxiaActual
// must run after.
void GalaxyScene::fadeOutGalaxiaActual() {
    pageDotsFull[selectedGalaxy]->setOpacity(0);
    pageDotsEmpty[selectedGalaxy]->setOpacity(255);
    apagarHijosActuales();
}

// Selects the neighbour and sets up the turn that update carries out. The target counts from
// turnStartAngle, not from the dragged angle, so one gesture moves one galaxy.
void GalaxyScene::girar(int paso) {
    selectedGalaxy = paso > 0 ? siguiente(selectedGalaxy) : anterior(selectedGalaxy);
    turnTargetAngle = turnStartAngle + (paso > 0 ? -cuartoDeVuelta : cuartoDeVuelta);
    // The remaining way is spread over duracionGiro: from a start of 0 with a target of -1.57, a
    // drag to -0.5 leaves -1.07 for that time.
    turnRate = (turnTargetAngle - carouselAngle) / duracionGiro;
    // The drag ended exactly on the target. update skips a zero rate, so the carousel is put at
    // rest here.
    if (turnRate == 0.0f) {
        carouselAngle = anguloReposo(selectedGalaxy);
    }
}

// Returns true only for a touch that may drag or tap the carousel. The home button is tested
// before the turn, so it also answers while the carousel is moving.
bool GalaxyScene::touchBegan(Touch* touch) {
    if (unlockRunning || salida.saliendo()) {
        return false;
    }
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    if (homeButton->boundingBox().containsPoint(p) && fadeLayer->getOpacity() == 0) {
        AudioEngine::getInstance()->playEffect(PiezasSeleccion::sonidoHome);
        fadeLayer->runAction(FadeIn::create(fundidoSalida));
        homeButton->runAction(EaseElasticOut::create(
            ScaleTo::create(PiezasSeleccion::duracionHomePulsado, PiezasSeleccion::escalaHomePulsado)));
        salida.empezar(Salida::menu, esperaMenu);
        return false;
    }
    // A touch during a turn is refused, so turnStartAngle is taken from a carousel at rest and
    // girar can count its step from it.
    if (turnRate != 0.0f) {
        return false;
    }
    touchStart = p;
    turnStartAngle = carouselAngle;
    return true;
}

void GalaxyScene::touchMoved(Touch* touch) {
    if (unlockRunning || salida.saliendo()) {
        return;
    }
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    const float dx = p.x - touchStart.x;
    if (std::fabs(dx) > Kestrova::ScaleHelper::kDragThreshold) {
        // Computed from the start of the touch and not added move by move, so moving the finger
        // back also turns the carousel back.
        carouselAngle = turnStartAngle + dx * factorArrastre / anchoVisible();
        apagarHijosActuales();
    }
}

// Sorts the gesture in this order: a drag turns by one galaxy, a tap on the selected galaxy enters
// it if open, a tap on a neighbour turns to it, and anything else returns the carousel to rest.
void GalaxyScene::touchEnded(Touch* touch) {
    if (unlockRunning || salida.saliendo()) {
        // The unlock or a leave began while the finger was down: the carousel goes back to rest.
        carouselAngle = anguloReposo(selectedGalaxy);
        return;
    }
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    const float dx = p.x - touchStart.x;
    const float arrastrado = turnStartAngle + dx * factorArrastre / anchoVisible();
    if (std::fabs(dx) > Kestrova::ScaleHelper::kDragThreshold) {
        carouselAngle = arrastrado;
        fadeOutGalaxiaActual();
        // An angle lower than at the start means the next galaxy was being pulled to the front.
        girar(turnStartAngle > carouselAngle ? 1 : -1);
        fadeInGalaxiaActual();
        seleccionGalaxia();
        return;
    }
    if (galaxySprites[selectedGalaxy]->boundingBox().containsPoint(p)) {
        if (galaxiaAbierta(selectedGalaxy) && fadeLayer->getOpacity() == 0) {
            fadeLayer->runAction(FadeIn::create(fundidoSalida));
            AudioEngine::getInstance()->playEffect(sonidoGalaxia);
            salida.empezar(Salida::niveles, esperaNiveles);
        }
        return;
    }
    if (fadeLayer->getOpacity() != 0) {
        return;
    }
    // The previous galaxy is tested first and wins where both boxes contain the point.
    for (int paso : {-1, 1}) {
        const int vecina = paso > 0 ? siguiente(selectedGalaxy) : anterior(selectedGalaxy);
        if (galaxySprites[vecina]->boundingBox().containsPoint(p)) {
            fadeOutGalaxiaActual();
            carouselAngle = arrastrado;
            girar(paso);
            fadeInGalaxiaActual();
            seleccionGalaxia();
            return;
        }
    }
    // A touch that ends here may have dragged past the threshold and come back, which moved the
    // carousel and began to fade the captions. The angle is reset and the captions are brought
    // back.
    turnRate = 0.0f;
    carouselAngle = anguloReposo(selectedGalaxy);
    const bool abierta = galaxiaAbierta(selectedGalaxy);
    for (const RefPtr<Node>& child : galaxySprites[selectedGalaxy]->getChildren()) {
        if (child->getOpacity() != 255 && (!abierta || child->getTag() == tagTitulo)) {
            // Stops the untagged fade-out too, which would otherwise work against the new fade.
            child->stopAllActions();
            RefPtr<Action> fade = FadeTo::create(duracionFundidoHijos, 255);
            fade->setTag(tagFundido);
            child->runAction(fade);
        }
    }
}

// Leaves at once, without the fade and the delay of the home button.
void GalaxyScene::keyBackClicked() {
    transicionMenu();
}

void GalaxyScene::transicionLevel() {
    salida.ahora(Salida::niveles);
}

void GalaxyScene::transicionMenu() {
    salida.ahora(Salida::menu);
}

// Builds the next scene and switches to it; false means the switch was not made. Any destination
// other than niveles leads to the menu.
bool GalaxyScene::abrirSalida(Salida destino) {
    if (unlockRunning) {
        // Left in the middle of the unlock: the music it paused plays on, resumed before the next screen is
        // built, which would otherwise find it silent and start it over.
        AudioEngine::getInstance()->resumeBackgroundMusic();
    }
    RefPtr<Scene> next;
    float segundos = transicionAlMenu;
    if (destino == Salida::niveles) {
        // The choice is written before the level screen is built, with the first level and the
        // stored difficulty forced into the known range.
        LevelChoice::current.galaxy = selectedGalaxy;
        LevelChoice::current.level = 0;
        LevelChoice::current.difficulty =
            std::clamp(UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kDifficultySelected),
                       Level::kDifficultyEasy, Level::kDifficultyHard);
        next = Salidas::niveles();
        segundos = transicionNiveles;
    } else {
        next = Salidas::menu();
    }
    // The flag below is stored only after a successful switch, so a failed one does not use up the
    // hand hint.
    if (!Salidas::ir(next, segundos)) {
        return false;
    }
    if (destino == Salida::niveles) {
        UserDefault* store = UserDefault::getInstance();
        if (!store->getBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia)) {
            store->setBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia, true);
            store->flush();
        }
    }
    return true;
}

// Touches work again only once fadeLayer is back at opacity 0, as touchBegan and touchEnded take
// any other value for a leave under way.
void GalaxyScene::descubrir() {
    PiezasSeleccion::descubrir(fadeLayer.get(), homeButton.get());
}

void GalaxyScene::update(float dt) {
    // Feeds the pulse of the selected galaxy in colocarCarrusel.
    elapsed += dt;
    if (turnRate != 0.0f) {
        carouselAngle += turnRate * dt;
        // A frame can step over the target, so the test depends on the direction: turning from 0
        // to -1.57, an angle of -1.6 counts as arrived.
        const bool llego = turnTargetAngle < turnStartAngle ? carouselAngle <= turnTargetAngle
                                                            : carouselAngle >= turnTargetAngle;
        if (llego) {
            turnRate = 0.0f;
            // Setting the exact rest angle drops the overshoot, which would otherwise carry over
            // into the next turn.
            carouselAngle = anguloReposo(selectedGalaxy);
        }
    }
    barra.avanzar(dt);
    // After the angle has moved, so the sprites show this frame's angle and not the last one.
    colocarCarrusel();
}

// The galaxy is reported by its index, counted from 0 like the argument of abrirGalaxias.
void GalaxyScene::describeForReport(ValueMap& report) const {
    report["galaxy"] = Value(selectedGalaxy);
    report["galaxiesOpen"] = Value(unlockedGalaxies);
    report["unlockPending"] = Value(unlockPending);
    report["unlockRunning"] = Value(unlockRunning);
    report["leaving"] = Value(salida.saliendo());
}

GalaxyScene::~GalaxyScene() {
    // A screen replaced before it ever entered holds its sheets too.
    Director::releaseResourcesHeldBy(this);
}

void GalaxyScene::onExit() {
    if (unlockRunning) {
        // Replaced from elsewhere in the middle of the unlock: the music it paused plays on.
        AudioEngine::getInstance()->resumeBackgroundMusic();
    }
    // What the next screen shows it holds itself, so everything held here goes.
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}
