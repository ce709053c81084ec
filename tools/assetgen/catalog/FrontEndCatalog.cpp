#include "catalog/FrontEndCatalog.h"

#include "AssetRegistry.h"
#include "art/ArtKit.h"
#include "art/GhostArt.h"
#include "art/LogoArt.h"
#include "art/MarbleArt.h"
#include "art/MarbleSymbolArt.h"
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

std::string numbered(const char* format, int i) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, i);
    return buffer;
}

Rgb rgb(uint32_t v) {
    return Rgb::hex(v);
}

void text(AssetRegistry& r, SheetDef& s, const std::string& name, const std::string& words, double size,
          Style style = Style::Caption, double wrap = 0) {
    r.addText(s, name, TextPictures::renderer(words, style, size, wrap));
}

// A separator line of the credits: a bright centre fading to both ends, with a star in the middle.
Canvas separator(const Rgb& colour) {
    const int w = 520, h = 24;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, colour.r, colour.g, colour.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_rectangle(cr, 0, h / 2.0 - 1.5, w, 3);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ArtKit::blob(cr, w / 2.0, h / 2.0, 12, colour, 0.9);
    ArtKit::starPath(cr, w / 2.0, h / 2.0, 9, 4);
    ArtKit::source(cr, colour.lighter(0.6));
    cairo_fill(cr);
    return canvas;
}

// A level ball of the grid in the galaxy's colour, or the grey locked one with a padlock.
Canvas levelBall(const Rgb& colour, bool locked) {
    constexpr int kSize = 140;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0, r = kSize * 0.42;
    const Rgb col = locked ? rgb(0x4a4a60) : colour;
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r); }, col, 8, locked ? 0.3 : 0.8);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.4, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, col.lighter(0.45).r, col.lighter(0.45).g, col.lighter(0.45).b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, col.r, col.g, col.b);
    cairo_pattern_add_color_stop_rgb(p, 1, col.darker(0.6).r, col.darker(0.6).g, col.darker(0.6).b);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_translate(cr, c - r * 0.2, c - r * 0.45);
    cairo_scale(cr, 1.0, 0.5);
    ArtKit::blob(cr, 0, 0, r * 0.6, {1, 1, 1}, 0.6);
    cairo_restore(cr);
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, col.lighter(0.5), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (locked) {
        UiArt::icon(cr, Icon::Lock, c, c, kSize * 0.45, rgb(0xc8c8d8));
    }
    return canvas;
}

// A score bullet: the frame is wider than the dot so that, anchored at (-0.6, 0.5) on the ball's
// centre and turned, the dot circles just outside the ball.
Canvas bullet(bool filled) {
    const int w = 56, h = 22;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double x = w - 11, y = h / 2.0;
    if (filled) {
        ArtKit::blob(cr, x, y, 11, rgb(UiArt::kGold), 0.9);
        ArtKit::starPath(cr, x, y, 8, 3.5);
        ArtKit::source(cr, rgb(0xfff4c0));
        cairo_fill(cr);
    } else {
        ArtKit::circle(cr, x, y, 6);
        ArtKit::source(cr, rgb(0x9aa0c8), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return canvas;
}

Canvas arrowButton(bool next) {
    const int w = 80, h = 110;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double d = next ? 1 : -1;
    auto shape = [&](cairo_t* g) {
        cairo_move_to(g, w / 2.0 - d * 18, 18);
        cairo_line_to(g, w / 2.0 + d * 20, h / 2.0);
        cairo_line_to(g, w / 2.0 - d * 18, h - 18);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ArtKit::glow(canvas, shape, rgb(0x39d8ff), 6, 1.0, true, 14);
    shape(cr);
    ArtKit::source(cr, {1, 1, 1});
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    return canvas;
}

// The inspiration of the game, drawn: marbles in a chalk ring on the ground.
Canvas marblesInRing() {
    const int w = 300, h = 150;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0 + 10);
    cairo_scale(cr, 1.0, 0.42);
    ArtKit::circle(cr, 0, 0, 130);
    cairo_restore(cr);
    ArtKit::source(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const char* colours[] = {"Rojo", "Azul", "Amarillo", "Verde", "Purpura", "Naranjo"};
    const double xs[] = {-60, -20, 25, 60, -35, 15};
    const double ys[] = {-8, 12, -12, 8, 28, 30};
    for (int i = 0; i < 6; ++i) {
        Canvas m = MarbleArt::marble(colours[i], 34, i % 5);
        canvas.paint(m, w / 2.0 + xs[i] - 17, h / 2.0 + 10 + ys[i] * 0.6 - 17);
    }
    Canvas shooter = ShooterArt::ball(0, 44, 0.2, 0);
    canvas.paint(shooter, w / 2.0 + 95, h / 2.0 + 30);
    return canvas;
}

Canvas difficultyBox(bool pressed) {
    Canvas canvas = UiArt::pill(300, 110, rgb(0x2a2160), false);
    if (pressed) {
        cairo_t* cr = canvas.cr();
        ArtKit::roundedRect(cr, 4, 4, 292, 102, 51);
        ArtKit::source(cr, rgb(0x39d8ff));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    return canvas;
}

// The options title: a gear that turns through eight frames (an eighth of a tooth spacing each)
// with a glint running round it.
Canvas optionsEmblem(int frame) {
    const int s = 180;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    const double c = s / 2.0;
    ArtKit::glow(
        canvas,
        [&](cairo_t* g) {
            UiArt::icon(g, Icon::Options, c, c, s * 0.85, {1, 1, 1});
        },
        rgb(0x8a6cff), 10, 0.9);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, frame * (2 * ArtKit::kPi / 8) / 8);
    UiArt::icon(cr, Icon::Options, 0, 0, s * 0.85, rgb(0xeae4ff));
    cairo_restore(cr);
    const double a = frame * 2 * ArtKit::kPi / 8;
    ArtKit::blob(cr, c + s * 0.3 * std::cos(a), c + s * 0.3 * std::sin(a), 16, {1, 1, 1}, 0.9);
    return canvas;
}

Canvas rowIcon(Icon icon) {
    const int s = 96;
    Canvas canvas(s, s);
    ArtKit::glow(
        canvas,
        [&](cairo_t* g) {
            UiArt::icon(g, icon, s / 2.0, s / 2.0, s * 0.8, {1, 1, 1});
        },
        rgb(0x3aa0ff), 6, 0.9);
    UiArt::icon(canvas.cr(), icon, s / 2.0, s / 2.0, s * 0.8, {1, 1, 1});
    return canvas;
}

// A volume slider's track: a dark slot holding a wedge that swells from quiet on the left to loud on the
// right, so the knob's place reads as a level before anything is heard.
Canvas volumeTrack() {
    const int w = 360, h = 44;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    // The wedge spans what the knob can travel: the middle 80 % of the track.
    const double inset = 0.1 * w, mid = h / 2.0;
    ArtKit::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2.0);
    ArtKit::source(cr, {0.02, 0.02, 0.08}, 0.7);
    cairo_fill_preserve(cr);
    ArtKit::source(cr, rgb(0x9fb8ff), 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, inset, mid - 1.5);
    cairo_line_to(cr, w - inset, mid - h * 0.3);
    cairo_line_to(cr, w - inset, mid + h * 0.3);
    cairo_line_to(cr, inset, mid + 1.5);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(inset, 0, w - inset, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.22, 0.85, 1.0, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.62, 0.42, 1.0, 0.95);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return canvas;
}

// A slider's knob: a bright marble with a soft halo, the game's own piece to push along the track.
Canvas volumeKnob() {
    const int s = 72;
    Canvas canvas(s, s);
    const double c = s / 2.0;
    ArtKit::blob(canvas.cr(), c, c, c, rgb(0x8fd8ff), 0.55);
    Canvas marble = MarbleArt::marble("Azul", 52, 0);
    canvas.paint(marble, c - 26, c - 26);
    return canvas;
}

} // namespace

void FrontEndCatalog::addTo(AssetRegistry& registry) {
    splash(registry);
    backgrounds(registry);
    menu(registry);
    options(registry);
    credits(registry);
    worldSelection(registry);
    transition(registry);
    intro(registry);
}

void FrontEndCatalog::splash(AssetRegistry& r) {
    // Everything the splash shows, in one small sheet its first frame waits for: the logo, the loading bar
    // and a small copy of the first background, trimmed of transparent margins.
    SheetDef& s = r.sheet("SplashScene/Splash", "splash");
    s.trimmed = true;
    r.add(s, "LogoKestrova.png", [] { return LogoArt::kestrova(72); });
    r.add(s, "OrvantaSplash_BarraLoading.png", [] { return UiArt::barFrame(430, 30); });
    // The bar's fill has no transparent margin to trim: the progress bar spreads the frame's rectangle over
    // the whole picture.
    r.add(s, "OrvantaSplash_BarraAzul.png", [] { return UiArt::barFill(422, 22, rgb(0x39a8ff)); });
    r.add(s, "SplashFondo.png", [] { return SpaceArt::splashBackground(); });
    // The headphones notice's pictures.
    SheetDef& aviso = r.sheet("SplashScene/SplashKestrova", "splash");
    r.add(aviso, "Audifonos.png", [] { return LogoArt::headphones(200); });
    text(r, aviso, "AudifonosTexto.png", "For the best experience,\nplay with headphones", 38, Style::Hint);
    text(r, aviso, "AudifonosTextoEspanol.png", "Para una mejor experiencia,\njuega con audífonos", 38,
         Style::Hint);
}

void FrontEndCatalog::backgrounds(AssetRegistry& r) {
    for (int g = 1; g <= 4; ++g) {
        SheetDef& s = r.sheet(numbered("Fondos/Universo%i", g), "backgrounds");
        r.add(s, numbered("Universo%i.png", g), [g] { return SpaceArt::background(g); });
    }
}

void FrontEndCatalog::menu(AssetRegistry& r) {
    SheetDef& s = r.sheet("MenuScene/Menu", "menu");
    r.add(s, "menu_Facebook.png", [] { return UiArt::roundButton(100, rgb(0x3b5db0), Icon::Facebook); });
    r.add(s, "menu_Twitter.png", [] { return UiArt::roundButton(100, rgb(0x1d9bf0), Icon::Twitter); });
    r.add(s, "menu_Gift.png", [] {
        Canvas c(64, 64);
        UiArt::icon(c.cr(), Icon::Gift, 32, 32, 60, rgb(UiArt::kGold));
        return c;
    });
    // The buttons orbit the logo at half its width plus 0.75 of the play button's width, and are shown at
    // scale 0.7: a logo about 330 wide and a play button of 180 keep the orbit (about 300) and every
    // button inside the 768-point width of 3:4 and 9:16 screens, with the rings inside the orbit.
    r.add(s, "menu_Orvanta.png", [] { return LogoArt::orvanta(48); });
    r.add(s, "menu_OrvantaCirculo.png", [] { return LogoArt::ring(440, rgb(0x5a7cff), 30, 3); });
    r.add(s, "menu_OrvantaCirculoChico.png", [] { return LogoArt::ring(390, rgb(0x8a5cff), 14, 2); });
    r.add(s, "menu_play.png", [] { return UiArt::roundButton(180, rgb(UiArt::kGreen), Icon::Play); });
    r.add(s, "menu_options.png", [] { return UiArt::roundButton(150, rgb(UiArt::kViolet), Icon::Options); });
    r.add(s, "menu_Credits.png", [] { return UiArt::roundButton(150, rgb(UiArt::kBlue), Icon::Credits); });
    r.add(s, "menu_Shop.png", [] { return UiArt::roundButton(150, rgb(UiArt::kGold), Icon::Shop); });
    r.add(s, "menu_GameCenter.png", [] { return UiArt::roundButton(150, rgb(0xe8782a), Icon::Leaderboard); });
    r.add(s, "menu_Notificacion.png", [] { return UiArt::badge(50); });
}

void FrontEndCatalog::options(AssetRegistry& r) {
    SheetDef& s = r.sheet("MenuScene/Menu_Opciones", "options");
    for (int i = 0; i < 8; ++i) {
        r.add(s, numbered("Opciones_Options_0%i.png", i), [i] { return optionsEmblem(i); });
    }
    r.add(s, "Opciones_Music.png", [] { return rowIcon(Icon::MusicOn); });
    r.add(s, "Opciones_Sound.png", [] { return rowIcon(Icon::SoundOn); });
    r.add(s, "Opciones_Volumen.png", [] { return volumeTrack(); });
    r.add(s, "Opciones_BotonVolumen.png", [] { return volumeKnob(); });
    r.add(s, "Opciones_BackOrigin.png",
          [] { return UiArt::roundButton(170, rgb(UiArt::kViolet), Icon::Cosmos); });
    r.add(s, "Opciones_Circulo.png", [] { return LogoArt::ring(230, rgb(0x8a5cff), 14, 2.5); });
    r.add(s, "Opciones_Home.png", [] { return UiArt::roundButton(110, rgb(UiArt::kBlue), Icon::Home); });
    r.add(s, "Opciones_Simbolos_Si.png", [] { return MarbleSymbolArt::toggle(true, 80); });
    r.add(s, "Opciones_Simbolos_No.png", [] { return MarbleSymbolArt::toggle(false, 80); });
    r.add(s, "Opciones_Prisa_Si.png", [] { return UiArt::fastSettlingToggle(true, 80); });
    r.add(s, "Opciones_Prisa_No.png", [] { return UiArt::fastSettlingToggle(false, 80); });
}

void FrontEndCatalog::credits(AssetRegistry& r) {
    SheetDef& s = r.sheet("MenuScene/Menu_CreditsNode", "credits");
    r.add(s, "Creditos_Back.png", [] { return UiArt::roundButton(110, rgb(UiArt::kBlue), Icon::Back); });
    const struct {
        const char* spanish;
        const char* spanishText;
        const char* english;
        const char* englishText;
    } headings[] = {
        {"Creditos_Creditos.png", "Créditos", "Creditos_Credits.png", "Credits"},
        {"Creditos_DisenoJuego.png", "Diseño del juego", "Creditos_GameDesign.png", "Game design"},
        {"Creditos_Arte.png", "Arte", "Creditos_Art.png", "Art"},
        {"Creditos_Programacion.png", "Programación", "Creditos_Programming.png", "Programming"},
        {"Creditos_DisenoNiveles.png", "Diseño de niveles", "Creditos_LevelDesign.png", "Level design"},
        {"Creditos_ExperienciaMusical.png", "Experiencia musical", "Creditos_MusicalExperience.png",
         "Musical experience"},
        {"Creditos_MusicaSonido.png", "Música y sonido", "Creditos_InGameMusic.png", "In-game music"},
        {"Creditos_Inspirado.png", "Inspirado en", "Creditos_Inspired.png", "Inspired by"},
        {"Creditos_Agradecimientos.png", "Agradecimientos especiales", "Creditos_SpecialThanks.png",
         "Special thanks"},
        {"Creditos_Familias.png", "A nuestras familias", "Creditos_Family.png", "To our families"},
    };
    for (const auto& h : headings) {
        const bool title = std::string(h.english) == "Creditos_Credits.png";
        text(r, s, h.spanish, h.spanishText, title ? 64 : 40, title ? Style::Title : Style::Gold);
        text(r, s, h.english, h.englishText, title ? 64 : 40, title ? Style::Title : Style::Gold);
    }
    r.add(s, "Creditos_SeparadorCeleste.png", [] { return separator(rgb(0x39d8ff)); });
    r.add(s, "Creditos_SeparadorDorado.png", [] { return separator(rgb(UiArt::kGold)); });
    r.add(s, "Creditos_Kestrova.png", [] { return LogoArt::kestrova(56); });
    // The credited: the team, and the libraries and fonts the game is made with, with their licences.
    // One size for every name, so that the names hung under a heading stand evenly apart.
    constexpr double kNombre = 28;
    text(r, s, "Creditos_NombreEquipo.png", "The Orvanta team", kNombre);
    text(r, s, "Creditos_NombreBox2D.png", "Box2D physics · MIT licence", kNombre);
    text(r, s, "Creditos_NombreCairo.png", "cairo graphics · LGPL 2.1 or MPL 1.1", kNombre);
    text(r, s, "Creditos_NombreSDL.png", "SDL2, SDL_image, SDL_mixer · zlib licence", kNombre);
    text(r, s, "Creditos_NombrePugixml.png", "pugixml · MIT licence", kNombre);
    text(r, s, "Creditos_NombreLame.png", "LAME MP3 encoder · LGPL 2", kNombre);
    text(r, s, "Creditos_NombreFreeType.png", "FreeType · FreeType licence", kNombre);
    text(r, s, "Creditos_NombreDejaVu.png", "DejaVu fonts · Bitstream Vera licence", kNombre);
    text(r, s, "Creditos_NombreSQLite.png", "SQLite · public domain", kNombre);
    r.add(s, "Creditos_Canicas.png", [] { return marblesInRing(); });
    text(r, s, "Creditos_Dedicatoria.png", "A todos los que alguna vez\njugaron a las canicas", 34,
         Style::Hint);
    text(r, s, "Creditos_Dedication.png", "To everyone who ever\nplayed marbles", 34, Style::Hint);
    // The floating marbles of the credits: the scene loads no marble sheet, so they live here.
    for (const char* colour : {"Amarillo", "Azul", "Blanco", "Naranjo", "Purpura", "Rojo", "Verde"}) {
        const std::string c = colour;
        r.add(s, "Bolita_" + c + ".png", [c] { return MarbleArt::marble(c, MarbleArt::kSmall, 0); });
    }
}

void FrontEndCatalog::worldSelection(AssetRegistry& r) {
    SheetDef& s = r.sheet("WorldSelection/WorldSelection", "selection");
    const char* titles[][2] = {{"WorldSelection_BodeGalaxy.png", "Bode"},
                               {"WorldSelection_SeyfertGalaxy.png", "Seyfert"},
                               {"WorldSelection_StarburstGalaxy.png", "Starburst"},
                               {"WorldSelection_SacGalaxy.png", "Sac"}};
    for (const auto& t : titles) {
        text(r, s, t[0], t[1], 64, Style::Title);
    }
    text(r, s, "WorldSelection_Incognito.png", "???", 64, Style::Title);
    text(r, s, "WorldSelection_CompleteEasy.png", "Finish the previous galaxy\non Easy to open this one", 30,
         Style::Hint);
    text(r, s, "WorldSelection_CompleteFacil.png", "Termina la galaxia anterior\nen Fácil para abrir esta",
         30, Style::Hint);
    r.add(s, "WorldSelection_CandadoBlanco.png", [] { return UiArt::padlock(120, {1, 1, 1}); });
    r.add(s, "WorldSelection_Candado.png", [] { return UiArt::padlock(120, rgb(UiArt::kGold)); });
    r.add(s, "WorldSelection_CuadroInterfase.png", [] { return UiArt::panel(700, 250, rgb(0x6a8cff)); });
    r.add(s, "WorldSelection_BarraVacia.png", [] { return UiArt::barFrame(420, 30); });
    r.add(s, "WorldSelection_BarraAzul.png", [] { return UiArt::barFill(412, 22, rgb(0x39a8ff)); });
    text(r, s, "WorldSelection_Porcentaje.png", "%", 44);
    r.add(s, "WorldSelection_Home.png",
          [] { return UiArt::roundButton(110, rgb(UiArt::kBlue), Icon::Home); });
    r.add(s, "WorldSelection_CoinsLogo.png", [] { return UiArt::coin(56); });
    r.add(s, "WorldSelection_Mano1.png", [] { return GhostArt::hand(100, 120, {1, 1, 1}, 1.0, false); });
    r.add(s, "WorldSelection_Mano2.png", [] { return GhostArt::hand(100, 120, {1, 1, 1}, 1.0, true); });
    r.add(s, "WorldSelection_ManoFantasma.png", [] { return GhostArt::hand(100, 120, rgb(0xdfe8ff), 0.7); });
    for (int i = 1; i <= 3; ++i) {
        text(r, s, numbered("WorldSelection_x%i.png", i), numbered("x%i", i), 48, Style::Gold);
    }
    const char* balls[][2] = {{"LevelSelection_BolaPurpura.png", "9a48e0"},
                              {"LevelSelection_BolaAzul.png", "2c78f0"},
                              {"LevelSelection_BolaRoja.png", "e2303c"},
                              {"LevelSelection_BolaVerde.png", "2cc468"}};
    for (const auto& b : balls) {
        const Rgb colour = Rgb::hex(static_cast<uint32_t>(std::stoul(b[1], nullptr, 16)));
        r.add(s, b[0], [colour] { return levelBall(colour, false); });
    }
    r.add(s, "LevelSelection_BolaCandado.png", [] { return levelBall({}, true); });
    r.add(s, "LevelSelection_BolinLleno.png", [] { return bullet(true); });
    r.add(s, "LevelSelection_BolinVacio.png", [] { return bullet(false); });
    r.add(s, "LevelSelection_CirculoLleno.png", [] { return UiArt::dot(30, rgb(0x39d8ff), true); });
    r.add(s, "LevelSelection_CirculoVacio.png", [] { return UiArt::dot(30, rgb(0x8090b0), false); });
    r.add(s, "LevelSelection_Next.png", [] { return arrowButton(true); });
    r.add(s, "LevelSelection_Back.png", [] { return arrowButton(false); });
    r.add(s, "LevelSelection_CuadroDificultad.png", [] { return difficultyBox(false); });
    r.add(s, "LevelSelection_CuadroDificultadTrazo.png", [] { return difficultyBox(true); });
    r.add(s, "LevelSelection_BarraProgreso.png", [] { return UiArt::barFrame(240, 24); });
    r.add(s, "LevelSelection_BarraAzul.png", [] { return UiArt::barFill(234, 18, rgb(0x39a8ff)); });

    SheetDef& open = r.sheet("WorldSelection/Galaxias", "galaxies");
    SheetDef& locked = r.sheet("WorldSelection/Galaxias1", "galaxies");
    for (int g = 1; g <= 4; ++g) {
        r.add(open, numbered("Galaxia%i_0.png", g), [g] { return SpaceArt::galaxy(g, false); });
        r.add(locked, numbered("Galaxia%i_1.png", g), [g] { return SpaceArt::galaxy(g, true); });
    }
}

void FrontEndCatalog::transition(AssetRegistry& r) {
    SheetDef& s = r.sheet("TransitionScene/TransitionScene", "transition");
    r.add(s, "TransitionScene_OrvantaCirculoGrande.png",
          [] { return LogoArt::ring(640, rgb(0x5a7cff), 40, 3); });
    r.add(s, "TransitionScene_OrvantaCirculoChico.png",
          [] { return LogoArt::ring(560, rgb(0x8a5cff), 18, 2); });
    // The drifting marbles of the transition: the scene loads no marble sheet, so they live here.
    for (const char* colour :
         {"Amarillo", "Azul", "Blanco", "Naranjo", "Purpura", "Rojo", "Verde", "Negra"}) {
        const std::string c = colour;
        for (int i = 1; i <= 4; ++i) {
            r.add(s, "Bolita_" + c + numbered("_%02i.png", i),
                  [c, i] { return MarbleArt::marble(c, MarbleArt::kSmall, i); });
        }
    }
    SheetDef& logo = r.sheet("TransitionScene/OrvantaLogo", "transition");
    // The logo with its glow fits the visible width of every screen with room to spare (677 of 768).
    r.add(logo, "TransitionScene_Orvanta.png", [] { return LogoArt::orvanta(100); });
}

void FrontEndCatalog::intro(AssetRegistry& r) {
    const Rgb ink = rgb(0x3a2c6a);
    SheetDef& s = r.sheet("OrvantaScene/OrvantaScene", "intro");
    r.add(s, "bolauniverso.png", [] { return SpaceArt::darkBall(60); });
    // The player's aura and arrow are shown on white: dark ink, unlike the light ones of play.
    r.add(s, "Intro_AuraNegra.png", [] { return ShooterArt::inkAura(rgb(0x2a1a4a)); });
    r.add(s, "Intro_FlechaNegra.png", [] { return ShooterArt::inkArrow(rgb(0x2a1a4a)); });
    // The ghosts of the intro are shown on white, so they are drawn in a soft ink, not in white.
    r.add(s, "Intro_TiritoFantasma.png", [ink] { return GhostArt::ball(60, ink, 0.8); });
    r.add(s, "Intro_ManoFantasma.png", [ink] { return GhostArt::hand(90, 110, ink, 0.8); });
    r.add(s, "Intro_AuraFantasma.png", [ink] { return ShooterArt::aura(ink, ink, 0.6); });
    r.add(s, "Intro_FlechaFantasma.png", [ink] { return ShooterArt::arrow(ink, 0.7); });
    text(r, s, "Intro_Skip.png", "Skip", 40, Style::Caption);
    text(r, s, "Intro_Saltar.png", "Saltar", 40, Style::Caption);

    SheetDef& matter = r.sheet("OrvantaScene/OrvantaScene_MateriaOscura", "intro");
    for (int i = 0; i < SpaceArt::kDarkMatterFrames; ++i) {
        r.add(matter, numbered("Intro_MateriaOscura_%02i.png", i), [i] { return SpaceArt::darkMatter(i); });
    }
    SheetDef& curtain = r.sheet("OrvantaScene/CortinaNegra", "intro", "OrvantaScene/cortinanegra.png");
    r.add(curtain, "cortinanegra.png", [] { return SpaceArt::blackDisc(1000); });

    // The quote: the opening line of Carl Sagan's "Cosmos" (1980), and its author below it.
    SheetDef& quote = r.sheet("OrvantaScene/OrvantaScene_Cita", "intro");
    // The intro's layer is not scaled: on a 9:16 screen it shows 576 points across, so the quotes are
    // broken into short lines that fit there.
    text(r, quote, "Intro_CitaEN.png", "“The Cosmos is all that is\nor ever was\nor ever will be.”", 40,
         Style::Dark);
    text(r, quote, "Intro_CitaES.png", "«El Cosmos es todo\nlo que es, todo lo que fue\ny todo lo que será.»",
         40, Style::Dark);
    text(r, quote, "Intro_CitaAutor.png", "— Carl Sagan, Cosmos (1980)", 28, Style::Dark);
}

} // namespace assetgen
