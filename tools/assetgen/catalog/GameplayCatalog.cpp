/*
 * Registers the pictures used in play: marbles, shooter balls, rings and obstacles, HUD and
 * tutorial. Each step asks the registry for a sheet by name, then hands it a picture name together
 * with a callable that returns the finished canvas, so the steps themselves only describe the
 * pictures and leave the drawing to the art classes. No step reads anything another step leaves
 * behind; what they share is the name helper, the prefix tables and a few colours. The picture
 * names are built from prefixes and frame numbers, so a changed prefix, number format or frame
 * count changes the set of names that comes out.
 */
#include "catalog/GameplayCatalog.h"

#include "AssetRegistry.h"
#include "art/ArtKit.h"
#include "art/FieldArt.h"
#include "art/GhostArt.h"
#include "art/MarbleArt.h"
#include "art/MarbleSymbolArt.h"
#include "art/ShooterArt.h"
#include "art/TextPictures.h"
#include "art/UiArt.h"

#include <cstdio>

namespace assetgen {

namespace {

// Turns a frame number into part of a name: "_%02i.png" with 7 gives "_07.png", where "_%i.png"
// would give "_7.png". The format must hold exactly one int conversion, since i is the sole
// argument. A result longer than 127 characters is cut to fit the buffer, still terminated, and no
// error is raised.
std::string numbered(const char* format, int i) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, i);
    return buffer;
}

// Idle and shoot frame prefixes of the six shot types, in type order.
constexpr const char* kIdlePrefix[ShooterArt::kTypes] = {"tirito1_idle_",      "TiritoAcuracy_Idle_",
                                                         "TiritoBounce_Idle_", "TiritoSpeed_Idle_",
                                                         "TiritoHeavy_Idle_",  "TiritoAlien_idle_"};
// Must keep the same type order as the idle prefixes and the sheet table, because one index reads
// all three. If kTypes grows and a table does not, the code still compiles but the missing entries
// are null pointers, and joining one to a string is undefined behaviour. Too many entries fail to
// compile.
constexpr const char* kShootPrefix[ShooterArt::kTypes] = {"tirito1_shoot_",      "TiritoAcuracy_Shoot_",
                                                          "TiritoBounce_Shoot_", "TiritoSpeed_Shoot_",
                                                          "TiritoHeavy_Shoot_",  "TiritoAlien_Shoot_"};
// Which of the three shooter sheets holds each type.
constexpr const char* kShooterSheet[ShooterArt::kTypes] = {"Levels/Tiritos",  "Levels/Tiritos",
                                                           "Levels/Tiritos1", "Levels/Tiritos1",
                                                           "Levels/Tiritos2", "Levels/Tiritos2"};

// These have static storage, so the renderers below can use them without capturing them.
const Rgb kRingCyan = Rgb::hex(0x39d8ff);
const Rgb kRingRed = Rgb::hex(0xff3b4e);
const Rgb kGhost = Rgb::hex(0xdfe8ff);

} // namespace

void GameplayCatalog::addTo(AssetRegistry& registry) {
    marbles(registry);
    shooter(registry);
    field(registry);
    hud(registry);
    tutorial(registry);
}

// The glass marbles, their marks and their bursts. Renderers made in the loops capture the colour
// and frame by value, so they do not depend on loop variables that are gone after the iteration.
void GameplayCatalog::marbles(AssetRegistry& registry) {
    SheetDef& sheet = registry.sheet("Levels/Bolitas", "marbles");
    for (const std::string& colour : MarbleArt::colourNames()) {
        for (int i = 0; i < MarbleArt::kIdleFrames; ++i) {
            // Each colour name serves both sizes here, and small and big share one frame count, so
            // every Bolita frame has a Bolon frame with the same number.
            registry.add(sheet, "Bolita_" + colour + numbered("_%02i.png", i),
                         [colour, i] { return MarbleArt::marble(colour, MarbleArt::kSmall, i); });
            registry.add(sheet, "Bolon_" + colour + numbered("_%02i.png", i),
                         [colour, i] { return MarbleArt::marble(colour, MarbleArt::kBig, i); });
        }
    }
    // Black stays out of the loop above because its name changes with the size: Negra for the
    // small marble, Negro for the big one.
    for (int i = 0; i < MarbleArt::kIdleFrames; ++i) {
        registry.add(sheet, numbered("Bolita_Negra_%02i.png", i),
                     [i] { return MarbleArt::marble("Negra", MarbleArt::kSmall, i); });
        registry.add(sheet, numbered("Bolon_Negro_%02i.png", i),
                     [i] { return MarbleArt::marble("Negro", MarbleArt::kBig, i); });
    }

    // The colour-blind option's marks, one per colour and size, laid over the glass by the game.
    std::vector<std::string> marked = MarbleArt::colourNames();
    // This extends a separate copy of the list, with both spellings of black. The loop below
    // crosses each name with both sizes, so black gets four marks, for example
    // Simbolo_Bolon_Negra.png beside Simbolo_Bolon_Negro.png.
    marked.insert(marked.end(), {"Negra", "Negro"});
    for (const std::string& colour : marked) {
        // The marks take the same size constants as the marbles, which keeps each mark matched to
        // the marble it covers when a size changes.
        registry.add(sheet, "Simbolo_Bolita_" + colour + ".png",
                     [colour] { return MarbleSymbolArt::symbol(colour, MarbleArt::kSmall); });
        registry.add(sheet, "Simbolo_Bolon_" + colour + ".png",
                     [colour] { return MarbleSymbolArt::symbol(colour, MarbleArt::kBig); });
    }

    SheetDef& out = registry.sheet("Levels/Bolitas_BolasOut", "marbles");
    const Rgb tint = Rgb::hex(0x9fe8ff);
    // Both burst sizes run for the same number of frames and share one tint, whatever the colour
    // of the marble.
    for (int i = 0; i < MarbleArt::kBurstFrames; ++i) {
        registry.add(out, numbered("PlayNode_BolitaOut_%02i.png", i),
                     [i, tint] { return MarbleArt::burst(MarbleArt::kSmallBurst, i, tint); });
        registry.add(out, numbered("PlayNode_BolonesOut_%02i.png", i),
                     [i, tint] { return MarbleArt::burst(MarbleArt::kBigBurst, i, tint); });
    }
}

void GameplayCatalog::shooter(AssetRegistry& registry) {
    for (int type = 0; type < ShooterArt::kTypes; ++type) {
        // Two types share each sheet, so the same name is requested more than once. This relies on
        // a repeated request giving back the same sheet.
        SheetDef& sheet = registry.sheet(kShooterSheet[type], "shooter");
        for (int i = 0; i < ShooterArt::kIdleFrames; ++i) {
            registry.add(sheet, kIdlePrefix[type] + numbered("%02i.png", i), [type, i] {
                // The phase runs from 0 up to, but not including, 1, so a looping animation does
                // not show its first pose twice: with 8 frames the last would be 7/8 = 0.875.
                // Without the cast to double, integer division would make every phase 0.
                return ShooterArt::ball(type, ShooterArt::kFrame, i / double(ShooterArt::kIdleFrames), 0.0);
            });
        }
        for (int i = 0; i < ShooterArt::kShootFrames; ++i) {
            registry.add(sheet, kShootPrefix[type] + numbered("%02i.png", i), [type, i] {
                // The same drawing call as the idle frames, with its own frame count and 1.0
                // instead of 0.0 as the last argument.
                return ShooterArt::ball(type, ShooterArt::kFrame, i / double(ShooterArt::kShootFrames), 1.0);
            });
        }
    }
    // The respawn frames carry the tirito1 prefix of type 0, so they go on the sheet that holds
    // that type. There is one respawn sequence, not one per type.
    SheetDef& sheet = registry.sheet("Levels/Tiritos", "shooter");
    for (int i = 0; i < ShooterArt::kRespawnFrames; ++i) {
        registry.add(sheet, numbered("tirito1_respawn_%02i.png", i), [i] { return ShooterArt::respawn(i); });
    }
}

void GameplayCatalog::field(AssetRegistry& registry) {
    SheetDef& rings = registry.sheet("Levels/GameScene_Troyas", "field");
    registry.add(rings, "GameScene_TroyaNormal.png", [] { return FieldArt::ring(kRingCyan); });
    registry.add(rings, "GameScene_TroyaRoja.png", [] { return FieldArt::ring(kRingRed); });

    SheetDef& obstacles = registry.sheet("Levels/LevelScene_Obstaculos", "field");
    // Each hole is a pair of pictures, spiral and centre, with separate sizes. The bright colour
    // goes to both and keeps them matched; the deep one goes to the spiral alone. These colours
    // are locals, hence the captures by value.
    const Rgb violet = Rgb::hex(0xc070ff), deepViolet = Rgb::hex(0x3a1470);
    const Rgb red = Rgb::hex(0xff5a3c), deepRed = Rgb::hex(0x5a0a12);
    registry.add(obstacles, "HoyoNegroMoradoEspiral.png",
                 [=] { return FieldArt::holeSpiral(FieldArt::kHoleSpiral, violet, deepViolet); });
    registry.add(obstacles, "HoyoNegroMorado.png",
                 [=] { return FieldArt::holeCentre(FieldArt::kHoleCentre, violet); });
    registry.add(obstacles, "HoyoNegroRojoEspiral.png",
                 [=] { return FieldArt::holeSpiral(FieldArt::kMassiveSpiral, red, deepRed); });
    registry.add(obstacles, "HoyoNegroRojo.png",
                 [=] { return FieldArt::holeCentre(FieldArt::kMassiveCentre, red); });
    for (int i = 0; i < FieldArt::kWormFrames; ++i) {
        // The frame number has no leading zero here, unlike the marble frames: the first is
        // GusanoCentro_0.png.
        registry.add(obstacles, numbered("GusanoCentro_%i.png", i), [i] { return FieldArt::wormMouth(i); });
    }
    registry.add(obstacles, "GusanoMarco.png", [] { return FieldArt::wormFrame(); });
    // Body radius = frame width x 0.24 / 0.3 / 0.31 for small / medium / big.
    registry.add(obstacles, "AsteroidePequeno.png",
                 [] { return FieldArt::asteroid(60, 0.24, "AsteroidePequeno"); });
    // By the rule above, frames of 60, 100 and 150 give body radii of 14.4, 30 and 46.5. Changing
    // a frame width therefore changes the body too, unless its factor is adjusted.
    registry.add(obstacles, "AsteroideMediano.png",
                 [] { return FieldArt::asteroid(100, 0.30, "AsteroideMediano"); });
    registry.add(obstacles, "AsteroideGrande.png",
                 [] { return FieldArt::asteroid(150, 0.31, "AsteroideGrande"); });

    SheetDef& nebula = registry.sheet("Levels/LevelScene_Nebulosa", "field");
    registry.add(nebula, "Nebulosas.png", [] {
        return FieldArt::nebula(FieldArt::kNebula, Rgb::hex(0xd45ad8), Rgb::hex(0x4a7cff), "Nebulosas");
    });
}

void GameplayCatalog::hud(AssetRegistry& registry) {
    using Icon = UiArt::Icon;
    using Style = TextPictures::Style;
    SheetDef& sheet = registry.sheet("HUD/HUD_Game", "hud");
    // The aiming aura, arrow and guide take the standard ball's own hue.
    const Rgb ballHue = ShooterArt::colourOf(0);
    registry.add(sheet, "HUD_Game_AuraTirito.png",
                 [ballHue] { return ShooterArt::aura(ballHue, Rgb::hex(0x8a5cff), 1.0); });
    registry.add(sheet, "HUD_Game_FlechaDirrecion.png",
                 [ballHue] { return ShooterArt::arrow(ballHue, 1.0); });
    registry.add(sheet, "HUD_Game_LineaGuia.png", [ballHue] { return ShooterArt::guideLine(ballHue, 1.0); });
    // One picture per hint frame, numbered from 0 without padding.
    for (int i = 0; i < ShooterArt::kHintFrames; ++i) {
        registry.add(sheet, numbered("HUD_LineaTirito%i.png", i), [i] { return ShooterArt::hint(i); });
    }
    // Drawn at twice their shown size: the HUD places them at scale 0.5.
    registry.add(sheet, "HUD_Game_Pause.png",
                 [] { return UiArt::roundButton(140, Rgb::hex(UiArt::kViolet), Icon::Pause); });
    // At scale 0.5 a button drawn at 140 shows at 70.
    registry.add(sheet, "HUD_Game_Shop.png",
                 [] { return UiArt::roundButton(140, Rgb::hex(UiArt::kGold), Icon::Shop); });
    registry.add(sheet, "HUD_Game_ReturnCount.png", [] { return UiArt::supernova(56); });
    registry.add(sheet, "HUD_Game_Prisa.png", [] { return UiArt::fastSettlingCue(72); });
    // Words go through addText with a ready-made renderer instead of a drawing lambda. Each
    // language has its own picture name, and both share style and size so the two versions match
    // in weight.
    registry.addText(sheet, "HUD_Game_YouLose.png", TextPictures::renderer("You lose!", Style::Warning, 96));
    registry.addText(sheet, "HUD_Game_HasPerdido.png",
                     TextPictures::renderer("¡Has perdido!", Style::Warning, 96));
}

void GameplayCatalog::tutorial(AssetRegistry& registry) {
    using Style = TextPictures::Style;
    SheetDef& sheet = registry.sheet("TutorialScene/TutorialScene", "tutorial");
    // The ghosts use the frame sizes of the real small marble and shooter ball, so changing either
    // constant resizes its ghost as well.
    registry.add(sheet, "TutorialScene_BolitaFantasma.png",
                 [] { return GhostArt::ball(MarbleArt::kSmall, kGhost, 1.0); });
    registry.add(sheet, "TutorialScene_TiritoFantasma.png",
                 [] { return GhostArt::ball(ShooterArt::kFrame, kGhost, 1.0); });
    registry.add(sheet, "TutorialScene_ManoFantasma.png",
                 [] { return GhostArt::hand(90, 110, kGhost, 1.0); });
    // Arrow, guide and aura come from the same ShooterArt calls as the HUD's, in the ghost colour
    // and with 0.8 in place of 1.0.
    registry.add(sheet, "TutorialScene_FlechaFantasma.png", [] { return ShooterArt::arrow(kGhost, 0.8); });
    registry.add(sheet, "TutorialScene_FlechaGuiaFantasma.png",
                 [] { return ShooterArt::guideLine(kGhost, 0.8); });
    registry.add(sheet, "TutorialScene_AuraFantasma.png",
                 [] { return ShooterArt::aura(kGhost, kGhost, 0.8); });
    // No wrap width is passed for these messages, so the line breaks are written into the words. A
    // longer translation needs its own break.
    registry.addText(sheet, "TutorialScene_HitMarbles.png",
                     TextPictures::renderer("Knock the marbles\nout of the ring!", Style::Hint, 44));
    registry.addText(sheet, "TutorialScene_HitMarblesEspanol.png",
                     TextPictures::renderer("¡Saca las canicas\ndel anillo!", Style::Hint, 44));
    registry.addText(sheet, "TutorialScene_DontFall.png",
                     TextPictures::renderer("Don't let your ball\nstop inside a ring!", Style::Warning, 52));
    registry.addText(
        sheet, "TutorialScene_DontFallEspanol.png",
        TextPictures::renderer("¡No dejes que tu bola\nse detenga en un anillo!", Style::Warning, 52));
    // The short warnings are set at 64, against 52 for the two-line ones.
    registry.addText(sheet, "TutorialScene_BeCareful.png",
                     TextPictures::renderer("Be careful!", Style::Warning, 64));
    registry.addText(sheet, "TutorialScene_Cuidado.png",
                     TextPictures::renderer("¡Cuidado!", Style::Warning, 64));
}

} // namespace assetgen
