/*
 * Registers the game's audio by pairing an output path with a group label and a small callable
 * that returns the finished sound. Effects are spelled out call by call, with short loops for the
 * numbered families, while music is described as plan data that one composer turns into tracks.
 * Nothing is synthesized in the body of these methods: the work sits inside the callables handed
 * to the registry. Each callable carries its own copy of the values it needs, so it holds no
 * reference to a local that ends with the method.
 */
#include "catalog/AudioCatalog.h"

#include "AssetRegistry.h"
#include "audio/MusicComposer.h"
#include "audio/SoundEffects.h"

namespace assetgen {

void AudioCatalog::addTo(AssetRegistry& registry) {
    effects(registry);
    music(registry);
}

void AudioCatalog::effects(AssetRegistry& r) {
    const std::string f = "sounds";
    using S = SoundEffects;
    // Collisions, by the heavier of the two bodies: glass marbles click, asteroids knock.
    r.sound("Sounds/ChoqueBolita.mp3", f, [] { return S::glassClick("ChoqueBolita", 2600, 0.2); });
    // The dark marbles reuse the plain marble's recipe with a lower second argument and a higher
    // third: 1250 and 0.7 here, against 2600 and 0.2.
    r.sound("Sounds/ChoqueBolitaOscura.mp3", f,
            [] { return S::glassClick("ChoqueBolitaOscura", 1250, 0.7); });
    r.sound("Sounds/ChoqueBolon.mp3", f, [] { return S::glassClick("ChoqueBolon", 1650, 0.5); });
    r.sound("Sounds/ChoqueBolonOscuro.mp3", f, [] { return S::glassClick("ChoqueBolonOscuro", 720, 1.0); });
    r.sound("Sounds/ChoqueAsteroideChico.mp3", f, [] { return S::rockKnock("ChoqueAsteroideChico", 0.2); });
    r.sound("Sounds/ChoqueAsteroideGrande.mp3", f, [] { return S::rockKnock("ChoqueAsteroideGrande", 1.0); });
    r.sound("Sounds/DisparoNormal.mp3", f, [] { return S::launch(false); });
    r.sound("Sounds/DisparoPerfecto.mp3", f, [] { return S::launch(true); });
    r.sound("Sounds/LanzandoTirito.mp3", f, [] { return S::stretch(); });
    r.sound("Sounds/CargaEnergia.mp3", f, [] { return S::chargeLoop(); });
    r.sound("Sounds/ApareceTirito.mp3", f, [] { return S::appear(); });
    r.sound("Sounds/Portal.mp3", f, [] { return S::portal(); });
    r.sound("Sounds/AgujeroNegroSuccion.mp3", f, [] { return S::suction(); });
    r.sound("Sounds/AgujeroNegroDesaparece.mp3", f, [] { return S::swallow(); });
    r.sound("Sounds/AbsorcionTroya.mp3", f, [] { return S::ringCollapse(); });
    r.sound("Sounds/AbsorcionSideral.mp3", f, [] { return S::cosmicAbsorption(); });
    r.sound("Sounds/ExplosionSideral.mp3", f, [] { return S::explosion(); });
    // The step is part of both the file name and the recipe, so step 3 gives PuntajeGanado3.mp3
    // from scoreChime(3). It is captured by value because the loop variable is gone once the loop
    // ends.
    for (int step = 1; step <= 5; ++step) {
        r.sound("Sounds/PuntajeGanado" + std::to_string(step) + ".mp3", f,
                [step] { return S::scoreChime(step); });
    }
    // The letters A to C map to indices from 0, unlike the numbered families, which count from 1.
    r.sound("Sounds/PuntajeBolitaA.mp3", f, [] { return S::starPop(0); });
    r.sound("Sounds/PuntajeBolitaB.mp3", f, [] { return S::starPop(1); });
    r.sound("Sounds/PuntajeBolitaC.mp3", f, [] { return S::starPop(2); });
    r.sound("Sounds/PuntajePerdido.mp3", f, [] { return S::scoreLost(); });
    r.sound("Sounds/SumandoPuntaje.mp3", f, [] { return S::countingLoop(); });
    r.sound("Sounds/Pause.mp3", f, [] { return S::pause(false); });
    r.sound("Sounds/PauseReanudar.mp3", f, [] { return S::pause(true); });
    r.sound("Sounds/Victoria.mp3", f, [] { return S::victory(); });
    r.sound("Sounds/YouLose.mp3", f, [] { return S::youLose(); });
    r.sound("Sounds/SiguienteNivel.mp3", f, [] { return S::nextLevel(); });
    r.sound("Sounds/IngresarNivel.mp3", f, [] { return S::enterLevel(); });
    r.sound("Sounds/IngresarGalaxia.mp3", f, [] { return S::enterGalaxy(); });
    r.sound("Sounds/MireQueLindo.mp3", f, [] { return S::sparkle(); });
    for (int i = 1; i <= 3; ++i) {
        r.sound("Sounds/pandero" + std::to_string(i) + ".mp3", f, [i] { return S::tambourine(i); });
    }
}

void AudioCatalog::music(AssetRegistry& r) {
    const std::string f = "music";
    // MIDI notes: 60 is middle C. Each plan is a chord cycle and the scale its bells sing in.
    MusicComposer::Plan menu{
        "MusicaMenu",
        96,
        {{50, 57, 62, 66, 69}, {47, 54, 59, 62, 66}, {43, 55, 59, 62, 66}, {45, 52, 57, 61, 64}},
        {74, 76, 78, 81, 83, 86},
        3,
        0.6,
        0.4};
    // A minor colours: the chords stand on A, F, C and E (45, 41, 48, 40), and the bells keep to
    // A, C, D, E and G.
    MusicComposer::Plan game1{
        "MusicaInGame1",
        80,
        {{45, 52, 57, 60, 64}, {41, 53, 57, 60, 64}, {48, 55, 59, 64, 67}, {40, 52, 55, 59, 62}},
        {69, 72, 74, 76, 79, 81},
        2.5,
        0.5,
        0.3};
    MusicComposer::Plan game2{
        "MusicaInGame2",
        80,
        {{40, 52, 55, 59, 62}, {45, 52, 57, 59, 62}, {48, 55, 59, 62, 64}, {50, 57, 62, 66, 69}},
        {71, 74, 76, 78, 81, 83},
        2.5,
        0.55,
        0.3};
    MusicComposer::Plan credits{
        "MusicaCreditos",
        64,
        {{48, 55, 60, 64, 67}, {45, 57, 60, 64, 69}, {41, 53, 57, 60, 65}, {43, 55, 59, 62, 67}},
        {72, 74, 76, 79, 81, 84},
        4,
        0.65,
        0.35};
    // The last chord holds C sharp (61), which pulls back to the D of the first chord when the
    // cycle repeats.
    MusicComposer::Plan intro1{
        "orvanta1",
        64,
        {{50, 57, 62, 64, 65}, {46, 53, 58, 62, 65}, {43, 55, 58, 62, 67}, {45, 52, 57, 61, 64}},
        {62, 65, 69, 72, 74},
        1.5,
        0.4,
        0.5};
    // The lowest notes step down 41, 40, 38 before rising to 46.
    MusicComposer::Plan intro2{
        "orvanta2",
        64,
        {{41, 53, 57, 60, 65}, {40, 52, 55, 60, 64}, {38, 50, 57, 62, 65}, {46, 53, 58, 62, 65}},
        {72, 74, 77, 79, 81, 84},
        3.5,
        0.7,
        0.45};
    // A plan yields a track only if it is listed here. Its name becomes the file name,
    // "MusicaMenu" giving Music/MusicaMenu.mp3, so names must stay distinct. The list holds
    // temporary copies that die with the loop, hence the capture of the plan by value.
    for (const MusicComposer::Plan& plan : {menu, game1, game2, credits, intro1, intro2}) {
        r.music("Music/" + plan.name + ".mp3", f, [plan] { return MusicComposer::compose(plan); });
    }
}

} // namespace assetgen
