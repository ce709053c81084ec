// Every screen and overlay on every window shape a player may bring, in both languages: what can be touched
// lies inside the window and apart from everything else touchable, and every text and every marble of a
// level's start shows; a window resized mid-level or mid-carousel keeps what the player had.
#include "scenes/PantallaPrueba.h"

#include "app/HostEntry.h"
#include "data/SettingsKeys.h"
#include "engine/input/Touchables.h"
#include "engine/ui/LabelBMFont.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/GameplayHUDLayer.h"
#include "scenes/CitaOrvanta.h"
#include "scenes/EditorScene.h"
#include "scenes/GalaxyScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "scenes/OrvantaScene.h"
#include "scenes/TiritoOrvanta.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Forma {
    const char* nombre;
    float ancho;
    float alto;
    const char* idioma;
};

void PrintTo(const Forma& forma, std::ostream* out) {
    *out << forma.nombre << " " << forma.idioma;
}

// Half a pixel of rounding on each edge.
constexpr float kHolgura = 0.5f;
// What every text keeps from the window's left and right edges, in design points: a text flush with the
// edge reads as cut on a phone.
constexpr float kMargenTexto = 8.0f;
// Frames a screen takes to come in and settle (the slowest entrance is about two seconds).
constexpr int kCuadrosEntrada = 150;

engine::Rect ventanaDe(const engine::Node& node) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size& size = node.getContentSize();
    const engine::Rect world =
        node.getNodeToWorldTransform().applyToRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
    const engine::Vec2 topLeft = director->convertToUI(engine::Vec2(world.getMinX(), world.getMaxY()));
    const engine::Vec2 bottomRight = director->convertToUI(engine::Vec2(world.getMaxX(), world.getMinY()));
    return engine::Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

std::string texto(const engine::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.origin.x)) + ", " +
           std::to_string(static_cast<int>(r.origin.y)) + ", " +
           std::to_string(static_cast<int>(r.size.width)) + " x " +
           std::to_string(static_cast<int>(r.size.height)) + ")";
}

bool seMuestra(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node.getDisplayedOpacity() > 0;
}

class FormasDeVentanaTest : public PantallaPrueba, public ::testing::WithParamInterface<Forma> {
protected:
    void SetUp() override {
        PantallaPrueba::SetUp();
        const Forma forma = GetParam();
        pantalla(forma.ancho, forma.alto);
        engine::Device::setLanguage(forma.idioma);
        // Past the first run, with some coins, so the menu opens as it does for most players.
        store()->setBoolForKey("isPlayed", true);
    }

    engine::Rect ventana() const {
        const engine::Size& frame = engine::Director::getInstance()->getFrameSize();
        return engine::Rect(0.0f, 0.0f, frame.width, frame.height);
    }

    bool dentro(const engine::Rect& r) const {
        const engine::Rect v = ventana();
        return r.getMinX() >= v.getMinX() - kHolgura && r.getMaxX() <= v.getMaxX() + kHolgura &&
               r.getMinY() >= v.getMinY() - kHolgura && r.getMaxY() <= v.getMaxY() + kHolgura;
    }

    // The side items of a carousel (the galaxies, the shot types of a shop) sit behind the front one.
    static bool enCarrusel(const std::string& a, const std::string& b) {
        for (const char* prefix : {"galaxy", "tirito"}) {
            if (a.rfind(prefix, 0) == 0 && b.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    // A level of the level selection on a page not shown: it waits wholly outside the window.
    static bool enOtraPagina(const std::string& name) {
        auto* niveles = dynamic_cast<LevelScene*>(
            engine::Touchables::runningScreen() && !engine::Touchables::runningScreen()->getChildren().empty()
                ? engine::Touchables::runningScreen()->getChildren().front().get()
                : nullptr);
        if (!niveles || name.rfind("level", 0) != 0 || name.size() <= 5 ||
            name.find_first_not_of("0123456789", 5) != std::string::npos) {
            return false;
        }
        return std::stoi(name.substr(5)) / LevelScene::nivelesPorPagina != niveles->getCurrentPage();
    }

    // What a player meets on the screen shown now.
    // With `conTocables` the screen offers something to touch, without it nothing; `cualquiera` takes both
    // (a message closed by a tap anywhere, or by its button).
    void revisar(const std::string& donde, bool conTocables = true, bool cualquiera = false) {
        SCOPED_TRACE(donde);
        std::vector<engine::TouchableState> tocables;
        for (const engine::TouchableState& t : engine::Touchables::ofRunningScreen()) {
            if (!t.visible || !t.enabled || t.blocked() || t.opacity == 0) {
                continue;
            }
            if (enOtraPagina(t.name)) {
                EXPECT_FALSE(t.window.intersectsRect(ventana())) << t.name << " of another page shows";
                continue;
            }
            tocables.push_back(t);
        }
        EXPECT_TRUE(cualquiera || tocables.empty() == !conTocables)
            << tocables.size() << " touchables, the first "
            << (tocables.empty() ? "" : tocables.front().name);
        for (size_t i = 0; i < tocables.size(); ++i) {
            const engine::TouchableState& a = tocables[i];
            EXPECT_TRUE(dentro(a.window)) << a.name << " at " << texto(a.window) << " leaves the window";
            for (size_t j = i + 1; j < tocables.size(); ++j) {
                const engine::TouchableState& b = tocables[j];
                if (enCarrusel(a.name, b.name)) {
                    continue;
                }
                const float w = std::min(a.window.getMaxX(), b.window.getMaxX()) -
                                std::max(a.window.getMinX(), b.window.getMinX());
                const float h = std::min(a.window.getMaxY(), b.window.getMaxY()) -
                                std::max(a.window.getMinY(), b.window.getMinY());
                EXPECT_FALSE(w > 1.0f && h > 1.0f)
                    << a.name << " " << texto(a.window) << " overlaps " << b.name << " " << texto(b.window);
            }
        }
        revisarTextos(engine::Touchables::runningScreen(), donde);
    }

    void revisarTextos(engine::Node* node, const std::string& donde) {
        if (!node) {
            return;
        }
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(node); label && seMuestra(*label)) {
            const engine::Rect r = ventanaDe(*label);
            EXPECT_TRUE(r.size.width <= 0.0f || dentro(r))
                << "text \"" << label->getString() << "\" at " << texto(r) << " leaves the window";
            // Window pixels per design point of the screen's layer.
            const float k = ventana().size.width / Kestrova::ScaleHelper::windowBox().size.width;
            EXPECT_TRUE(r.size.width <= 0.0f ||
                        (r.getMinX() >= kMargenTexto * k - kHolgura &&
                         r.getMaxX() <= ventana().getMaxX() - kMargenTexto * k + kHolgura))
                << "text \"" << label->getString() << "\" at " << texto(r) << " touches the window's side";
        }
        for (const engine::RefPtr<engine::Node>& child : node->getChildren()) {
            revisarTextos(child.get(), donde);
        }
    }

    void abrir(const std::string& nombre) {
        correr(engine::SceneRegistry::create(nombre));
        step(kCuadrosEntrada);
    }

    // Whether a player can touch what is named so now.
    static bool alAlcance(const std::string& nombre) {
        for (const engine::TouchableState& t : engine::Touchables::ofRunningScreen()) {
            if (t.name == nombre && t.visible && t.enabled && !t.blocked() && t.opacity > 0) {
                return true;
            }
        }
        return false;
    }

    GameplayScene* juego() const { return pantallaActual<GameplayScene>(); }

    void revisarBolitas(const std::string& donde) {
        SCOPED_TRACE(donde);
        GameplayLayer* field = juego()->getGameplayLayer();
        for (const auto& bolita : field->getBolitas()) {
            const engine::Rect r = ventanaDe(*bolita);
            EXPECT_TRUE(dentro(r)) << "a marble at " << texto(r) << " starts outside the window";
        }
        // The report gives each marble where the window shows it.
        engine::ValueMap report;
        field->describeForReport(report);
        for (const engine::Value& marble : report["marbles"].asValueVector()) {
            const engine::ValueMap& m = marble.asValueMap();
            const float x = m.at("windowX").asFloat();
            const float y = m.at("windowY").asFloat();
            EXPECT_TRUE(x >= 0.0f && y >= 0.0f && x <= ventana().size.width && y <= ventana().size.height)
                << "the report puts a marble at " << x << ", " << y;
        }
        const engine::Rect r = ventanaDe(*field->getTirito());
        EXPECT_TRUE(dentro(r)) << "the ball at " << texto(r) << " starts outside the window";
        // The report's ball is where the player touches it: the centre of what the window shows.
        const engine::ValueMap& ball = report["ball"].asValueMap();
        const engine::Rect shown = ventanaDe(*field->getTirito()->getSprite());
        EXPECT_NEAR(ball.at("windowX").asFloat(), shown.getMidX(), 1.0f);
        EXPECT_NEAR(ball.at("windowY").asFloat(), shown.getMidY(), 1.0f);
        EXPECT_TRUE(dentro(shown)) << "the ball's picture at " << texto(shown)
                                   << " starts outside the window";
    }
};

TEST_P(FormasDeVentanaTest, EveryScreenAndOverlayFitsTheWindow) {
    for (const char* nombre :
         {"notice", "menu", "galaxies", "levels:0", "levels:1", "options", "credits", "shop", "editor"}) {
        abrir(nombre);
        revisar(nombre);
    }
    // The menu's windows: the supernovas and a social post's gift; the shop's supernovas window.
    abrir("menu");
    for (const auto& [boton, cerrar] :
         std::vector<std::pair<std::string, std::string>>{{"supernovas", "window.close"}}) {
        ASSERT_TRUE(tocarPorNombre(boton)) << boton;
        step(60);
        EXPECT_TRUE(alAlcance(cerrar)) << "the " << boton << " window opened";
        revisar("menu, " + boton + " window");
        ASSERT_TRUE(tocarPorNombre(cerrar)) << cerrar;
        step(60);
    }
    host::HostChannel::shared().deliver(MenuScene::completePostFacebookName, engine::Value());
    step(60);
    EXPECT_TRUE(alAlcance("gift.close")) << "the gift window opened";
    revisar("menu, gift window");
    abrir("shop");
    for (const auto& [boton, cerrar] :
         std::vector<std::pair<std::string, std::string>>{{"supernovas", "window.close"}}) {
        ASSERT_TRUE(tocarPorNombre(boton)) << boton;
        step(60);
        EXPECT_TRUE(alAlcance(cerrar)) << "the " << boton << " window opened";
        revisar("shop, " + boton + " window");
        ASSERT_TRUE(tocarPorNombre(cerrar)) << cerrar;
        step(60);
    }

    // Nothing to touch on these: they play through by themselves (the splash into the notice, which is
    // checked above).
    for (const char* nombre : {"splash", "transition"}) {
        correr(engine::SceneRegistry::create(nombre));
        step(30);
        revisar(nombre, false);
    }
    // The intro's quote waits for a tap; its ball waits below the window until the lesson starts.
    abrir("intro");
    revisarTextos(engine::Touchables::runningScreen(), "intro");
    auto* intro = pantallaActual<OrvantaScene>();
    ASSERT_TRUE(intro);
    for (engine::Node* cita : {static_cast<engine::Node*>(intro->getQuote()->getSprite()),
                               static_cast<engine::Node*>(intro->getQuote()->getAutorCita())}) {
        const engine::Rect r = ventanaDe(*cita);
        EXPECT_TRUE(dentro(r)) << "the intro's quote at " << texto(r) << " leaves the window";
    }
    const engine::Rect bola = ventanaDe(*intro->getIntroBall()->getSprite());
    // Out of sight but for the rim it drifts by.
    EXPECT_GE(bola.getMidY(), ventana().getMaxY()) << "the intro's ball at " << texto(bola) << " shows early";

    abrir("level:0:0:0");
    revisar("play field");
    revisarBolitas("play field");
    // The heads-up display is drawn at the field's scale, at most a third larger (as on a 9:16 phone).
    const float hud = juego()->getHudLayer()->getScale() / juego()->getGameplayLayer()->getScale();
    EXPECT_GE(hud, 1.0f - 1e-4f);
    EXPECT_LE(hud, 4.0f / 3.0f + 1e-4f);
    // The lost attempt's words, in the language of the run, show whole when they come.
    for (engine::Node* aviso : {juego()->getYouLoose(), juego()->getDontFall()}) {
        const engine::Rect r = ventanaDe(*aviso);
        EXPECT_TRUE(r.size.width > 0.0f && dentro(r))
            << "a lost attempt's picture at " << texto(r) << " is cut";
    }
    ASSERT_TRUE(tocarPorNombre("pause"));
    step(60);
    EXPECT_EQ(juego()->currentLayer(), GameplayLayer::overlayPause);
    revisar("pause");
    ASSERT_TRUE(tocarPorNombre("resume"));
    step(60);
    ASSERT_TRUE(tocarPorNombre("shop"));
    step(90);
    EXPECT_EQ(juego()->currentLayer(), GameplayLayer::overlayShop);
    revisar("in-game shop");
}

// The play field's messages: the one it shows when the player runs out of shots, and the supernova lesson.
TEST_P(FormasDeVentanaTest, TheGameplayMessagesFitTheWindow) {
    for (void (GameplayLayer::*mostrar)() :
         {&GameplayLayer::mostrarMensaje, &GameplayLayer::mostrarTutorialSupernova}) {
        abrir("level:0:0:0");
        (juego()->getGameplayLayer()->*mostrar)();
        step(90);
        EXPECT_EQ(juego()->currentLayer(), GameplayLayer::overlayMessage);
        revisar("message", true, true);
    }
}

TEST_P(FormasDeVentanaTest, TheTallyReachedByPlayFitsTheWindow) {
    abrir("level:0:0:0");
    GameplayLayer* field = juego()->getGameplayLayer();
    for (const auto& bolita : field->getBolitas()) {
        knockTo(bolita.get(), engine::Vec2(384.0f, 5000.0f));
    }
    ASSERT_TRUE(stepUntil([&] { return juego()->currentLayer() == GameplayLayer::overlayFinish; }, 600));
    step(600);
    revisar("tally");
}

// A window resized mid-level keeps the level as it was, and fits it, whole, into the new window.
TEST_P(FormasDeVentanaTest, AResizeMidLevelKeepsTheLevelAndFitsIt) {
    abrir("level:0:0:0");
    GameplayLayer* field = juego()->getGameplayLayer();
    // A launch: a drag down from the ball, let go, and the ball on its way.
    engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
    const engine::Rect bola = ventanaDe(*field->getTirito());
    const engine::Vec2 desde(bola.getMidX(), bola.getMidY());
    touches.touchBegan(desde);
    step(1);
    touches.touchMoved(desde + engine::Vec2(0.0f, 0.1f * bola.size.height + 40.0f));
    step(1);
    touches.touchEnded(desde + engine::Vec2(0.0f, 0.1f * bola.size.height + 40.0f));
    step(10);
    std::vector<engine::Vec2> antes;
    for (const auto& bolita : field->getBolitas()) {
        antes.push_back(bolita->getPosition());
    }
    const int lanzamientos = field->getLanzamientos();
    const int estado = field->getTirito()->getEstado();
    for (const auto& [ancho, alto] :
         std::vector<std::pair<int, int>>{{1920, 1080}, {1080, 2400}, {1000, 1000}}) {
        ASSERT_TRUE(HostEntry::resize(ancho, alto));
        ASSERT_EQ(pantallaActual<GameplayScene>(), juego());
        EXPECT_EQ(juego()->getGameplayLayer(), field);
        EXPECT_EQ(field->getLanzamientos(), lanzamientos);
        EXPECT_EQ(field->getTirito()->getEstado(), estado);
        for (size_t i = 0; i < antes.size(); ++i) {
            EXPECT_EQ(field->getBolitas()[i]->getPosition(), antes[i]) << "marble " << i;
        }
        revisar("play field resized to " + std::to_string(ancho) + "x" + std::to_string(alto));
    }
}

// A resize mid-carousel keeps the galaxy in front.
TEST_P(FormasDeVentanaTest, AResizeMidCarouselKeepsTheGalaxy) {
    store()->setIntegerForKey(SettingsKeys::kGalaxiasDesbloqueadas, 4);
    abrir("galaxies");
    auto* galaxias = pantallaActual<GalaxyScene>();
    ASSERT_TRUE(galaxias);
    // A drag to the left turns the carousel to the next galaxy.
    engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
    const engine::Vec2 centro(0.5f * ventana().size.width, 0.4f * ventana().size.height);
    touches.touchBegan(centro);
    step(1);
    touches.touchMoved(centro - engine::Vec2(0.2f * ventana().size.width, 0.0f));
    step(1);
    touches.touchEnded(centro - engine::Vec2(0.2f * ventana().size.width, 0.0f));
    step(90);
    const int frente = galaxias->getSelectedGalaxy();
    EXPECT_EQ(frente, 1) << "the drag turned the carousel";
    ASSERT_TRUE(HostEntry::resize(2560, 1080));
    step(1);
    EXPECT_EQ(pantallaActual<GalaxyScene>(), galaxias);
    EXPECT_EQ(galaxias->getSelectedGalaxy(), frente);
    revisar("galaxies resized");
    ASSERT_TRUE(HostEntry::resize(1170, 2532));
    step(1);
    EXPECT_EQ(galaxias->getSelectedGalaxy(), frente);
    revisar("galaxies resized again");
}

// A resize in the editor keeps the level being built and brings the controls to the new window's edges.
TEST_P(FormasDeVentanaTest, AResizeInTheEditorKeepsTheEditAndItsControlsInTheWindow) {
    abrir("editor");
    auto* editor = pantallaActual<EditorScene>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(tocarPorNombre("editor.shots.plus"));
    step(1);
    const int tiros = editor->getEdit().level().shoots;
    for (const auto& [ancho, alto] :
         std::vector<std::pair<int, int>>{{1170, 2532}, {2560, 1080}, {768, 1024}}) {
        ASSERT_TRUE(HostEntry::resize(ancho, alto));
        step(1);
        EXPECT_EQ(pantallaActual<EditorScene>(), editor);
        EXPECT_EQ(editor->getEdit().level().shoots, tiros);
        revisar("editor resized to " + std::to_string(ancho) + "x" + std::to_string(alto));
    }
}

INSTANTIATE_TEST_SUITE_P(CadaForma, FormasDeVentanaTest,
                         ::testing::ValuesIn(std::vector<Forma>{{"ipad_768x1024", 768, 1024, "en"},
                                                                {"ipad_768x1024", 768, 1024, "es"},
                                                                {"phone_720x1280", 720, 1280, "en"},
                                                                {"phone_720x1280", 720, 1280, "es"},
                                                                {"phone_1080x2400", 1080, 2400, "en"},
                                                                {"phone_1080x2400", 1080, 2400, "es"},
                                                                {"phone_1170x2532", 1170, 2532, "en"},
                                                                {"phone_1170x2532", 1170, 2532, "es"},
                                                                {"square_1000x1000", 1000, 1000, "en"},
                                                                {"square_1000x1000", 1000, 1000, "es"},
                                                                {"ipad_2048x1536", 2048, 1536, "en"},
                                                                {"ipad_2048x1536", 2048, 1536, "es"},
                                                                {"desktop_1280x720", 1280, 720, "en"},
                                                                {"desktop_1280x720", 1280, 720, "es"},
                                                                {"desktop_1920x1080", 1920, 1080, "en"},
                                                                {"desktop_1920x1080", 1920, 1080, "es"},
                                                                {"wide_2560x1080", 2560, 1080, "en"},
                                                                {"wide_2560x1080", 2560, 1080, "es"}}),
                         [](const ::testing::TestParamInfo<Forma>& info) {
                             return std::string(info.param.nombre) + "_" + info.param.idioma;
                         });

} // namespace
