// The first screen of every launch: the maker's logo and a loading bar that fills one step per texture the
// game needs, loaded in the background (more on the very first run, when the intro follows). It asks the
// host to sign the player in, restores the volumes and leads to the headphones notice.
#pragma once

#include "data/Volumes.h"
#include "engine/2d/Layer.h"
#include "engine/ui/ProgressTimer.h"
#include "host/ReportSource.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
class Texture2D;
} // namespace engine

class SplashScene : public engine::Layer, public host::ReportSource {
public:
    static constexpr const char* nombreRegistro = "splash";
    static constexpr const char* signInName = "signIn";
    static constexpr const char* siguiente = "notice";
    // Where the notice leads, opened instead when the notice cannot be: the intro on a first run (then the
    // menu), else the menu.
    static constexpr const char* introSinAviso = "intro";
    static constexpr const char* menuSinAviso = "menu";
    static constexpr int zFondo = -1;
    static constexpr int zLogo = 0;
    static constexpr int zBarra = 1;
    // After the last texture the splash stays this long, then fades through black to the notice.
    static constexpr float esperaFinal = 0.4f;
    static constexpr float duracionTransicion = 1.0f;
    // The volume both keys get on the very first run.
    static constexpr float volumenInicial = Volumes::kDefault;

    // The one sheet the first frame shows: the logo, the bar and a small copy of the background.
    static const std::vector<std::string> hojas;
    static constexpr const char* fondoFrame = "SplashFondo.png";
    // The notice's sheets, loaded in the background with the textures, held until the notice holds them.
    static const std::vector<std::string> hojasSiguientes;
    // What a returning player's session and a first run need, in the order they are asked for.
    static const std::vector<std::string> texturasJugador;
    static const std::vector<std::string> texturasPrimeraVez;
    static const std::vector<std::string> sonidosJugador;
    static const std::vector<std::string> musicaPrimeraVez;
    static const std::vector<std::string> sonidosPrimeraVez;

    // A scene holding one SplashScene; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SplashScene> create();
    ~SplashScene() override;

    // One texture finished loading (null when it could not be read: the bar still advances).
    void loadingCallBack(engine::Texture2D* texture);
    // Restores or first writes the volumes and replaces the splash with the notice; once only.
    void irAEscena();

    void onExit() override;
    void describeForReport(engine::ValueMap& report) const override;

    int getImagesToLoad() const { return imagesToLoad; }
    int getImagesLoaded() const { return imagesLoaded; }
    bool getPrimeraVez() const { return primeraVez; }
    engine::ProgressTimer* getProgressBar() const { return progressBar.get(); }

protected:
    SplashScene() = default;
    bool init() override;

private:
    static constexpr const char* kPedirTexturas = "pedirTexturas";
    // Asks for the session's textures in the background.
    void pedirTexturas();

    int framesVistos = 0;
    int imagesToLoad = 0;
    int imagesLoaded = 0;
    bool primeraVez = false;
    bool saliendo = false;
    engine::RefPtr<engine::ProgressTimer> progressBar;
};
