// The main menu: a logo in two turning rings with five buttons orbiting it (play, options, credits, shop,
// leaderboard), the social buttons with their daily gift, the supernova and coin counters with the
// supernova window, and the back key that ends the game.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/MenuItemSprite.h"
#include "host/HostCallbacks.h"
#include "host/ReportSource.h"
#include "overlays/VentanasTienda.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

class MenuScene : public engine::Layer, public host::ReportSource {
public:
    static constexpr const char* nombreRegistro = "menu";
    static constexpr const char* grupoHost = "MenuSceneSelectors";
    static constexpr const char* completePostTwitterName = "completePostTwitter";
    static constexpr const char* completePostFacebookName = "completePostFacebook";

    // Values of the open window (getOpenWindow()); the coins window is built but nothing opens it.
    static constexpr int openNone = VentanasTienda::abiertaNinguna;
    static constexpr int openCoins = VentanasTienda::abiertaCoins;
    static constexpr int openSupernovas = VentanasTienda::abiertaSupernovas;
    static constexpr int openGift = 3;

    // The five orbiting buttons, in their order round the orbit from play.
    enum Boton { botonPlay, botonOptions, botonCredits, botonShop, botonLeaderboard, cantidadBotones };
    // Touchable names, by button, and of the rest of the screen.
    static constexpr std::array<const char*, cantidadBotones> nombresBotones = {"play", "options", "credits",
                                                                                "shop", "leaderboard"};
    // The screens play, options, credits and shop open (the leaderboard opens none); play opens the
    // galaxy selection at the first galaxy.
    static constexpr std::array<const char*, cantidadBotones> destinos = {"galaxies", "options", "credits",
                                                                          "shop", ""};
    static constexpr const char* nombreLogo = "logo";
    // The level editor's button, a text at the bottom between the counters, clear of the orbit.
    static constexpr const char* nombreEditor = "editor";
    static constexpr float anchoEditor = 240.0f;
    static constexpr float altoEditor = 50.0f;
    static constexpr float margenEditor = 12.0f;
    static constexpr const char* nombreFacebook = "facebook";
    static constexpr const char* nombreTwitter = "twitter";
    static constexpr const char* nombreCerrarRegalo = "gift.close";

    static constexpr int zFondo = -1;
    static constexpr int zAnillos = 0;
    static constexpr int zLogo = 1;
    static constexpr int zBotones = 2;
    static constexpr int zSocial = 9;
    static constexpr int zVentanas = VentanasTienda::zVentanas;
    static constexpr int zDimmerSalida = 30;

    // The logo stands this far above the screen's centre; the rings turn a full turn in this time, the
    // big one one way and the small one the other.
    static constexpr float alturaLogo = 50.0f;
    static constexpr float periodoAnillos = 2.0f;
    // Orbit: radius = half the logo's width + this share of the play button's width (unscaled sizes);
    // the buttons turn counter-clockwise at this rate, a fifth of a turn apart, play first.
    static constexpr float radioPorLogo = 0.5f;
    static constexpr float radioPorPlay = 0.75f;
    static constexpr float velocidadOrbita = 0.3f; // rad/s

    // The buttons appear from scale 0 after their delays (s) and grow to their resting scale.
    static constexpr std::array<float, cantidadBotones> esperasAparicion = {0.8f, 0.9f, 1.0f, 1.1f, 1.0f};
    static constexpr float duracionAparicion = 1.0f;
    static constexpr float escalaBoton = 0.7f;
    // Play breathes: a pause, a dip to 0.6 and an elastic return.
    static constexpr int tagRespiracion = 1;
    static constexpr float esperaRespiracion = 3.0f;
    static constexpr float escalaRespiracion = 0.6f;
    static constexpr float duracionRespiracion = 0.3f;
    static constexpr float duracionVuelta = 1.0f;
    // A pressed button dips to 0.6 in 0.1 s and comes back to 0.7 in 1 s.
    static constexpr float escalaPulsado = 0.6f;
    static constexpr float duracionPulsado = 0.1f;

    // Leaving: the dimmer rises above everything, waits and fades in; the other buttons fade out; the
    // screen changes 0.55 s after the choice through a 0.5 s fade through black.
    static constexpr float esperaTransicion = 0.55f;
    static constexpr float esperaDimmer = 0.3f;
    static constexpr float fundidoSalida = 0.2f;
    static constexpr float duracionTransicion = 0.5f;

    // The logo, tapped, dips to 0.8 with its rings and springs back.
    static constexpr float escalaLogoPulsado = 0.8f;

    // Social buttons sit 0.6 of their size in from the top corners, gift icons 0.4 of it further in.
    static constexpr float margenSocial = 0.6f;
    static constexpr float desplazamientoRegalo = 0.4f;
    static constexpr float escalaSocialPulsado = 0.8f;
    // Gift icons and the shop badge pulse: a pause, a dip, an elastic return.
    static constexpr int tagPulso = 1;
    static constexpr float esperaPulso = 1.0f;
    static constexpr float escalaPulsoBaja = 0.7f;
    static constexpr float duracionPulsoBaja = 0.3f;
    static constexpr float escalaPulsoAlta = 0.8f;
    static constexpr float duracionPulsoAlta = 1.0f;
    // The badge sits at this share of the shop button's size; its number is drawn larger.
    static constexpr float posicionBadge = 0.85f;
    static constexpr int tagBadge = 0;
    static constexpr float escalaBadgeLabel = 1.2f;

    // A channel rewards one completed post in any 24 hours.
    static constexpr double esperaRegalo = 86400.0; // s
    // The gift's icon and text are centred as a pair with this gap (share of the window's width).
    static constexpr float separacionPremio = 0.04f;

    static const std::string musica;
    static const std::string particulas;
    static const std::string sonidoBoton;
    static const std::string sonidoLogo;
    static const std::string sonidoRegalo;
    static const std::string fuenteRegalo;
    static const std::string textoTweet;
    static const std::string textoTweetEspanol;
    static const std::string postTweetName;
    static const std::string openFacebookName;
    static const std::string showScoresName;
    // What the menu holds: sheets and textures from its creation, effects from its entering, all until it
    // leaves the stage or goes.
    static const std::vector<std::string> hojas;
    // The gift window's sheet, held as the others but loaded in the background.
    static const std::vector<std::string> hojasRegalo;
    static const std::vector<std::string> texturas;
    static const std::vector<std::string> sonidosPrecargados;

    // One row of the gift table: r = lrand48() mod 100 from `desde` up to `hasta`.
    struct Regalo {
        int desde;
        int hasta;
        const char* icono;
        const char* texto;
        // Coins or supernovas gained (rolled on the counters), or shots of `tipoTirito` (stored only).
        int coins;
        int supernovas;
        int tipoTirito;
        int tiros;
    };
    static const std::vector<Regalo> regalos;
    // The row for r (0-99).
    static const Regalo& regaloPara(int r);

    // A scene holding one MenuScene; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<MenuScene> create();
    ~MenuScene() override;

    // Add n to the stored coins or supernovas, flush, and roll the counter up.
    void animacionAgregarCoins(int n);
    void animacionAgregarSupernovas(int n);
    // The shop button's badge shows how many shot packs the coins can buy now, hidden at none.
    void verificarNotificaciones();
    void viewLeaderboard();

    void supernovasAdd();
    void closeWindow();
    // The store's paid coin pack ("completeTransactionIAP").
    void completeTransactionIAP(const engine::ValueMap* datos);

    // Social buttons: ask the host to post; the host's completions below may reward it.
    void openURLTwitter();
    void openURLFacebook();
    void completePostTwitter();
    void completePostFacebook();
    // Draws r = lrand48() mod 100 and grants and shows that gift.
    void escogerRegalo();
    // Grants and shows the gift of row r.
    void entregarRegalo(int r);

    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void describeForReport(engine::ValueMap& report) const override;

    float getElapsed() const { return elapsed; }
    bool getLeaving() const { return leaving; }
    int getOpenWindow() const { return ventanas->getVentanaAbierta(); }
    // The orbit's radius, from the logo's and play button's unscaled widths.
    float radioOrbita() const;
    engine::Sprite* getLogo() const { return logo.get(); }
    engine::Sprite* getLogoRing() const { return logoRing.get(); }
    engine::Sprite* getLogoRingSmall() const { return logoRingSmall.get(); }
    engine::Sprite* getBoton(Boton boton) const { return botones[boton].get(); }
    engine::Sprite* getBadge() const { return badge.get(); }
    engine::LabelBMFont* getBadgeLabel() const { return badgeLabel.get(); }
    engine::MenuItemSprite* getFacebookButton() const { return facebookButton.get(); }
    engine::MenuItemSprite* getTwitterButton() const { return twitterButton.get(); }
    engine::Sprite* getFacebookGift() const { return facebookGift.get(); }
    engine::Sprite* getTwitterGift() const { return twitterGift.get(); }
    engine::Sprite* getGiftWindow() const { return giftWindow.get(); }
    engine::MenuItemSprite* getGiftClose() const { return giftClose.get(); }
    engine::Sprite* getPrizeIcon() const { return prizeIcon.get(); }
    engine::LabelBMFont* getPrizeLabel() const { return prizeLabel.get(); }
    VentanasTienda& getVentanas() const { return *ventanas; }

protected:
    MenuScene() = default;
    bool init() override;

private:
    // One social channel: its stored time key and the gift icon beside its button.
    struct Canal {
        const char* clave;
        engine::Sprite* regalo;
    };

    bool construirSocial();
    void construirLogo();
    void construirBotones();
    bool construirVentanaRegalo();
    void aparecenBotones();
    void colocarBotones();

    void construirEditor();
    void elegir(Boton boton);
    // Leaves for the level editor as a button leaves for its screen.
    void elegirEditor();
    void transicion(Boton boton);
    // A screen that cannot be built: the menu uncovers itself rather than stay black.
    void volverDeSalida();
    void rebotar(engine::Node* node, float escalaBaja, float escalaVuelta);
    void pulsar(engine::Node* node);
    void respirar();

    Canal twitter() const;
    Canal facebook() const;
    void completePost(const Canal& canal);
    void actualizarRegalos();
    // The channel's last rewarded time; a time ahead of the clock (a clock set back) is taken as now
    // and stored so, so the cool-down never runs longer than a day from now.
    static double tiempoAnterior(const char* clave, double ahora);
    static double now();

    float elapsed = 0.0f;
    bool leaving = false;
    unsigned logoSoundId = 0;
    // The host's coin-pack and post completions, removed when the menu leaves the stage or goes.
    host::HostCallbacks callbacks{grupoHost, this};

    engine::RefPtr<engine::Sprite> logo;
    engine::RefPtr<engine::Sprite> logoRing;
    engine::RefPtr<engine::Sprite> logoRingSmall;
    std::array<engine::RefPtr<engine::Sprite>, cantidadBotones> botones;
    engine::RefPtr<engine::Sprite> badge;
    engine::RefPtr<engine::LayerColor> editorButton;
    engine::RefPtr<engine::LabelBMFont> badgeLabel;
    engine::RefPtr<engine::MenuItemSprite> facebookButton;
    engine::RefPtr<engine::MenuItemSprite> twitterButton;
    engine::RefPtr<engine::Sprite> facebookGift;
    engine::RefPtr<engine::Sprite> twitterGift;
    engine::RefPtr<engine::Sprite> giftWindow;
    engine::RefPtr<engine::MenuItemSprite> giftClose;
    engine::RefPtr<engine::Sprite> prizeIcon;
    engine::RefPtr<engine::LabelBMFont> prizeLabel;
    // The dimmer, the counters and the supernova and coin windows.
    std::unique_ptr<VentanasTienda> ventanas;
};
