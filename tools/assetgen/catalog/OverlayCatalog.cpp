/*
 * Registers the overlays' pictures as named frames, each paired with the code that draws it. addTo
 * is the entry point and calls one method per group of sheets; each method asks the registry for
 * its sheets and adds frames to them. The helpers in the unnamed namespace either paint a Canvas
 * or shorten a registration. The painters capture what they need by value, so they do not depend
 * on the locals of the method that registered them. The ShopScene sheet is filled by two methods:
 * shop adds its own frames first, then coins adds the counters and windows.
 */
#include "catalog/OverlayCatalog.h"

#include "AssetRegistry.h"
#include "art/ArtKit.h"
#include "art/ShooterArt.h"
#include "art/SpaceArt.h"
#include "art/TextPictures.h"
#include "art/UiArt.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

using Icon = UiArt::Icon;
using Style = TextPictures::Style;

// The format must hold exactly one int conversion, as "Sol_%02i.png" does: 3 gives "Sol_03.png".
// snprintf cuts anything past 127 characters, which would make long names collide instead of
// overrunning the buffer.
std::string numbered(const char* format, int i) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, i);
    return buffer;
}

// The button sizes are shared by the tally and pause sheets, so a change here resizes buttons in
// both.
constexpr int kButton = 120;
constexpr int kMainButton = 140;
// The size caption() falls back on when a call names none.
constexpr double kCaption = 34;
constexpr double kScoreRowCaption = 20;

// Takes 0xRRGGBB and yields channels in 0..1: 0xe8782a becomes about 0.91, 0.47, 0.16.
Rgb rgb(uint32_t v) {
    return Rgb::hex(v);
}

// An orbit ring: a thin luminous circle with a few beads on it.
Canvas orbit(int size, const Rgb& colour, double alpha, int beads) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // The ring is drawn 8 pixels inside the canvas edge, which leaves room for its glow and for
    // the beads of size 7 centred on it. A 350 pixel canvas gives a ring of radius 167.
    const double c = size / 2.0, r = size / 2.0 - 8;
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r); }, colour, 5, alpha, true, 4);
    // The glow traces its circle through the callback's own context argument, so the sharp line on
    // top needs its path set here.
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, colour.lighter(0.5), alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Beads are spread evenly from the rightmost point, clockwise because cairo's y axis points
    // down: 8 beads sit 45 degrees apart. With 0 beads the body never runs, so the division by
    // beads is never reached and the ring stays plain.
    for (int i = 0; i < beads; ++i) {
        const double a = i * 2 * ArtKit::kPi / beads;
        ArtKit::blob(cr, c + r * std::cos(a), c + r * std::sin(a), 7, colour.lighter(0.5), alpha);
    }
    return canvas;
}

// A threshold marker: an empty dark glass ball, or a golden one with a star when earned.
Canvas starBall(int size, bool earned) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // The ball's radius is 0.4 of the size, not half, so a rim stays free for the halo: at 56
    // pixels the ball reaches 22.4 from the centre and the halo 28.
    const double c = size / 2.0, r = size * 0.4;
    const Rgb col = earned ? rgb(UiArt::kGold) : rgb(0x1a1830);
    // The halo has to be painted before the ball, or it would wash over the glass and the star.
    if (earned) {
        ArtKit::blob(cr, c, c, size / 2.0, col, 0.8);
    }
    // The small inner circle lies up and to the left of the centre, which places the highlight
    // there and makes the disc look round. At 56 pixels it is centred near (21.3, 19.0) with
    // radius 2.24, while the outer circle matches the ball's edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.4, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, col.lighter(0.5).r, col.lighter(0.5).g, col.lighter(0.5).b);
    cairo_pattern_add_color_stop_rgb(p, 1, col.darker(0.5).r, col.darker(0.5).g, col.darker(0.5).b);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Releases only the reference held here; the context keeps its own for as long as the pattern
    // is its source.
    cairo_pattern_destroy(p);
    // cairo_fill cleared the path, so the circle is traced again for the rim.
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, earned ? rgb(0xfff1b5) : rgb(0x8a7cc8), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ArtKit::starPath(cr, c, c, r * 0.6, r * 0.25);
    ArtKit::source(cr, earned ? Rgb{1, 1, 1} : rgb(0x3a3660), earned ? 1.0 : 0.8);
    cairo_fill(cr);
    return canvas;
}

// A counter box: a pill with an icon at its left end and room for a number on the right.
Canvas counterBox(int width, int height, bool supernova) {
    Canvas canvas = UiArt::pill(width, height, rgb(0x2a2160));
    // The icon is placed by the height in both directions, so it stays at the left end however
    // wide the box is. At 72 pixels high its centre is (36, 36) and its radius 25.92.
    const double r = height * 0.36;
    if (supernova) {
        UiArt::supernovaAt(canvas, height * 0.5, height * 0.5, r);
    } else {
        UiArt::coinAt(canvas.cr(), height * 0.5, height * 0.5, r);
    }
    return canvas;
}

// A buy button: a pill with a coin drawn where the price label goes.
Canvas priceButton(int width, int height, const Rgb& base, bool pressed, double coinX, double coinY) {
    Canvas canvas = UiArt::pill(width, height, base, pressed);
    // coinX and coinY are fractions of the button, with coinY measured from the bottom, hence the
    // flip into cairo's downward y. For 262 x 92 with 0.22 and 0.35 the coin lands at about (57.6,
    // 59.8) with radius 14.7.
    UiArt::coinAt(canvas.cr(), width * coinX, height * (1 - coinY), height * 0.16);
    return canvas;
}

void caption(AssetRegistry& r, SheetDef& s, const std::string& name, const std::string& text,
             double size = kCaption, Style style = Style::Caption) {
    r.addText(s, name, TextPictures::renderer(text, style, size));
}

} // namespace

// shop runs before coins, so the shop sheet lists its own frames ahead of the ones the two sheets
// share.
void OverlayCatalog::addTo(AssetRegistry& registry) {
    tally(registry);
    pause(registry);
    shop(registry);
    coins(registry);
    rewards(registry);
    // Registered as a picture of its own, not as a frame of a sheet.
    registry.image("HUD/particleTexture.png", "hud", [] { return SpaceArt::particle(32); });
}

void OverlayCatalog::tally(AssetRegistry& r) {
    SheetDef& s = r.sheet("HUD/HUD_Completed", "tally");
    r.add(s, "HUD_Completed_LevelSelectionNivel.png",
          [] { return UiArt::roundButton(kButton, rgb(UiArt::kBlue), Icon::LevelGrid); });
    r.add(s, "HUD_Completed_ReiniciarNivel.png",
          [] { return UiArt::roundButton(kButton, rgb(0xe8782a), Icon::Restart); });
    r.add(s, "HUD_Completed_SiguienteNivel.png",
          [] { return UiArt::roundButton(kMainButton, rgb(UiArt::kGreen), Icon::Play); });
    r.add(s, "HUD_Completed_Shop.png",
          [] { return UiArt::roundButton(kButton, rgb(UiArt::kGold), Icon::Shop); });
    r.add(s, "HUD_Completed_BolaNegra.png", [] { return starBall(56, false); });
    r.add(s, "HUD_Completed_BolaGanar.png", [] { return starBall(56, true); });
    // The three threshold circles orbit at 0.22 of the screen width (338 points across).
    r.add(s, "HUD_Completed_CirculoGrande.png", [] { return orbit(350, rgb(0x6a8cff), 0.8, 0); });
    r.add(s, "HUD_Completed_CirculoBlanco.png", [] { return orbit(270, {1, 1, 1}, 0.45, 6); });
    r.add(s, "HUD_Completed_CoinsLogo.png", [] { return UiArt::coin(56); });
    r.add(s, "HUD_Completed_Notificacion.png", [] { return UiArt::badge(44); });
    // "Total" reads the same in English and Spanish and has a single frame; the captions after it
    // come in pairs, English first.
    caption(r, s, "HUD_Completed_Total.png", "Total", 44, Style::Gold);
    caption(r, s, "HUD_Completed_Score.png", "Score");
    caption(r, s, "HUD_Completed_Puntaje.png", "Puntaje");
    caption(r, s, "HUD_Completed_ShootsBonus.png", "Shot bonus");
    caption(r, s, "HUD_Completed_TiroBonus.png", "Bonus de tiros");
    caption(r, s, "HUD_Completed_TimeBonus.png", "Time");
    caption(r, s, "HUD_Completed_Tiempo.png", "Tiempo");
    caption(r, s, "HUD_Completed_Coins.png", "Coins");
    caption(r, s, "HUD_Completed_Monedas.png", "Monedas");

    SheetDef& planets = r.sheet("Levels/Planetas_FinalJuego", "tally");
    // Sun frames count from 0 with two digits, while the planets below count from 1 up to and
    // including kPlanetKinds. The number in a planet's frame name is also the kind passed to the
    // painter.
    for (int i = 0; i < SpaceArt::kSunFrames; ++i) {
        r.add(planets, numbered("Sol_%02i.png", i), [i] { return SpaceArt::sun(i); });
    }
    for (int k = 1; k <= SpaceArt::kPlanetKinds; ++k) {
        r.add(planets, numbered("PlanetaChico%i.png", k),
              [k] { return SpaceArt::planet(k, SpaceArt::kPlanetSmall); });
        r.add(planets, numbered("PlanetaGrande%i.png", k),
              [k] { return SpaceArt::planet(k, SpaceArt::kPlanetBig); });
    }
}

void OverlayCatalog::pause(AssetRegistry& r) {
    SheetDef& s = r.sheet("HUD/HUD_Pause", "pause");
    r.add(s, "HUD_Pause_CirculoPause.png", [] { return orbit(440, rgb(0x8a6cff), 0.85, 8); });
    // Each row yields two frames, the normal button and a pressed one whose name ends in "Hold",
    // such as HUD_Pause_Play.png and HUD_Pause_PlayHold.png. A new row therefore needs only the
    // name without its extension.
    const struct {
        const char* name;
        uint32_t colour;
        Icon icon;
        int size;
    } buttons[] = {{"HUD_Pause_Play", UiArt::kGreen, Icon::Play, kMainButton},
                   {"HUD_Pause_LevelSelection", UiArt::kBlue, Icon::LevelGrid, kButton},
                   {"HUD_Pause_Restart", 0xe8782a, Icon::Restart, kButton}};
    for (const auto& b : buttons) {
        const std::string name = b.name;
        const Rgb colour = rgb(b.colour);
        const Icon icon = b.icon;
        const int size = b.size;
        r.add(s, name + ".png", [=] { return UiArt::roundButton(size, colour, icon); });
        r.add(s, name + "Hold.png", [=] { return UiArt::roundButton(size, colour, icon, true); });
    }
    r.add(s, "HUD_Pause_SoundOn.png",
          [] { return UiArt::roundButton(kButton, rgb(UiArt::kViolet), Icon::SoundOn); });
    // The off state differs from the on state in its icon and in its colour, the same violet
    // reduced to a grey of equal weighted brightness.
    r.add(s, "HUD_Pause_SoundOff.png",
          [] { return UiArt::roundButton(kButton, rgb(UiArt::kViolet).grey(), Icon::SoundOff); });
    r.add(s, "HUD_Pause_MusicOn.png",
          [] { return UiArt::roundButton(kButton, rgb(UiArt::kViolet), Icon::MusicOn); });
    r.add(s, "HUD_Pause_MusicOff.png",
          [] { return UiArt::roundButton(kButton, rgb(UiArt::kViolet).grey(), Icon::MusicOff); });
    caption(r, s, "HUD_Pause_PauseText.png", "Paused", 72, Style::Title);
    caption(r, s, "HUD_Pause_PausaTexto.png", "Pausa", 72, Style::Title);
    r.add(s, "HUD_Pause_CoinsLogo.png", [] { return UiArt::coin(56); });
    // The score row hangs from the bottom edge by one score-font line, so its captions fit in that line.
    caption(r, s, "HUD_Pause_GameScore.png", "Score", kScoreRowCaption);
    caption(r, s, "HUD_Pause_Puntaje.png", "Puntaje", kScoreRowCaption);
    caption(r, s, "HUD_Pause_Highscore.png", "Best score", kScoreRowCaption);
    caption(r, s, "HUD_Pause_MejorPuntaje.png", "Mejor puntaje", kScoreRowCaption);
}

void OverlayCatalog::shop(AssetRegistry& r) {
    SheetDef& s = r.sheet("ShopScene/ShopScene", "shop");
    r.add(s, "ShopScene_Home.png", [] { return UiArt::roundButton(110, rgb(UiArt::kBlue), Icon::Home); });
    r.add(s, "ShopScene_InfinityShoots.png",
          [] { return UiArt::roundButton(100, rgb(UiArt::kGreen), Icon::Infinity); });
    r.add(s, "ShopScene_Shoots.png",
          [] { return UiArt::roundButton(100, rgb(UiArt::kGreen), Icon::Cosmos); });
    r.add(s, "ShopScene_Blocked.png", [] { return UiArt::roundButton(100, rgb(0x4a4a5a), Icon::Lock); });
    r.add(s, "ShopScene_Luz.png", [] {
        Canvas c(200, 200);
        ArtKit::blob(c.cr(), 100, 100, 100, rgb(0xfff0b0), 0.9);
        return c;
    });
    r.add(s, "ShopScene_BolitaEquipada.png", [] { return UiArt::dot(28, rgb(UiArt::kGold), true); });
    r.add(s, "ShopScene_BolitaActiva.png", [] { return UiArt::dot(28, rgb(0x39d8ff), true); });
    r.add(s, "ShopScene_BolitaInactiva.png", [] { return UiArt::dot(28, rgb(0x8090b0), false); });
    r.add(s, "ShopScene_FondoBarra.png", [] { return UiArt::barFrame(224, 24); });
    // The fill is 6 pixels smaller than the frame each way, so centred in it the fill leaves a 3
    // pixel border all round.
    r.add(s, "ShopScene_BarraStat.png", [] { return UiArt::barFill(218, 18, rgb(0x39d8ff)); });
    // The four captions line up with the four bars, 0.215 of the top box's height apart, in the order of
    // the statistics in tiritos.plist.
    TextStyle stats = TextPictures::style(Style::Caption, 24);
    stats.lineSpacing = 43.0 / 24.0;
    r.addText(s, "ShopScene_StatsEnglish.png",
              [stats] { return TextArt::picture("Power\nAccuracy\nBounce\nSpeed", stats); });
    r.addText(s, "ShopScene_StatsEspanol.png",
              [stats] { return TextArt::picture("Potencia\nPrecisión\nRebote\nVelocidad", stats); });
    caption(r, s, "ShopScene_UnlimitedShootsTexto.png", "Unlimited shots!", 40, Style::Gold);
    caption(r, s, "ShopScene_TirosIlimitados.png", "¡Tiros ilimitados!", 40, Style::Gold);
    r.add(s, "ShopScene_ShootsBuy1.png",
          [] { return priceButton(262, 92, rgb(UiArt::kViolet), false, 0.22, 0.35); });
    r.add(s, "ShopScene_ShootsBuy1Hold.png",
          [] { return priceButton(262, 92, rgb(UiArt::kViolet), true, 0.22, 0.35); });
    // The panels the statistics and the buy buttons sit in.
    r.add(s, "ShopScene_CuadroAlto.png", [] { return UiArt::panel(600, 200, rgb(0x6a8cff)); });
    r.add(s, "ShopScene_CuadroBajo.png", [] { return UiArt::panel(600, 230, rgb(0x6a8cff)); });
    // names and titles run in parallel and follow the ball indices of ShooterArt. The loop below
    // goes up to kTypes, so both arrays need at least that many entries; a new ball type needs one
    // in each.
    const char* names[] = {"ShopScene_StandardBall.png", "ShopScene_AccuracyBall.png",
                           "ShopScene_BounceBall.png",   "ShopScene_SpeedBall.png",
                           "ShopScene_HeavyBall.png",    "ShopScene_Tirito.png"};
    const char* titles[] = {"Standard", "Accuracy", "Bounce", "Speed", "Heavy", "Alien"};
    for (int i = 0; i < ShooterArt::kTypes; ++i) {
        caption(r, s, names[i], titles[i], 44, Style::Title);
    }

    SheetDef& balls = r.sheet("ShopScene/CharacterTirito", "shop");
    const char* ballNames[] = {"TiritoEstandar.png", "TiritoAcuracy.png", "TiritoBounce.png",
                               "TiritoSpeed.png", "TiritoHeavy.png"};
    // constexpr lets the painters below use the size without capturing it.
    constexpr int kShopBall = 112;
    // Balls 0 to 4 get one still picture each; ball 5, the alien, gets the idle frames of the next
    // loop instead.
    for (int i = 0; i < 5; ++i) {
        r.add(balls, ballNames[i], [i] { return ShooterArt::ball(i, kShopBall, 0, 0); });
    }
    // The third argument is the frame's share of the cycle, from 0 up to one step short of 1. The
    // conversion to double matters: integer division would give 0 for every frame and freeze the
    // animation.
    for (int i = 0; i < ShooterArt::kIdleFrames; ++i) {
        r.add(balls, numbered("TiritoAlienIdle_%02i.png", i),
              [i] { return ShooterArt::ball(5, kShopBall, i / double(ShooterArt::kIdleFrames), 0); });
    }
}

void OverlayCatalog::coins(AssetRegistry& r) {
    // The stand-alone shop shows the same counters and windows but loads only its own sheets, so the
    // shop sheet carries these frames too.
    for (SheetDef* sheet :
         {&r.sheet("CoinsScene/CoinsScene", "coins"), &r.sheet("ShopScene/ShopScene", "shop")}) {
        // Both sheet pointers are taken before any frame is added, so the first must stay valid
        // while the second sheet is looked up. The frame names are identical in the two sheets.
        coinFrames(r, *sheet);
    }
}

// Any frame added here ends up in both the CoinsScene and the ShopScene sheet, and takes atlas
// room in each.
void OverlayCatalog::coinFrames(AssetRegistry& r, SheetDef& s) {
    r.add(s, "CoinsScene_ReturnCuadro.png", [] { return counterBox(210, 72, true); });
    r.add(s, "CoinsScene_MonedaCuadro.png", [] { return counterBox(210, 72, false); });
    r.add(s, "CoinsScene_CuadroNegro.png", [] { return UiArt::panel(520, 560, rgb(0x8a6cff), 0.92); });
    r.add(s, "CoinsScene_Cerrar.png", [] { return UiArt::roundButton(84, rgb(UiArt::kRed), Icon::Close); });
    caption(r, s, "Supernovas_Supernovas.png", "Supernovas", 56, Style::Gold);
    r.add(s, "Supernovas_CuadroMoneda.png",
          [] { return priceButton(290, 96, rgb(0x2a2160), false, 0.3, 0.5); });
    r.add(s, "Supernovas_CuadroMonedaHold.png",
          [] { return priceButton(290, 96, rgb(0x2a2160), true, 0.3, 0.5); });
    for (int i = 1; i <= 3; ++i) {
        r.add(s, numbered("Supernovas_Supernova%i.png", i), [i] {
            Canvas c(84, 84);
            // More supernovas, more stars: one, three, five.
            const int count = 2 * i - 1;
            for (int k = 0; k < count; ++k) {
                // The quarter turn subtracted here puts the first star at the top. Three stars
                // land at about (42, 22), (59, 52) and (25, 52).
                const double a = k * 2 * ArtKit::kPi / count - ArtKit::kPi / 2;
                // A lone star sits in the middle and is drawn large, at 38. Several stars sit 20
                // from the centre at size 22, which together reach 42, exactly half of the 84
                // pixel canvas; raising either number would clip them.
                const double d = count == 1 ? 0 : 20;
                UiArt::supernovaAt(c, 42 + d * std::cos(a), 42 + d * std::sin(a), count == 1 ? 38 : 22);
            }
            return c;
        });
    }
    r.add(s, "Monedas_Buy1.png", [] { return UiArt::pill(360, 96, rgb(UiArt::kGreen)); });
    r.add(s, "Monedas_Buy2.png", [] { return UiArt::pill(360, 96, rgb(UiArt::kGreen), true); });
    // The last argument picks the treasure: 0 coins, 1 bag, 2 chest. The reward sheet uses the
    // same numbers for its prizes.
    r.add(s, "Monedas_Monedas.png", [] { return UiArt::treasure(84, 0); });
    r.add(s, "Monedas_Bolsa.png", [] { return UiArt::treasure(84, 1); });
    r.add(s, "Monedas_Cofre.png", [] { return UiArt::treasure(84, 2); });
}

void OverlayCatalog::rewards(AssetRegistry& r) {
    SheetDef& s = r.sheet("TutorialRecompensas/Tutorial_Recompensas", "rewards");
    r.add(s, "Tutorial_Cuadro.png", [] { return UiArt::panel(540, 300, rgb(UiArt::kGold), 0.92); });
    r.add(s, "Tutorial_Cerrar.png", [] { return UiArt::roundButton(84, rgb(UiArt::kRed), Icon::Close); });
    caption(r, s, "Tutorial_YouEarn.png", "You've won!", 50, Style::Gold);
    caption(r, s, "Tutorial_HasGanado.png", "¡Has ganado!", 50, Style::Gold);
    r.addText(s, "Tutorial_SupernovaIngles.png",
              TextPictures::renderer(
                  "Tap the screen while your ball is flying to set off a supernova: it blasts the "
                  "marbles away from the ball!",
                  Style::Hint, 36, 560));
    r.addText(s, "Tutorial_SupernovaEspanol.png",
              TextPictures::renderer(
                  "Toca la pantalla mientras tu bola vuela para lanzar una supernova: ¡aleja las "
                  "canicas de la bola!",
                  Style::Hint, 36, 560));
    constexpr int kPrize = 96;
    r.add(s, "Premios_Supernova.png", [] { return UiArt::supernova(kPrize); });
    r.add(s, "Premios_Monedas.png", [] { return UiArt::treasure(kPrize, 0); });
    r.add(s, "Premios_BolsaMonedas.png", [] { return UiArt::treasure(kPrize, 1); });
    r.add(s, "Premios_CofreMonedas.png", [] { return UiArt::treasure(kPrize, 2); });
    // Must stay in ShooterArt's ball order, starting from the accuracy ball.
    const char* balls[] = {"Premios_AccuracyBall.png", "Premios_BouncyBall.png", "Premios_SpeedBall.png",
                           "Premios_HeavyBall.png", "Premios_TiritoBall.png"};
    for (int i = 0; i < 5; ++i) {
        // Ball 0, the standard one, has no prize picture, so the index is shifted by one: entry 0
        // draws ball 1 and entry 4 draws ball 5, the alien.
        r.add(s, balls[i], [i] { return ShooterArt::ball(i + 1, kPrize, 0, 0); });
    }
}

} // namespace assetgen
