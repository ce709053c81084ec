/*
 * Builds the interface pieces of a selection screen: background, coin counter, panel, home button
 * and colour cover. Each builder adds its piece to the layer it is given, and those that return it
 * let the caller animate or update it later. Placement follows the visible outer box, and
 * descubrir puts the cover and the home button back to their resting state.
 */
#include "scenes/PiezasSeleccion.h"

#include "scenes/Fondo.h"

#include "data/Balance.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/ui/BMFontConfiguration.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"

using namespace engine;
using Kestrova::ScaleHelper;

void PiezasSeleccion::fondo(Node* capa, const std::string& frame) {
    capa->addChild(Fondo::crear(frame), -1);
}

RefPtr<LabelBMFont> PiezasSeleccion::monedas(Node* capa) {
    RefPtr<Sprite> logo = Sprite::createNamed("WorldSelection_CoinsLogo.png");
    const Size size = logo->getContentSize();
    logo->setAnchorPoint(Vec2(1.0f, 1.0f));
    // Both offsets use the width, so the gap to the top equals the gap to the right edge.
    logo->setPosition(ScaleHelper::visibleOutterboxRightTop() +
                      Vec2(-margenMonedas * size.width, -margenMonedas * size.width));
    logo->setScale(escalaMonedas);
    capa->addChild(logo, zMonedas);
    const int coins = Balance::coins();
    RefPtr<LabelBMFont> label = LabelBMFont::create(texto(coins), fuenteMonedas);
    // If the font gives no label the logo still shows and the caller receives null.
    if (label) {
        // Anchored by its right side to the logo's left edge, so longer amounts grow leftwards.
        label->setAnchorPoint(Vec2(1.0f, 0.55f));
        label->setPosition(Vec2(0.0f, 0.5f * size.height));
        logo->addChild(label);
    }
    return label;
}

RefPtr<Sprite> PiezasSeleccion::panel(Node* capa) {
    RefPtr<Sprite> panel = Sprite::createNamed("WorldSelection_CuadroInterfase.png");
    const Rect exterior = ScaleHelper::visibleOutterBox();
    panel->setAnchorPoint(Vec2(0.5f, 0.0f));
    // Half the spare width becomes the bottom gap: a box 400 wide and a panel 360 wide leave 20.
    panel->setPosition(ScaleHelper::visibleOutterboxBottom() +
                       Vec2(0.0f, 0.5f * (exterior.size.width - panel->getContentSize().width)));
    capa->addChild(panel);
    return panel;
}

RefPtr<Sprite> PiezasSeleccion::home(Node* capa, const std::string& name) {
    RefPtr<Sprite> boton = Sprite::createNamed("WorldSelection_Home.png");
    const Size size = boton->getContentSize();
    boton->setScale(escalaHome);
    // Half the scaled size brings the button's corner to the box's corner: 100 by 80 at scale 0.5
    // moves 25 right and 20 down.
    boton->setPosition(ScaleHelper::visibleOutterboxLeftTop() +
                       Vec2(0.5f * size.width, -0.5f * size.height) * escalaHome);
    boton->setName(name);
    boton->setTouchable(true);
    capa->addChild(boton, zMonedas);
    return boton;
}

RefPtr<LayerColor> PiezasSeleccion::cubierta(Node* capa, const Color3B& color) {
    RefPtr<LayerColor> cover = LayerColor::create(Color4B{color.r, color.g, color.b, 0});
    ScaleHelper::spanOuterBox(cover.get());
    cover->setTouchBlocker(true);
    capa->addChild(cover, zCubierta);
    return cover;
}

std::vector<std::string> PiezasSeleccion::paginasFuentes(const std::vector<std::string>& otras) {
    std::vector<std::string> fuentes = {fuenteMonedas, fuenteDificultad, fuentePuntaje};
    fuentes.insert(fuentes.end(), otras.begin(), otras.end());
    return BMFontConfiguration::pageFilesOf(fuentes);
}

void PiezasSeleccion::descubrir(LayerColor* cubierta, Sprite* home) {
    // Running actions stop first, or they would overwrite the values set next.
    cubierta->stopAllActions();
    cubierta->setOpacity(0);
    home->stopAllActions();
    home->setScale(escalaHome);
}

void PiezasSeleccion::musicaSiCalla() {
    AudioEngine* audio = AudioEngine::getInstance();
    // Music already playing goes on without starting over.
    if (!audio->isBackgroundMusicPlaying()) {
        audio->playBackgroundMusic(musicaMenu, true);
    }
}

bool PiezasSeleccion::enEspanol() {
    return Device::getLanguage() == Device::kSpanish;
}

std::string PiezasSeleccion::texto(int value) {
    return std::to_string(value);
}
