/*
 * Builds an interactive level editor on top of one LevelEdit, which holds the level and its undo
 * history. A touch either presses a named control, which runs through pulsar, or takes hold of
 * something on the field, where the edit waits until the finger lifts. Edits end in resultado,
 * which shows a message, redraws the field from the level and refreshes the buttons, so the
 * pictures carry no state of their own. Proving hands the current level to LevelProver, and update
 * polls it each frame until it finishes. Saving is open only while the finished proof belongs to
 * the level as it now stands, so an edit after a proof can close it again.
 */
#include "scenes/EditorScene.h"

#include "scenes/Fondo.h"

#include "data/MyGalaxy.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/LabelBMFont.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

using namespace engine;
using Kestrova::ScaleHelper;
using ElementType = LevelDefinition::ElementType;

// The order here is the order on screen: construirPaleta fills rows of seven from the left, so
// these thirteen make a row of seven and one of six. Each key is joined to prefijoPieza to name
// its button, as in "editor.piece.marble", and pulsar looks the key up again, so the keys must
// stay unique.
const std::vector<EditorScene::ItemPaleta> EditorScene::paleta = {{Tipo::Bolita, "marble"},
                                                                  {Tipo::Bolon, "bigmarble"},
                                                                  {Tipo::BolitaOscura, "blackmarble"},
                                                                  {Tipo::BolonOscuro, "bigblackmarble"},
                                                                  {Tipo::Troya, "ring"},
                                                                  {Tipo::TroyaRoja, "redring"},
                                                                  {Tipo::Asteroide, "asteroid"},
                                                                  {Tipo::AsteroideMovil, "movingasteroid"},
                                                                  {Tipo::AgujeroNegro, "blackhole"},
                                                                  {Tipo::AgujeroMasivo, "massivehole"},
                                                                  {Tipo::Gusano, "wormhole"},
                                                                  {Tipo::Nebulosa, "nebula"},
                                                                  {Tipo::Tirito, "ball"}};

namespace {

// The sheets the pieces are drawn from, as the play field draws them.
const char* const kHojas[] = {"Levels/Bolitas", "Levels/LevelScene_Obstaculos", "Levels/LevelScene_Nebulosa",
                              "Levels/GameScene_Troyas", "Levels/Tiritos"};

// A new piece's shape, as the shipped levels mostly have it.
constexpr float kEscalaTroya = 0.7f;
constexpr float kEscalaNebulosa = 1.0f;
constexpr float kRadioX = 170.0f;
constexpr float kRadioY = 30.0f;
constexpr float kVelocidadAngular = 1.0f;
const Color3B kColorBoton{40, 30, 80};
const Color3B kColorElegido{200, 160, 40};
const Color3B kColorSeleccion{255, 230, 120};
constexpr uint8_t kOpacidadBoton = 200;

bool espanol() {
    return Device::getLanguage() == Device::kSpanish;
}

// The language is asked for at each call, but a button's label keeps whichever text it was built
// with.
const char* texto(const char* es, const char* en) {
    return espanol() ? es : en;
}

// Reads the link the Linux kernel keeps to the running program, so the result doesn't depend on
// the working directory: a program at /opt/game/bin/play gives /opt/game/bin. If the link can't be
// read, the answer is "." and paths built on it are relative to the working directory.
std::string programDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

// Registered while the program's static objects are built, before main. The string argument is
// ignored, so an editor opened by this name gets the default solver settings and the default
// galaxy file.
const SceneRegistry::Entry registro(
    EditorScene::nombreRegistro, [](const std::string&) { return EditorScene::scene(); },
    "the level editor: build a level, prove it winnable and save it to My galaxy");

} // namespace

// Only the solver's path is searched for; the asset folder is the one FileUtils already uses.
LevelProver::Settings EditorScene::ajustesPorDefecto() {
    LevelProver::Settings made;
    const std::string dir = programDirectory();
    made.solver = FileUtils::joinPath(dir, "orvanta-solve");
    // In the build tree the solver sits in its own folder beside the game.
    const std::string built = FileUtils::joinPath(dir, "tools/solver/orvanta-solve");
    std::error_code error;
    // The solver beside the program wins when both exist. When neither does, the first path is
    // kept, so a missing solver comes to light when a proof is started and not here. The
    // error_code overloads keep a failed file lookup from throwing.
    if (!std::filesystem::exists(made.solver, error) && std::filesystem::exists(built, error)) {
        made.solver = built;
    }
    made.assets = FileUtils::getInstance()->getAssetRoot();
    return made;
}

// Gives null when either the scene or the layer can't be made, so callers must check the result
// before showing it.
RefPtr<Scene> EditorScene::scene(LevelProver::Settings ajustes, std::string galaxia) {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<EditorScene> layer = create(std::move(ajustes), std::move(galaxia));
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// The constructor only stores settings; all children are made in init, so a layer must not be used
// before init has succeeded. When it fails, the local reference drops the unfinished layer.
RefPtr<EditorScene> EditorScene::create(LevelProver::Settings ajustes, std::string galaxia) {
    RefPtr<EditorScene> layer(new EditorScene(std::move(ajustes), std::move(galaxia)));
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

// Both ajustes and prover copy from the parameter. Moving it into ajustes would leave prover,
// which is initialised later, with emptied settings. An empty galaxy path selects the default one.
EditorScene::EditorScene(LevelProver::Settings a, std::string galaxia)
    : ajustes(a), rutaGalaxia(galaxia.empty() ? MyGalaxy::defaultPath() : std::move(galaxia)), prover(a) {}

// Repeats the clean-up of onExit for a layer that is destroyed without having been on screen, such
// as one whose init failed. A running proof and the held sheets are both tied to this object and
// must not outlive it.
EditorScene::~EditorScene() {
    prover.cancel();
    Director::releaseResourcesHeldBy(this);
}

bool EditorScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    std::vector<std::string> hojas(std::begin(kHojas), std::end(kHojas));
    hojas.push_back(hojaFondo);
    // The text's font page decoded beside the sheets: all of it shows from the first frame.
    const std::vector<std::string> paginas = {paginaFuente};
    // The sheets must be held before the first sprite is made below, since sprites are looked up
    // by frame name. They are held under this layer's address, and releaseResourcesHeldBy with the
    // same address lets them go.
    SpriteFrameCache::getInstance()->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), this, paginas);
    TextureCache::getInstance()->holdImages(paginas, this);

    addChild(Fondo::crear("Universo1.png"), zFondo);
    campo = Node::create();
    addChild(campo, zCampo);

    // The rows hang from the top of the visible box, so they follow screens of different height.
    // With a top edge at 1024 the first row is centred at 1024 - 24 - 25 = 975 and the second at
    // 975 - 50 - 12 = 913.
    const Rect caja = ScaleHelper::visibleOutterBox();
    const float arriba = caja.getMaxY() - margen - 0.5f * altoBoton;
    const float fila2 = arriba - altoBoton - 0.5f * margen;
    crearBoton(nombreBack, texto("Volver", "Back"), Size(110.0f, altoBoton), Vec2(margen + 55.0f, arriba));
    crearBoton(nombreUndo, texto("Deshacer", "Undo"), Size(140.0f, altoBoton), Vec2(220.0f, arriba));
    crearBoton(nombreRedo, texto("Rehacer", "Redo"), Size(140.0f, altoBoton), Vec2(380.0f, arriba));
    crearBoton(nombreMenos, "-", Size(60.0f, altoBoton), Vec2(500.0f, arriba));
    crearBoton(nombreMas, "+", Size(60.0f, altoBoton), Vec2(714.0f, arriba));
    tiros = LabelBMFont::create(textoTiros(), fuente);
    // Midway between the minus button at 500 and the plus button at 714.
    tiros->setPosition(607.0f, arriba);
    addChild(tiros, zControles);

    crearBoton(nombreProbar, texto("Probar", "Prove"), Size(160.0f, altoBoton), Vec2(margen + 80.0f, fila2));
    crearBoton(nombreGuardar, texto("Guardar", "Save"), Size(160.0f, altoBoton), Vec2(280.0f, fila2));
    crearBoton(nombreGirar, texto("Girar", "Turn"), Size(140.0f, altoBoton), Vec2(470.0f, fila2));
    crearBoton(nombreBorrar, texto("Borrar", "Delete"), Size(160.0f, altoBoton), Vec2(744.0f - 80.0f, fila2));

    linea = LabelBMFont::create("", fuente, anchoTexto, TextAlignment::Center);
    // Anchored by its top edge, so a message that wraps at anchoTexto grows downwards and never up
    // into the buttons.
    linea->setAnchorPoint(Vec2(0.5f, 1.0f));
    linea->setPosition(384.0f, fila2 - 0.5f * altoBoton - 0.5f * margen);
    addChild(linea, zControles);

    // The palette buttons must exist before actualizarControles runs, as it sets the colour and
    // opacity of whatever is in botones. The message label likewise has to be there before decir,
    // or the first hint would be stored but not shown.
    construirPaleta();
    decir(texto("Elige una pieza y toca el campo", "Choose a piece and tap the field"));
    dibujarCampo();
    actualizarControles();
    scheduleUpdate();
    ScaleHelper::fitLayer(this);
    return true;
}

// Makes the box without placing it or adding it to botones, so other screens can use it too;
// crearBoton does both for this one. An empty rotulo gives a bare box, which the palette then
// fills with a picture.
RefPtr<LayerColor> EditorScene::botonDeTexto(const std::string& nombre, const std::string& rotulo,
                                             const Size& size) {
    RefPtr<LayerColor> fondo = LayerColor::create(
        Color4B{kColorBoton.r, kColorBoton.g, kColorBoton.b, kOpacidadBoton}, size.width, size.height);
    fondo->setName(nombre);
    fondo->setTouchable(true);
    // Lets actualizarControles dim a whole button, label or icon included, by setting the opacity
    // of the box alone.
    fondo->setCascadeOpacityEnabled(true);
    if (!rotulo.empty()) {
        if (RefPtr<LabelBMFont> etiqueta = LabelBMFont::create(rotulo, fuente)) {
            etiqueta->setPosition(0.5f * size.width, 0.5f * size.height);
            // The longer words of either language shrink to fit their button.
            const float anchoRotulo = etiqueta->getContentSize().width;
            // Text is only ever shrunk, not enlarged. A 160 point button leaves 160 - 16 = 144 for
            // its text, so a label 180 wide is scaled to 0.8.
            if (anchoRotulo > size.width - 2.0f * holguraTexto) {
                etiqueta->setScale((size.width - 2.0f * holguraTexto) / anchoRotulo);
            }
            fondo->addChild(etiqueta);
        }
    }
    return fondo;
}

// Adds the button to botones, the list that both controlEn and actualizarControles walk, so a box
// made without this method would neither react nor dim. The returned pointer is borrowed; the list
// and the layer keep the button alive.
LayerColor* EditorScene::crearBoton(const std::string& nombre, const std::string& rotulo, const Size& size,
                                    const Vec2& centro) {
    RefPtr<LayerColor> fondo = botonDeTexto(nombre, rotulo, size);
    // The box is placed by its lower left corner, while callers give the centre.
    fondo->setPosition(centro - Vec2(0.5f * size.width, 0.5f * size.height));
    addChild(fondo, zControles);
    botones.push_back({nombre, fondo});
    return fondo.get();
}

void EditorScene::construirPaleta() {
    const Rect caja = ScaleHelper::visibleOutterBox();
    constexpr size_t porFila = 7;
    // Seven cells share the design width less both margins: 720 / 7 is about 102.9 points each,
    // and the button is 6 narrower to leave a gap.
    const float celda = (768.0f - 2.0f * margen) / porFila;
    const float hueco = 6.0f;
    for (size_t i = 0; i < paleta.size(); ++i) {
        const size_t fila = i / porFila;
        const size_t columna = i % porFila;
        // Row 0 is the upper one. With cells of 64 and gaps of 6, its centre lies 1.5 * 70 - 3 =
        // 102 above the bottom margin and that of row 1 lies 0.5 * 70 - 3 = 32 above it, which
        // puts the lower row's bottom edge exactly on the margin. A third row would fall below it.
        const Vec2 centro(margen + (columna + 0.5f) * celda,
                          caja.getMinY() + margen + (1.5f - fila) * (altoCelda + hueco) - 0.5f * hueco);
        LayerColor* boton = crearBoton(std::string(prefijoPieza) + paleta[i].clave, "",
                                       Size(celda - hueco, altoCelda), centro);
        RefPtr<Sprite> icono = imagenDe(paleta[i].tipo);
        const Size size = icono->getContentSize();
        const float lado = std::max(size.width, size.height);
        // Small pictures keep their size and larger ones shrink by their longer side: 112 points
        // gives 56 / 112 = 0.5. The test for zero avoids a division by zero for an empty picture.
        icono->setScale(lado > 0.0f ? std::min(1.0f, ladoIcono / lado) : 1.0f);
        icono->setPosition(0.5f * (celda - hueco), 0.5f * altoCelda);
        boton->addChild(icono);
        // These two icons are kept because mostrarColores swaps their frames when the colour to be
        // placed changes.
        if (paleta[i].tipo == Tipo::Bolita) {
            iconoBolita = icono;
        } else if (paleta[i].tipo == Tipo::Bolon) {
            iconoBolon = icono;
        }
    }
}

// Pictures for the palette only; the field is drawn from the level's own data in dibujarCampo. A
// new Tipo needs a case here, one in colocar and an entry in paleta.
RefPtr<Sprite> EditorScene::imagenDe(Tipo tipo) const {
    switch (tipo) {
    case Tipo::Bolita:
        return Sprite::createNamed(std::string("Bolita_") + LevelEdit::kMarbleColours[colorBolita] +
                                   "_00.png");
    case Tipo::Bolon:
        return Sprite::createNamed(std::string("Bolon_") + LevelEdit::kBigMarbleColours[colorBolon] +
                                   "_00.png");
    case Tipo::BolitaOscura:
        return Sprite::createNamed("Bolita_Negra_00.png");
    case Tipo::BolonOscuro:
        return Sprite::createNamed("Bolon_Negro_00.png");
    case Tipo::Troya:
        return Sprite::createNamed("GameScene_TroyaNormal.png");
    case Tipo::TroyaRoja:
        return Sprite::createNamed("GameScene_TroyaRoja.png");
    case Tipo::Asteroide:
        return Sprite::createNamed("AsteroideMediano.png");
    case Tipo::AsteroideMovil: {
        RefPtr<Sprite> asteroide = Sprite::createNamed("AsteroidePequeno.png");
        // The tint sets the moving asteroid apart from the fixed one in the palette. On the field
        // it is drawn untinted.
        asteroide->setColor(Color3B{180, 200, 255});
        return asteroide;
    }
    case Tipo::AgujeroNegro:
        return Sprite::createNamed("HoyoNegroMoradoEspiral.png");
    case Tipo::AgujeroMasivo:
        return Sprite::createNamed("HoyoNegroRojoEspiral.png");
    case Tipo::Gusano:
        return Sprite::createNamed("GusanoMarco.png");
    case Tipo::Nebulosa:
        return Sprite::createNamed("Nebulosas.png");
    case Tipo::Tirito:
        return Sprite::createNamed("tirito1_idle_00.png");
    }
    // Reached only by a value outside the enumeration, as each Tipo returns above.
    return Sprite::create();
}

namespace {

RefPtr<Sprite> pieza(const std::string& frame, const Vec2& at, float scale = 1.0f) {
    RefPtr<Sprite> picture = Sprite::createNamed(frame);
    picture->setPosition(at);
    picture->setScale(scale);
    return picture;
}

// Any size other than "big" and "medium", an empty one included, is drawn as the small asteroid.
const char* frameAsteroide(const std::string& size) {
    if (size == "big") {
        return "AsteroideGrande.png";
    }
    return size == "medium" ? "AsteroideMediano.png" : "AsteroidePequeno.png";
}

} // namespace

// Throws all pictures away and builds them again from the level. The entries in dibujos name
// pieces by kind and index, and those indexes can shift with an edit, so the list is only good
// until the level changes. Rebuilding also puts back pictures that a drag had moved when the edit
// was refused or the touch cancelled.
void EditorScene::dibujarCampo() {
    campo->removeAllChildren();
    dibujos.clear();
    const LevelDefinition& level = edit.level();
    // Adds one piece's pictures to the field and records them under its id, so touchMoved can find
    // them. An id of nullopt stands for the ball's start, which is no piece of LevelEdit and has
    // its own flag, tiritoElegido, for being chosen.
    auto agregar = [&](std::optional<LevelEdit::Piece> id, std::vector<RefPtr<Sprite>> imagenes) {
        const bool elegida = id ? seleccion && *seleccion == *id : tiritoElegido;
        for (const RefPtr<Sprite>& imagen : imagenes) {
            if (elegida) {
                imagen->setColor(kColorSeleccion);
            }
            campo->addChild(imagen);
        }
        dibujos.push_back({id, std::move(imagenes)});
    };
    // Rings and nebulae under the rest, as in play.
    for (size_t i = 0; i < level.troyas.size(); ++i) {
        const LevelDefinition::Ring& ring = level.troyas[i];
        agregar(LevelEdit::Piece{LevelEdit::Kind::Ring, i},
                {pieza(ring.persistent ? "GameScene_TroyaRoja.png" : "GameScene_TroyaNormal.png",
                       ring.position, ring.scale)});
    }
    for (size_t i = 0; i < level.estaticos.size(); ++i) {
        const LevelDefinition::Element& e = level.estaticos[i];
        const LevelEdit::Piece id{LevelEdit::Kind::Element, i};
        switch (e.type) {
        case ElementType::Marble:
            agregar(id, {pieza("Bolita_" + e.color + "_00.png", e.position)});
            break;
        case ElementType::BigMarble:
            agregar(id, {pieza("Bolon_" + e.color + "_00.png", e.position)});
            break;
        case ElementType::BlackMarble:
            agregar(id, {pieza("Bolita_Negra_00.png", e.position)});
            break;
        case ElementType::BigBlackMarble:
            agregar(id, {pieza("Bolon_Negro_00.png", e.position)});
            break;
        case ElementType::Asteroid:
            agregar(id, {pieza(frameAsteroide(e.size), e.position)});
            break;
        case ElementType::Nebula:
            agregar(id, {pieza("Nebulosas.png", e.position, e.scale)});
            break;
        case ElementType::BlackHole:
            agregar(id,
                    {pieza(e.masive ? "HoyoNegroRojoEspiral.png" : "HoyoNegroMoradoEspiral.png", e.position),
                     pieza(e.masive ? "HoyoNegroRojo.png" : "HoyoNegroMorado.png", e.position)});
            break;
        case ElementType::Wormhole:
            // The order matters: the two pictures of the entrance come first and the two of the
            // exit second. touchMoved relies on this when it moves only the second half of the
            // list.
            agregar(id, {pieza("GusanoCentro_0.png", e.position), pieza("GusanoMarco.png", e.position),
                         pieza("GusanoCentro_0.png", e.exit), pieza("GusanoMarco.png", e.exit)});
            break;
        }
    }
    for (size_t i = 0; i < level.dinamicos.size(); ++i) {
        const LevelDefinition::PathAsteroid& a = level.dinamicos[i];
        // Drawn where its path starts: the far end of the ellipse's turned x axis.
        const float radians = a.rotation * static_cast<float>(M_PI) / 180.0f;
        // With radioX 170, a rotation of 0 puts the asteroid 170 to the right of the centre and a
        // rotation of 90 puts it 170 above.
        const Vec2 at = a.position + Vec2(std::cos(radians), std::sin(radians)) * a.radioX;
        RefPtr<Sprite> centro = pieza("AsteroidePequeno.png", a.position, 0.4f);
        // A small faint copy marks the centre of the ellipse, the point that centroDe gives and a
        // drag moves. Both pictures belong to the same entry and so travel together.
        centro->setOpacity(opacidadApagado);
        agregar(LevelEdit::Piece{LevelEdit::Kind::PathAsteroid, i},
                {centro, pieza(frameAsteroide(a.size), at)});
    }
    agregar(std::nullopt, {pieza("tirito1_idle_00.png", level.tirito)});
    // The launch count is refreshed here too, so undo and redo bring it up to date with no step of
    // their own.
    if (tiros) {
        tiros->setString(textoTiros());
    }
}

std::string EditorScene::textoTiros() const {
    return std::to_string(edit.level().shoots);
}

// All three conditions are needed: no run under way, a proof that succeeded, and a proof made for
// the level as it stands. An edit made during or after a run is caught by the last one.
bool EditorScene::puedeGuardar() const {
    return !probando && prover.proof().proven() && prover.proof().isFor(edit.level());
}

// Dimming is only a look: controlEn still finds a dimmed button, so the actions behind the buttons
// check for themselves whether they can run.
void EditorScene::actualizarControles() {
    const bool hayPieza = seleccion.has_value();
    for (Boton& boton : botones) {
        bool activo = true;
        if (boton.nombre == nombreUndo) {
            activo = edit.canUndo();
        } else if (boton.nombre == nombreRedo) {
            activo = edit.canRedo();
        } else if (boton.nombre == nombreGuardar) {
            activo = puedeGuardar();
        } else if (boton.nombre == nombreGirar || boton.nombre == nombreBorrar) {
            activo = hayPieza;
        } else if (boton.nombre == nombreProbar) {
            activo = !probando;
        }
        // Finding the prefix at position 0 means the name starts with it, which leaves out the
        // ordinary buttons. The palette button whose key belongs to the chosen kind is then lit.
        const bool esElegido =
            elegido && boton.nombre.rfind(prefijoPieza, 0) == 0 &&
            std::any_of(paleta.begin(), paleta.end(), [&](const ItemPaleta& item) {
                return item.tipo == *elegido && boton.nombre == prefijoPieza + std::string(item.clave);
            });
        boton.fondo->setColor(esElegido ? kColorElegido : kColorBoton);
        boton.fondo->setOpacity(activo ? kOpacidadBoton : opacidadApagado);
    }
}

// The text is stored as well as shown, because update compares against it and describeForReport
// hands it out.
void EditorScene::decir(const std::string& texto) {
    mensaje = texto;
    if (linea) {
        linea->setString(texto);
    }
}

// The common ending of an edit, also used with a plain success just to redraw after a change of
// selection. An empty exito leaves the earlier message standing. A refused edit shows its error
// and is redrawn all the same, which returns dragged pictures to their places.
void EditorScene::resultado(const ContentResult& hecho, const std::string& exito) {
    if (!hecho) {
        decir(hecho.error());
    } else if (!exito.empty()) {
        decir(exito);
    }
    if (seleccion && hecho) {
        // A removed piece or an undone placement leaves nothing to point at.
        const LevelDefinition& level = edit.level();
        // Indexes run from 0 to cuantos - 1 in the list of the selection's own kind. If undo takes
        // back the last of three rings, an index of 2 no longer fits a list of two and the
        // selection is dropped.
        const size_t cuantos = seleccion->kind == LevelEdit::Kind::Element        ? level.estaticos.size()
                               : seleccion->kind == LevelEdit::Kind::PathAsteroid ? level.dinamicos.size()
                                                                                  : level.troyas.size();
        if (seleccion->index >= cuantos) {
            seleccion.reset();
        }
    }
    dibujarCampo();
    actualizarControles();
}

// Snaps the point to the grid, fills in a new piece with default values and hands it to LevelEdit,
// whose refusal ends up as the message. The ball's start, rings and moving asteroids finish in
// their own cases; the other kinds fill the shared element e and are placed together after the
// switch.
void EditorScene::colocar(Tipo tipo, const Vec2& en) {
    const Vec2 p = LevelEdit::snap(en);
    LevelDefinition::Element e;
    e.position = p;
    ContentResult hecho = ContentResult::success();
    switch (tipo) {
    case Tipo::Tirito:
        resultado(edit.setTirito(p), texto("Salida de la bola movida", "Ball start moved"));
        return;
    case Tipo::Troya:
    case Tipo::TroyaRoja: {
        LevelDefinition::Ring ring;
        ring.position = p;
        ring.scale = kEscalaTroya;
        ring.persistent = tipo == Tipo::TroyaRoja;
        hecho = edit.place(ring);
        if (hecho) {
            // The new piece is taken to be the last in its list, so with three rings after placing
            // it has index 2. It is selected before resultado runs, so the redraw already
            // highlights it.
            seleccion = LevelEdit::Piece{LevelEdit::Kind::Ring, edit.level().troyas.size() - 1};
        }
        resultado(hecho, texto("Anillo colocado", "Ring placed"));
        return;
    }
    case Tipo::AsteroideMovil: {
        LevelDefinition::PathAsteroid a;
        a.position = p;
        a.size = "small";
        a.radioX = kRadioX;
        a.radioY = kRadioY;
        a.velocidadAngular = kVelocidadAngular;
        hecho = edit.place(a);
        if (hecho) {
            seleccion = LevelEdit::Piece{LevelEdit::Kind::PathAsteroid, edit.level().dinamicos.size() - 1};
        }
        resultado(hecho, texto("Asteroide colocado", "Asteroid placed"));
        return;
    }
    case Tipo::Bolita:
        e.type = ElementType::Marble;
        e.color = LevelEdit::kMarbleColours[colorBolita];
        break;
    case Tipo::Bolon:
        e.type = ElementType::BigMarble;
        e.color = LevelEdit::kBigMarbleColours[colorBolon];
        break;
    case Tipo::BolitaOscura:
        e.type = ElementType::BlackMarble;
        e.color = LevelEdit::kDarkMarbleColours[0];
        break;
    case Tipo::BolonOscuro:
        e.type = ElementType::BigBlackMarble;
        e.color = LevelEdit::kDarkMarbleColours[0];
        break;
    case Tipo::Asteroide:
        e.type = ElementType::Asteroid;
        e.size = "medium";
        break;
    case Tipo::AgujeroNegro:
    case Tipo::AgujeroMasivo:
        e.type = ElementType::BlackHole;
        e.masive = tipo == Tipo::AgujeroMasivo;
        break;
    case Tipo::Gusano:
        e.type = ElementType::Wormhole;
        // Measured from the snapped entrance: one at (300, 600) gets its exit at (300, 400). The
        // exit can be dragged on its own afterwards.
        e.exit = p - Vec2(0.0f, distanciaSalida);
        break;
    case Tipo::Nebulosa:
        e.type = ElementType::Nebula;
        e.scale = kEscalaNebulosa;
        break;
    }
    hecho = edit.place(e);
    if (hecho) {
        seleccion = LevelEdit::Piece{LevelEdit::Kind::Element, edit.level().estaticos.size() - 1};
        tiritoElegido = false;
    }
    resultado(hecho, texto("Pieza colocada", "Piece placed"));
}

// Matches the fixed names first and then the palette prefix. A result of true means the name was
// recognised, not that the action succeeded; a refusal shows only in the message.
bool EditorScene::pulsar(const std::string& nombre) {
    if (nombre == nombreBack) {
        salir();
    } else if (nombre == nombreUndo) {
        // With nothing to undo the text is empty, so the message on screen stays as it was.
        resultado(ContentResult::success(), edit.undo() ? texto("Deshecho", "Undone") : "");
    } else if (nombre == nombreRedo) {
        resultado(ContentResult::success(), edit.redo() ? texto("Rehecho", "Redone") : "");
    } else if (nombre == nombreMenos || nombre == nombreMas) {
        // No limit is checked here; a number that setShoots refuses comes back as an error and is
        // shown.
        resultado(edit.setShoots(edit.level().shoots + (nombre == nombreMas ? 1 : -1)));
    } else if (nombre == nombreProbar) {
        probar();
    } else if (nombre == nombreGuardar) {
        guardar();
    } else if (nombre == nombreGirar) {
        if (seleccion) {
            resultado(edit.turn(*seleccion, 1));
        }
    } else if (nombre == nombreBorrar) {
        if (seleccion) {
            resultado(edit.remove(*seleccion), texto("Pieza borrada", "Piece deleted"));
            seleccion.reset();
            actualizarControles();
        }
    } else if (nombre.rfind(prefijoPieza, 0) == 0) {
        // Cuts the prefix off, so "editor.piece.ring" leaves "ring". A key that isn't in the
        // palette falls out of the loop and returns false.
        const std::string clave = nombre.substr(std::string(prefijoPieza).size());
        for (const ItemPaleta& item : paleta) {
            if (clave != item.clave) {
                continue;
            }
            // A second tap on a marble kind chosen already changes the colour it places; on any other
            // kind it puts the kind away, so taps select again.
            if (elegido == item.tipo && item.tipo == Tipo::Bolita) {
                colorBolita = (colorBolita + 1) % static_cast<int>(LevelEdit::kMarbleColours.size());
            } else if (elegido == item.tipo && item.tipo == Tipo::Bolon) {
                colorBolon = (colorBolon + 1) % static_cast<int>(LevelEdit::kBigMarbleColours.size());
            }
            if (elegido == item.tipo && (item.tipo == Tipo::Bolita || item.tipo == Tipo::Bolon)) {
                // From here the marble kinds run on to the lines below and stay chosen, unlike the
                // others, which are put away by a second tap.
                mostrarColores();
            } else if (elegido == item.tipo) {
                elegido.reset();
                actualizarControles();
                decir(texto("Toca una pieza para elegirla", "Tap a piece to choose it"));
                return true;
            }
            elegido = item.tipo;
            actualizarControles();
            decir(texto("Toca el campo para colocar", "Tap the field to place"));
            return true;
        }
        return false;
    } else {
        return false;
    }
    return true;
}

// Changes the palette icons only; marbles already on the field keep the colour stored in the
// level. A frame that isn't found leaves the old picture in place.
void EditorScene::mostrarColores() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (RefPtr<SpriteFrame> frame = frames->getSpriteFrameByName(
            std::string("Bolita_") + LevelEdit::kMarbleColours[colorBolita] + "_00.png")) {
        iconoBolita->setSpriteFrame(frame);
    }
    if (RefPtr<SpriteFrame> frame = frames->getSpriteFrameByName(
            std::string("Bolon_") + LevelEdit::kBigMarbleColours[colorBolon] + "_00.png")) {
        iconoBolon->setSpriteFrame(frame);
    }
}

// Checks that the level can be played before starting the solver, and shows the reason if either
// step is refused. The field stays editable during the run, and puedeGuardar later compares the
// proof with the level as it is by then.
void EditorScene::probar() {
    if (probando) {
        return;
    }
    if (ContentResult jugable = edit.playable(); !jugable) {
        decir(jugable.error());
        return;
    }
    if (ContentResult empezado = prover.start(edit.level()); !empezado) {
        decir(empezado.error());
        return;
    }
    // Set only once the solver has started, because update takes it as the sign that there is a
    // run to poll.
    probando = true;
    decir(texto("Buscando una victoria...", "Looking for a win..."));
    actualizarControles();
}

void EditorScene::guardar() {
    // Checked again here because a tap on the dimmed button still arrives.
    if (!puedeGuardar()) {
        decir(texto("Prueba el nivel antes de guardarlo", "Prove the level before saving it"));
        return;
    }
    if (guardado == prover.proof().level) {
        decir(texto("Este nivel ya esta en Mi galaxia", "This level is in My galaxy already"));
        return;
    }
    MyGalaxy galaxia(rutaGalaxia);
    // The existing galaxy is loaded before the level is added. If loading fails, nothing is added
    // and the loading error is the one shown.
    ContentResult hecho = galaxia.load();
    if (hecho) {
        hecho = galaxia.add(edit.level(), prover.proof());
    }
    if (hecho) {
        // Remembered only after success, so a failed save can be tried again with the same proof.
        guardado = prover.proof().level;
    }
    decir(hecho ? texto("Guardado en Mi galaxia", "Saved to My galaxy") : hecho.error());
}

// Does nothing unless a proof is running. While poll gives true the solver is still at work; the
// first false means the proof is ready to read, and probando is cleared so the result is handled
// once.
void EditorScene::update(float) {
    if (!probando) {
        return;
    }
    if (prover.poll()) {
        // Compared with the current message so the label isn't set again each frame with the same
        // text.
        if (!prover.progress().empty() && prover.progress() != mensaje) {
            decir(prover.progress());
        }
        return;
    }
    probando = false;
    const LevelProof& proof = prover.proof();
    if (proof.proven()) {
        // This local buffer hides the label of the same name, which decir still updates. snprintf
        // cuts text that is too long to the buffer's size, ending zero included.
        char linea[200];
        const bool uno = proof.shots == 1;
        std::snprintf(linea, sizeof linea,
                      espanol() ? "Ganable en %d %s; el modelo gana %d%%. Estrellas: %d, %d, %d"
                                : "Winnable in %d %s; the model wins %d%%. Stars: %d, %d, %d",
                      proof.shots, espanol() ? (uno ? "tiro" : "tiros") : (uno ? "shot" : "shots"),
                      static_cast<int>(std::lround(proof.winRate * 100.0)), proof.umbral1, proof.umbral2,
                      proof.umbral3);
        decir(linea);
    } else {
        decir(proof.detail.empty() ? texto("No se pudo probar", "Not proven") : proof.detail);
    }
    // Needed after either outcome: the prove button lights up again and the save button follows
    // the new proof.
    actualizarControles();
}

// Gives the first button in order of creation that contains the point, or null for the open field.
// The pointer leads into botones and stays good because that list is filled during init and not
// changed afterwards.
const std::string* EditorScene::controlEn(const Vec2& p) const {
    for (const Boton& boton : botones) {
        if (boton.fondo->boundingBox().containsPoint(p)) {
            return &boton.nombre;
        }
    }
    return nullptr;
}

// A control acts at once on the press, and with tocandoCampo false the later moves and the release
// are ignored. On the field this only notes what lies under the finger; touchMoved and touchEnded
// decide whether it becomes a drag or a tap.
bool EditorScene::touchBegan(Touch* touch) {
    if (saliendo) {
        return false;
    }
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    inicioToque = p;
    arrastrando = false;
    tomada.reset();
    tomadoTirito = false;
    if (const std::string* nombre = controlEn(p)) {
        tocandoCampo = false;
        pulsar(*nombre);
        return true;
    }
    tocandoCampo = true;
    tomada = edit.pieceAt(p, radioToque);
    tomadaSalida = false;
    if (tomada && tomada->kind == LevelEdit::Kind::Element) {
        const LevelDefinition::Element& e = edit.level().estaticos[tomada->index];
        // Whichever end of the wormhole is nearer is the one taken. At equal distances the
        // entrance wins, as the comparison is strict.
        tomadaSalida = e.type == ElementType::Wormhole && p.distance(e.exit) < p.distance(e.position);
    }
    // A piece within reach goes before the ball's start, so tomada and tomadoTirito are never both
    // set.
    if (!tomada && edit.level().tirito.distance(p) <= radioToque) {
        tomadoTirito = true;
    }
    return true;
}

void EditorScene::touchMoved(Touch* touch) {
    if (!tocandoCampo || (!tomada && !tomadoTirito)) {
        return;
    }
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    // Small movements count as a tap until the threshold is passed once. After that the drag goes
    // on even if the finger returns to where it began.
    if (!arrastrando && p.distance(inicioToque) <= ScaleHelper::kDragThreshold) {
        return;
    }
    // The pictures follow the finger on the grid; the level changes once, when it lets go, so one undo
    // takes the whole drag back.
    const Vec2 desde = tomada
                           ? (tomadaSalida ? edit.level().estaticos[tomada->index].exit : centroDe(*tomada))
                           : edit.level().tirito;
    // Snaps the place the piece would reach, not the finger's movement, so the pictures show a
    // spot on the grid. If snap turns 113 into 110, a centre at 100 dragged by 13 gives a delta of
    // 10.
    const Vec2 delta = LevelEdit::snap(desde + (p - inicioToque)) - desde;
    for (Dibujo& dibujo : dibujos) {
        const bool esta = tomada ? dibujo.pieza && *dibujo.pieza == *tomada : !dibujo.pieza;
        if (!esta) {
            continue;
        }
        // Runs on the first real move only, since arrastrando is set after the loop. Each later
        // move is added to these stored positions and not to the last ones, so the offsets don't
        // pile up.
        if (!arrastrando) {
            origenes.clear();
            for (const RefPtr<Sprite>& imagen : dibujo.imagenes) {
                origenes.push_back(imagen->getPosition());
            }
        }
        // A wormhole taken by its exit moves the exit's two pictures alone.
        const size_t primera = tomadaSalida ? dibujo.imagenes.size() / 2 : 0;
        for (size_t i = primera; i < dibujo.imagenes.size() && i < origenes.size(); ++i) {
            dibujo.imagenes[i]->setPosition(origenes[i] + delta);
        }
    }
    arrastrando = true;
}

// For a moving asteroid this is the centre of its ellipse, not the spot where it is drawn, and for
// a wormhole it is the entrance. The index must still fit the level's current list.
Vec2 EditorScene::centroDe(const LevelEdit::Piece& pieza) const {
    const LevelDefinition& level = edit.level();
    switch (pieza.kind) {
    case LevelEdit::Kind::Element:
        return level.estaticos[pieza.index].position;
    case LevelEdit::Kind::PathAsteroid:
        return level.dinamicos[pieza.index].position;
    case LevelEdit::Kind::Ring:
        return level.troyas[pieza.index].position;
    }
    return Vec2();
}

// Turns the finished touch into at most one change of the level: a drag moves what was taken, a
// tap selects, places or clears the selection.
void EditorScene::touchEnded(Touch* touch) {
    if (!tocandoCampo || saliendo) {
        return;
    }
    tocandoCampo = false;
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    if (arrastrando) {
        arrastrando = false;
        if (tomada) {
            seleccion = tomada;
            tiritoElegido = false;
            // The piece's centre (or a wormhole's exit) goes as far as the finger went.
            if (tomadaSalida) {
                resultado(
                    edit.moveExit(*tomada, edit.level().estaticos[tomada->index].exit + (p - inicioToque)),
                    texto("Salida del agujero movida", "Wormhole exit moved"));
                return;
            }
            // The level was left alone during the drag, so centroDe still gives the starting
            // point. With a centre at (200, 300) and a finger going from (190, 310) to (250, 310),
            // the target is (260, 300), wherever on the piece the finger was.
            const Vec2 centro = centroDe(*tomada) + (p - inicioToque);
            resultado(edit.move(*tomada, centro), texto("Pieza movida", "Piece moved"));
        } else {
            resultado(edit.setTirito(edit.level().tirito + (p - inicioToque)),
                      texto("Salida de la bola movida", "Ball start moved"));
        }
        return;
    }
    // With a kind chosen a tap places, also inside a ring (marbles go there); a tap on another piece
    // takes that piece instead, as two pieces never share a spot.
    if (tomada && !(elegido && tomada->kind == LevelEdit::Kind::Ring)) {
        seleccion = tomada;
        tiritoElegido = false;
        resultado(ContentResult::success());
        return;
    }
    // With a kind chosen, a tap on the ball's start goes on to colocar, and LevelEdit decides
    // whether a piece may stand there.
    if (tomadoTirito && !elegido) {
        seleccion.reset();
        tiritoElegido = true;
        resultado(ContentResult::success());
        return;
    }
    if (elegido) {
        colocar(*elegido, p);
        return;
    }
    // A tap on open field with no kind chosen clears both forms of selection, and the redraw
    // removes the highlight.
    seleccion.reset();
    tiritoElegido = false;
    resultado(ContentResult::success());
}

// Only the pictures had moved, so drawing the field again from the unchanged level undoes the drag
// without touching the undo history.
void EditorScene::touchCancelled(Touch*) {
    tocandoCampo = false;
    if (arrastrando) {
        arrastrando = false;
        dibujarCampo();
    }
}

void EditorScene::keyBackClicked() {
    salir();
}

// Reached from both the back button and the back key, so a second request during the transition
// must do nothing. The proof is stopped first, and clearing probando keeps update from reading the
// cancelled run as a result.
void EditorScene::salir() {
    if (saliendo) {
        return;
    }
    prover.cancel();
    probando = false;
    // Marked as leaving only when the change of scene was accepted. Otherwise the editor goes on
    // taking touches and leaving can be tried again.
    if (Salidas::ir(Salidas::abrir(Salidas::haciaMenu()), duracionTransicion)) {
        saliendo = true;
    }
}

// Stops the solver and releases the sheets as soon as the layer leaves the screen, without waiting
// for its last reference to go.
void EditorScene::onExit() {
    prover.cancel();
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

// The values are worked out at the moment of asking, so "canSave" agrees with what guardar would
// decide then.
void EditorScene::describeForReport(ValueMap& report) const {
    report["pieces"] = Value(static_cast<int>(edit.pieceCount()));
    report["shoots"] = Value(edit.level().shoots);
    report["proving"] = Value(probando);
    report["canSave"] = Value(puedeGuardar());
    report["message"] = Value(mensaje);
}
