// Every name the game looks up must be made by the generator (or written by hand under assets/),
// and every frame a screen shows must sit in a sheet that screen has loaded.
#include "AssetRegistry.h"
#include "Generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Checks the names the game uses against what the asset generator declares and what lies under the
// hand-written asset folders. The suite's setup builds the registry once and fills two shared
// sets, one of file paths and one of sheet frame names, which the tests only read. One test scans
// the source folders for quoted asset names and looks each up in those sets, exactly or as a
// pattern. Another compares the built manifest with the registry's text. The last two work from
// lists kept here by hand: the sheets and frames of each screen, and the fonts, textures, music
// and sounds needed as files.
class AssetNamesTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the registry is built a single time however many
    // tests read it.
    static void SetUpTestSuite() {
        registry = new AssetRegistry(AssetRegistry::build());
        // An entry of kind File goes to the file set and every other kind to the frame set. Sets
        // drop duplicates, so a name declared twice does no harm here.
        for (const ManifestEntry& e : registry->manifest()) {
            (e.kind == ManifestEntry::Kind::File ? files : frames)->insert(e.name);
        }
        // Hand-written content is copied beside the generated assets and found the same way.
        for (const char* root : {"assets/ipad", "assets/Common"}) {
            // Names are stored relative to each root, so "assets/Common/HUD/a.png" becomes
            // "HUD/a.png", the form the game code uses. Both roots feed the same set.
            const fs::path dir = fs::path(ORVANTA_SOURCE_DIR) / root;
            // The directory iterator throws on a folder that does not exist, so an absent root is
            // passed over.
            if (fs::exists(dir)) {
                for (const auto& e : fs::recursive_directory_iterator(dir)) {
                    if (e.is_regular_file()) {
                        // generic_string() writes forward slashes on every platform, which keeps
                        // the paths equal to the literals in the code.
                        files->insert(fs::relative(e.path(), dir).generic_string());
                    }
                }
            }
        }
    }
    // The sets are emptied and not deleted: they are allocated once at program start, and a
    // repeated run in the same process fills them again. The registry is made anew by each setup,
    // so it is deleted here.
    static void TearDownTestSuite() {
        delete registry;
        registry = nullptr;
        files->clear();
        frames->clear();
    }

    // Comments may show example names; only code counts.
    static std::string withoutComments(const std::string& text) {
        // One pass over the text. Each branch leaves i on the last character it used up, because
        // the loop's own ++i then moves to the next one; a branch that left i further on would
        // swallow a character.
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"' || text[i] == '\'') {
                // Copy a literal whole, so "//" inside it is not taken for a comment.
                const char quote = text[i];
                out += text[i++];
                // A newline ends the literal as well, so a quote with no partner cannot carry this
                // loop beyond its own line.
                while (i < text.size() && text[i] != quote && text[i] != '\n') {
                    // A backslash is copied together with the character after it, so an escaped
                    // quote does not end the literal early.
                    if (text[i] == '\\' && i + 1 < text.size()) {
                        out += text[i++];
                    }
                    out += text[i++];
                }
                // Copies the closing quote, or the newline that stopped the loop. At the end of
                // the text there is nothing left to copy.
                if (i < text.size()) {
                    out += text[i];
                }
            } else if (text.compare(i, 2, "//") == 0) {
                i = text.find('\n', i);
                // A comment on a last line without a newline runs to the end of the text, so the
                // scan is over.
                if (i == std::string::npos) {
                    break;
                }
                // The newline stays, so the code before and after the comment does not run
                // together on one line.
                out += '\n';
            } else if (text.compare(i, 2, "/*") == 0) {
                i = text.find("*/", i + 2);
                if (i == std::string::npos) {
                    break;
                }
                // i is on the closing star: this moves it to the slash, and the loop's ++i steps
                // past that.
                ++i;
                out += ' ';
            } else {
                out += text[i];
            }
        }
        return out;
    }

    // The match is exact, upper and lower case included. File names carry their folder
    // ("HUD/HUD_Game.plist") and frame names in the screen lists have none ("Sol_00.png"); a name
    // found in either set will do.
    static bool known(const std::string& name) { return files->count(name) || frames->count(name); }

    // A printf-style name ("Bolita_%s_%02i.png") is known when some made name fits its pattern.
    static bool knownPattern(const std::string& format) {
        // Turns the format into a regular expression piece by piece. "Bolita_%s_%02i.png" becomes
        // "Bolita_[A-Za-z0-9_]+_[0-9]+\.png", which "Bolita_Azul_03.png" fits.
        std::string re;
        for (size_t i = 0; i < format.size(); ++i) {
            const char c = format[i];
            if (c == '%') {
                // j runs over the width and precision to the conversion letter: in "%02i" it skips
                // "02" and stops at "i".
                size_t j = i + 1;
                while (j < format.size() &&
                       (std::isdigit(static_cast<unsigned char>(format[j])) || format[j] == '.')) {
                    ++j;
                }
                if (j < format.size() && (format[j] == 'i' || format[j] == 'd')) {
                    // The width is not enforced: "%02i" accepts one digit as well as two or more.
                    re += "[0-9]+";
                } else if (j < format.size() && format[j] == 's') {
                    re += "[A-Za-z0-9_]+";
                } else {
                    // Any other conversion, or a percent sign at the very end, matches any text,
                    // so such a name is checked only by its remaining parts.
                    re += ".*";
                }
                // Leaves i on the conversion letter, which the loop's ++i then passes. After a
                // percent sign at the end, j equals the size and the loop stops.
                i = j;
            } else if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
                // Characters with a meaning in regular expressions are escaped. Unescaped, the dot
                // in ".png" would match any character.
                re += '\\';
                re += c;
            } else {
                re += c;
            }
        }
        const std::regex pattern(re);
        for (const auto* set : {files, frames}) {
            for (const std::string& n : *set) {
                // regex_match needs the whole name to fit, so a name that merely contains the
                // pattern does not count.
                if (std::regex_match(n, pattern)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Owned by the suite: set in SetUpTestSuite, null again after TearDownTestSuite.
    static AssetRegistry* registry;
    // Paths below an asset root, from the manifest and from the hand-written folders.
    static std::set<std::string>* files;
    // Names of single frames inside sprite sheets, taken from the manifest alone.
    static std::set<std::string>* frames;
};

AssetRegistry* AssetNamesTest::registry = nullptr;
// Allocated during static initialization, before any suite setup runs, so SetUpTestSuite can
// insert without checking for null.
std::set<std::string>* AssetNamesTest::files = new std::set<std::string>;
std::set<std::string>* AssetNamesTest::frames = new std::set<std::string>;

TEST_F(AssetNamesTest, EveryAssetNameInTheGameCodeIsMade) {
    // Finds a quoted text on one line, without backslashes, whose last part before the closing
    // quote is one of the four extensions. Group 1 is the name without its quotes. The raw string
    // needs its own delimiter because the pattern itself contains a bracket followed by a quote.
    const std::regex literal(R"re("([^"\\\n]*\.(png|plist|fnt|mp3))")re");
    // Files the game writes in the player's data folder, not assets.
    const std::set<std::string> playerFiles = {"mygalaxy.plist"};
    // Failures are gathered first and reported after the scan, each with the file it came from.
    std::vector<std::string> missing;
    size_t seen = 0;
    for (const char* folder : {"app", "scenes", "overlays", "gameplay", "host", "data", "kestrova"}) {
        const fs::path dir = fs::path(ORVANTA_SOURCE_DIR) / folder;
        // A folder that is not there is skipped, since iterating over it would throw.
        if (!fs::exists(dir)) {
            continue;
        }
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            // Only .cpp and .h files are read; other files in these folders are not searched for
            // names.
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
                continue;
            }
            std::ifstream in(e.path());
            // The extra brackets around the first iterator matter: without them the line would
            // declare a function instead of a string.
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Kept in a named string because the regex iterators below refer to it and do not hold
            // a copy.
            const std::string text = withoutComments(source);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
                 it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[1];
                // Pieces joined to a prefix at run time ("_00.png", ".plist", "%02i.png") name nothing alone.
                if (name.empty() || name[0] == '.' || name[0] == '_' || name[0] == '%' ||
                    playerFiles.count(name)) {
                    continue;
                }
                // Counts each checked literal, so a name that occurs in three places adds three.
                ++seen;
                // A percent sign marks a name filled in at run time, which can only be compared as
                // a pattern; any other name must exist exactly as written.
                const bool ok = name.find('%') != std::string::npos ? knownPattern(name) : known(name);
                if (!ok) {
                    missing.push_back(fs::relative(e.path(), ORVANTA_SOURCE_DIR).string() + ": " + name);
                }
            }
        }
    }
    for (const std::string& m : missing) {
        ADD_FAILURE() << "not made by the generator nor written under assets/: " << m;
    }
    // Puts the count into the test report. No expectation depends on it.
    RecordProperty("names_checked", static_cast<int>(seen));
}

TEST_F(AssetNamesTest, BuiltManifestMatchesTheRegistry) {
    const fs::path manifest = fs::path(ORVANTA_ASSET_DIR) / "manifest.txt";
    // Without a built manifest there is nothing to compare, so the test is reported as skipped and
    // not as failed.
    if (!fs::exists(manifest)) {
        GTEST_SKIP() << "the assets target has not run into " << ORVANTA_ASSET_DIR;
    }
    std::ifstream in(manifest);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole text is compared, so an added, removed, renamed or reordered line in the manifest
    // is enough to fail.
    EXPECT_EQ(text, Generator::manifestText(*registry)) << "the built assets are stale";
}

// The format must contain exactly one int conversion. The result is cut at 127 characters, the
// buffer less its terminating zero.
std::string format(const char* f, int i) {
    char b[128];
    std::snprintf(b, sizeof b, f, i);
    return b;
}

// Both ends are included: range("Universo%i.png", 1, 4) gives four names, Universo1.png to
// Universo4.png. If from is greater than to, the list is empty.
std::vector<std::string> range(const char* f, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(format(f, i));
    }
    return out;
}

// The two arguments must be different vectors, because a vector may not insert a range of its own
// elements.
void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// One row of the screen table. A frame passes when at least one of the row's sheets holds it;
// which sheet that is does not matter. The name serves only to identify the row in failure
// messages, so rows may share it.
struct Screen {
    const char* name;
    std::vector<std::string> sheets; // plists the screen has loaded when it shows its frames
    std::vector<std::string> frames;
};

// Builds the table by hand, so a screen that starts to show another frame or load another sheet
// needs its row changed here. Order matters inside: later rows reuse the play field's sheets and
// the shop and coin frame lists built before them.
std::vector<Screen> screens() {
    std::vector<Screen> out;

    Screen play{"play field and its overlays",
                {"HUD/HUD_Completed.plist",
                 "HUD/HUD_Game.plist",
                 "HUD/HUD_Pause.plist",
                 "Levels/Bolitas.plist",
                 "Levels/LevelScene_Obstaculos.plist",
                 "Levels/Bolitas_BolasOut.plist",
                 "Levels/Tiritos.plist",
                 "Levels/Tiritos1.plist",
                 "Levels/Tiritos2.plist",
                 "TutorialScene/TutorialScene.plist",
                 "Levels/Planetas_FinalJuego.plist",
                 "Levels/GameScene_Troyas.plist",
                 "ShopScene/ShopScene.plist",
                 "ShopScene/CharacterTirito.plist",
                 "CoinsScene/CoinsScene.plist",
                 "TutorialRecompensas/Tutorial_Recompensas.plist",
                 "Levels/LevelScene_Nebulosa.plist",
                 "Fondos/Universo1.plist",
                 "Fondos/Universo2.plist",
                 "Fondos/Universo3.plist",
                 "Fondos/Universo4.plist"},
                {}};
    // A reference into play, so what is appended through it lands in the row itself. This has to
    // happen before play is copied into the table.
    auto& f = play.frames;
    append(f, range("Universo%i.png", 1, 4));
    // Marbles: every colour name a level may give, both genders, small and big, and the dark kinds.
    for (const char* c : {"Amarillo", "Amarilla", "Azul", "Blanco", "Blanca", "Naranjo", "Naranja", "Purpura",
                          "Rojo", "Roja", "Verde"}) {
        // The temporary string lives until the end of the statement, so its c_str() is still valid
        // while range() runs. Eleven colour words with five frames each, in two sizes, give 110
        // names.
        append(f, range(("Bolita_" + std::string(c) + "_%02i.png").c_str(), 0, 4));
        append(f, range(("Bolon_" + std::string(c) + "_%02i.png").c_str(), 0, 4));
    }
    // The dark marbles are listed apart because the ending changes with the size: "Negra" for the
    // small one, "Negro" for the big one.
    append(f, range("Bolita_Negra_%02i.png", 0, 4));
    append(f, range("Bolon_Negro_%02i.png", 0, 4));
    append(f, range("PlayNode_BolitaOut_%02i.png", 0, 14));
    append(f, range("PlayNode_BolonesOut_%02i.png", 0, 14));
    // The six shot types: ten idle and thirty shoot frames each, and the respawn burst.
    for (const char* p : {"tirito1_idle_", "TiritoAcuracy_Idle_", "TiritoBounce_Idle_", "TiritoSpeed_Idle_",
                          "TiritoHeavy_Idle_", "TiritoAlien_idle_"}) {
        // The prefixes mix "idle" and "Idle". Names are compared exactly, so the spelling has to
        // stay as it is in the sheets.
        append(f, range((std::string(p) + "%02i.png").c_str(), 0, 9));
    }
    for (const char* p : {"tirito1_shoot_", "TiritoAcuracy_Shoot_", "TiritoBounce_Shoot_",
                          "TiritoSpeed_Shoot_", "TiritoHeavy_Shoot_", "TiritoAlien_Shoot_"}) {
        // Numbers 0 to 29 for each of six prefixes make 180 names. Here only the first prefix is
        // in lower case.
        append(f, range((std::string(p) + "%02i.png").c_str(), 0, 29));
    }
    append(f, range("tirito1_respawn_%02i.png", 0, 19));
    // "%i" does not pad, so these end in 0 to 5 and not in 00 to 05.
    append(f, range("HUD_LineaTirito%i.png", 0, 5));
    append(f, {"HUD_Game_AuraTirito.png", "HUD_Game_FlechaDirrecion.png", "HUD_Game_LineaGuia.png",
               "HUD_Game_Pause.png", "HUD_Game_Shop.png", "HUD_Game_ReturnCount.png",
               "HUD_Game_HasPerdido.png", "HUD_Game_YouLose.png"});
    append(f,
           {"GameScene_TroyaNormal.png", "GameScene_TroyaRoja.png", "HoyoNegroMorado.png",
            "HoyoNegroMoradoEspiral.png", "HoyoNegroRojo.png", "HoyoNegroRojoEspiral.png", "GusanoMarco.png",
            "AsteroidePequeno.png", "AsteroideMediano.png", "AsteroideGrande.png", "Nebulosas.png"});
    append(f, range("GusanoCentro_%i.png", 0, 7));
    append(f, {"TutorialScene_AuraFantasma.png", "TutorialScene_BeCareful.png",
               "TutorialScene_BolitaFantasma.png", "TutorialScene_Cuidado.png", "TutorialScene_DontFall.png",
               "TutorialScene_DontFallEspanol.png", "TutorialScene_FlechaFantasma.png",
               "TutorialScene_FlechaGuiaFantasma.png", "TutorialScene_HitMarbles.png",
               "TutorialScene_HitMarblesEspanol.png", "TutorialScene_ManoFantasma.png",
               "TutorialScene_TiritoFantasma.png"});
    // The tally.
    append(f, range("Sol_%02i.png", 0, 13));
    append(f, range("PlanetaChico%i.png", 1, 9));
    append(f, range("PlanetaGrande%i.png", 1, 9));
    for (const char* n :
         {"BolaGanar", "BolaNegra", "CirculoBlanco", "CirculoGrande", "Coins", "CoinsLogo",
          "LevelSelectionNivel", "Monedas", "Notificacion", "Puntaje", "ReiniciarNivel", "Score",
          "ShootsBonus", "Shop", "SiguienteNivel", "Tiempo", "TimeBonus", "TiroBonus", "Total"}) {
        // The list above holds only the middle part: "Tiempo" becomes "HUD_Completed_Tiempo.png".
        f.push_back("HUD_Completed_" + std::string(n) + ".png");
    }
    for (const char* n :
         {"CirculoPause", "CoinsLogo", "GameScore", "Highscore", "LevelSelection", "LevelSelectionHold",
          "MejorPuntaje", "MusicOff", "MusicOn", "PausaTexto", "PauseText", "Play", "PlayHold", "Puntaje",
          "Restart", "RestartHold", "SoundOff", "SoundOn"}) {
        f.push_back("HUD_Pause_" + std::string(n) + ".png");
    }
    // Copied and not moved, because play.sheets is read again for the in-play shop below. Frames
    // appended through f after this line would not reach the table.
    out.push_back(play);

    // The shop (in play and on its own) with its coin and supernova windows.
    std::vector<std::string> shopFrames = {"ShopScene_AccuracyBall.png",
                                           "ShopScene_BarraStat.png",
                                           "ShopScene_Blocked.png",
                                           "ShopScene_BolitaActiva.png",
                                           "ShopScene_BolitaEquipada.png",
                                           "ShopScene_BolitaInactiva.png",
                                           "ShopScene_BounceBall.png",
                                           "ShopScene_FondoBarra.png",
                                           "ShopScene_HeavyBall.png",
                                           "ShopScene_Home.png",
                                           "ShopScene_InfinityShoots.png",
                                           "ShopScene_Luz.png",
                                           "ShopScene_Shoots.png",
                                           "ShopScene_ShootsBuy1.png",
                                           "ShopScene_ShootsBuy1Hold.png",
                                           "ShopScene_SpeedBall.png",
                                           "ShopScene_StandardBall.png",
                                           "ShopScene_StatsEnglish.png",
                                           "ShopScene_StatsEspanol.png",
                                           "ShopScene_Tirito.png",
                                           "ShopScene_TirosIlimitados.png",
                                           "ShopScene_UnlimitedShootsTexto.png",
                                           "TiritoEstandar.png",
                                           "TiritoAcuracy.png",
                                           "TiritoBounce.png",
                                           "TiritoSpeed.png",
                                           "TiritoHeavy.png"};
    // Not the same frames as the play field's "TiritoAlien_idle_" ones: the shop's prefix has no
    // underscore before "Idle".
    append(shopFrames, range("TiritoAlienIdle_%02i.png", 0, 9));
    // Kept as a list of its own because both the shop and the main menu show these frames.
    const std::vector<std::string> coinFrames = {"CoinsScene_Cerrar.png",
                                                 "CoinsScene_CuadroNegro.png",
                                                 "CoinsScene_MonedaCuadro.png",
                                                 "CoinsScene_ReturnCuadro.png",
                                                 "Supernovas_CuadroMoneda.png",
                                                 "Supernovas_CuadroMonedaHold.png",
                                                 "Supernovas_Supernova1.png",
                                                 "Supernovas_Supernova2.png",
                                                 "Supernovas_Supernova3.png",
                                                 "Supernovas_Supernovas.png",
                                                 "Monedas_Buy1.png",
                                                 "Monedas_Buy2.png",
                                                 "Monedas_Monedas.png",
                                                 "Monedas_Bolsa.png",
                                                 "Monedas_Cofre.png"};
    append(shopFrames, coinFrames);
    Screen shop{"stand-alone shop",
                {"ShopScene/ShopScene.plist", "ShopScene/CharacterTirito.plist", "Fondos/Universo1.plist"},
                shopFrames};
    // Added to this row's copy only. The in-play row below starts from shopFrames, which stays
    // without the background.
    shop.frames.push_back("Universo1.png");
    out.push_back(shop);
    // The same shop frames are looked up again, this time in the play field's sheets, so a shop
    // frame has to be found under both sets of sheets.
    Screen inGameShop{"shop, messages and rewards in play", play.sheets, shopFrames};
    append(inGameShop.frames,
           {"Tutorial_Cuadro.png", "Tutorial_Cerrar.png", "Tutorial_HasGanado.png", "Tutorial_YouEarn.png",
            "Tutorial_SupernovaEspanol.png", "Tutorial_SupernovaIngles.png", "Premios_Supernova.png"});
    out.push_back(inGameShop);

    // The splash's first frame waits for its one sheet only.
    out.push_back({"splash",
                   {"SplashScene/Splash.plist"},
                   {"SplashFondo.png", "LogoKestrova.png", "OrvantaSplash_BarraLoading.png",
                    "OrvantaSplash_BarraAzul.png"}});
    out.push_back({"headphones notice",
                   {"SplashScene/SplashKestrova.plist", "Fondos/Universo1.plist"},
                   {"Universo1.png", "Audifonos.png", "AudifonosTexto.png", "AudifonosTextoEspanol.png"}});

    Screen menu{"main menu and daily gift",
                {"MenuScene/Menu.plist", "CoinsScene/CoinsScene.plist", "Fondos/Universo1.plist",
                 "TutorialRecompensas/Tutorial_Recompensas.plist"},
                {"Universo1.png",
                 "menu_Facebook.png",
                 "menu_Twitter.png",
                 "menu_Gift.png",
                 "menu_Orvanta.png",
                 "menu_OrvantaCirculo.png",
                 "menu_OrvantaCirculoChico.png",
                 "menu_play.png",
                 "menu_options.png",
                 "menu_Credits.png",
                 "menu_Shop.png",
                 "menu_GameCenter.png",
                 "menu_Notificacion.png",
                 "Tutorial_Cuadro.png",
                 "Tutorial_Cerrar.png",
                 "Tutorial_HasGanado.png",
                 "Tutorial_YouEarn.png",
                 "Premios_Supernova.png",
                 "Premios_Monedas.png",
                 "Premios_BolsaMonedas.png",
                 "Premios_CofreMonedas.png",
                 "Premios_TiritoBall.png",
                 "Premios_HeavyBall.png",
                 "Premios_AccuracyBall.png",
                 "Premios_BouncyBall.png",
                 "Premios_SpeedBall.png"}};
    // The coin windows can appear over the menu too, so their frames must be found in the four
    // sheets listed for it.
    append(menu.frames, coinFrames);
    out.push_back(menu);

    Screen options{"options",
                   {"MenuScene/Menu_Opciones.plist", "Fondos/Universo1.plist"},
                   {"Universo1.png", "Opciones_Music.png", "Opciones_Sound.png", "Opciones_Volumen.png",
                    "Opciones_BotonVolumen.png", "Opciones_BackOrigin.png", "Opciones_Circulo.png",
                    "Opciones_Home.png"}};
    // The zero is fixed text, giving 00 to 07. The form suits single digits only: 10 would come
    // out as "010".
    append(options.frames, range("Opciones_Options_0%i.png", 0, 7));
    out.push_back(options);

    Screen credits{
        "credits", {"MenuScene/Menu_CreditsNode.plist", "Fondos/Universo1.plist"}, {"Universo1.png"}};
    for (const char* n : {"Agradecimientos",
                          "Art",
                          "Arte",
                          "Back",
                          "Creditos",
                          "Credits",
                          "DisenoJuego",
                          "DisenoNiveles",
                          "ExperienciaMusical",
                          "Familias",
                          "Family",
                          "GameDesign",
                          "InGameMusic",
                          "Inspirado",
                          "Inspired",
                          "Kestrova",
                          "LevelDesign",
                          "MusicaSonido",
                          "MusicalExperience",
                          "Programacion",
                          "Programming",
                          "SeparadorCeleste",
                          "SeparadorDorado",
                          "SpecialThanks"}) {
        credits.frames.push_back("Creditos_" + std::string(n) + ".png");
    }
    // These names have no frame number: "Bolita_Azul.png" here is a different frame from the play
    // field's "Bolita_Azul_00.png", and the credits' own sheets must hold it.
    for (const char* c : {"Amarillo", "Azul", "Blanco", "Naranjo", "Purpura", "Rojo", "Verde"}) {
        credits.frames.push_back("Bolita_" + std::string(c) + ".png");
    }
    out.push_back(credits);

    Screen galaxies{"galaxy selection",
                    {"WorldSelection/WorldSelection.plist", "WorldSelection/Galaxias.plist",
                     "WorldSelection/Galaxias1.plist", "Fondos/Universo1.plist"},
                    {"Universo1.png",
                     "WorldSelection_BodeGalaxy.png",
                     "WorldSelection_SeyfertGalaxy.png",
                     "WorldSelection_StarburstGalaxy.png",
                     "WorldSelection_SacGalaxy.png",
                     "WorldSelection_Incognito.png",
                     "WorldSelection_CompleteEasy.png",
                     "WorldSelection_CompleteFacil.png",
                     "WorldSelection_CandadoBlanco.png",
                     "WorldSelection_Candado.png",
                     "LevelSelection_CirculoVacio.png",
                     "LevelSelection_CirculoLleno.png",
                     "WorldSelection_CuadroInterfase.png",
                     "WorldSelection_BarraVacia.png",
                     "WorldSelection_BarraAzul.png",
                     "WorldSelection_Porcentaje.png",
                     "WorldSelection_Home.png",
                     "WorldSelection_Mano1.png",
                     "WorldSelection_Mano2.png",
                     "WorldSelection_ManoFantasma.png",
                     "WorldSelection_CoinsLogo.png"}};
    // Only the first number varies, so this line and the next give eight names: Galaxia1_0 to
    // Galaxia4_0 and Galaxia1_1 to Galaxia4_1.
    append(galaxies.frames, range("Galaxia%i_0.png", 1, 4));
    append(galaxies.frames, range("Galaxia%i_1.png", 1, 4));
    out.push_back(galaxies);

    // One row for each background. With g = 3 the row loads Universo3.plist and shows
    // Universo3.png, so each background must sit in the sheet of its own number.
    for (int g = 1; g <= 4; ++g) {
        Screen levels{"level selection",
                      {"WorldSelection/WorldSelection.plist", format("Fondos/Universo%i.plist", g)},
                      {format("Universo%i.png", g),
                       "WorldSelection_CoinsLogo.png",
                       "LevelSelection_BolaPurpura.png",
                       "LevelSelection_BolaAzul.png",
                       "LevelSelection_BolaRoja.png",
                       "LevelSelection_BolaVerde.png",
                       "LevelSelection_BolaCandado.png",
                       "LevelSelection_BolinLleno.png",
                       "LevelSelection_BolinVacio.png",
                       "LevelSelection_CirculoVacio.png",
                       "LevelSelection_CirculoLleno.png",
                       "LevelSelection_Next.png",
                       "LevelSelection_Back.png",
                       "WorldSelection_CuadroInterfase.png",
                       "LevelSelection_CuadroDificultad.png",
                       "LevelSelection_CuadroDificultadTrazo.png",
                       "LevelSelection_BarraProgreso.png",
                       "LevelSelection_BarraAzul.png",
                       "WorldSelection_Home.png",
                       "WorldSelection_BodeGalaxy.png",
                       "WorldSelection_SeyfertGalaxy.png",
                       "WorldSelection_StarburstGalaxy.png",
                       "WorldSelection_SacGalaxy.png"}};
        append(levels.frames, range("WorldSelection_x%i.png", 1, 3));
        out.push_back(levels);
    }

    Screen transition{"transition",
                      {"TransitionScene/TransitionScene.plist", "TransitionScene/OrvantaLogo.plist",
                       "Fondos/Universo1.plist"},
                      {"Universo1.png", "TransitionScene_Orvanta.png",
                       "TransitionScene_OrvantaCirculoGrande.png",
                       "TransitionScene_OrvantaCirculoChico.png"}};
    for (const char* c : {"Amarillo", "Azul", "Blanco", "Naranjo", "Purpura", "Rojo", "Verde", "Negra"}) {
        // The numbers run from 1 to 4 here, without the 00 frame of the play field.
        // Levels/Bolitas.plist is not among this row's sheets, so the 32 marble frames must be
        // found in the three that are.
        append(transition.frames, range(("Bolita_" + std::string(c) + "_%02i.png").c_str(), 1, 4));
    }
    out.push_back(transition);

    Screen intro{"intro",
                 {"OrvantaScene/OrvantaScene.plist", "OrvantaScene/OrvantaScene_MateriaOscura.plist",
                  "OrvantaScene/CortinaNegra.plist", "OrvantaScene/OrvantaScene_Cita.plist"},
                 {"bolauniverso.png", "cortinanegra.png", "Intro_AuraFantasma.png", "Intro_AuraNegra.png",
                  "Intro_CitaEN.png", "Intro_CitaES.png", "Intro_CitaAutor.png", "Intro_FlechaFantasma.png",
                  "Intro_FlechaNegra.png", "Intro_ManoFantasma.png", "Intro_Saltar.png", "Intro_Skip.png",
                  "Intro_TiritoFantasma.png"}};
    // Fifteen frames, 00 to 14, on top of the single ones above.
    append(intro.frames, range("Intro_MateriaOscura_%02i.png", 0, 14));
    out.push_back(intro);
    return out;
}

TEST_F(AssetNamesTest, EveryScreenFindsItsFramesInTheSheetsItLoads) {
    // Maps each sheet's plist path to the names of its frames. It comes from the registry's
    // definitions, so this test needs no built assets on disk.
    std::map<std::string, std::set<std::string>> framesOfSheet;
    for (const SheetDef& s : registry->sheets()) {
        for (const FrameDef& f : s.frames) {
            // The entry appears with the sheet's first frame; a sheet defined without frames gets
            // none and is reported below as not made.
            framesOfSheet[s.plistPath()].insert(f.name);
        }
    }
    for (const Screen& screen : screens()) {
        for (const std::string& sheet : screen.sheets) {
            // A missing sheet is reported by itself, apart from the frames that then cannot be
            // found.
            EXPECT_TRUE(framesOfSheet.count(sheet))
                << screen.name << " loads " << sheet << ", which is not made";
        }
        for (const std::string& frame : screen.frames) {
            bool found = false;
            for (const std::string& sheet : screen.sheets) {
                // count() comes first because operator[] would add an empty entry for an unknown
                // sheet, and the check above would then accept that sheet for the screens that
                // follow.
                found = found || (framesOfSheet.count(sheet) && framesOfSheet[sheet].count(frame));
            }
            EXPECT_TRUE(found) << screen.name << " shows " << frame << ", which none of its sheets holds";
        }
    }
}

TEST_F(AssetNamesTest, EveryFontSoundAndTrackTheGameUsesIsMade) {
    // Full paths below the asset root, extension included. Each bitmap font appears twice, as its
    // .fnt and as the .png it draws from.
    const std::vector<std::string> names = {
        "HUD/OrvantaNumbers.fnt", "HUD/ScoreRedFont.fnt", "HUD/ScoreWhiteFont.fnt",
        "HUD/ScoreWhiteFontBig.fnt", "Levels/OrvantaHits.fnt", "CoinsScene/CoinsSceneFont.fnt",
        "ShopScene/ShopFont.fnt", "ShopScene/ShopFontMoney.fnt", "TutorialRecompensas/FuenteTutoriales.fnt",
        "WorldSelection/FuenteDificultad.fnt", "WorldSelection/OrvantaLevelFont.fnt",
        "HUD/particleTexture.png",
        // Textures the splash loads in the background and the scenes release by name.
        "Levels/GameScene_Troyas.png", "OrvantaScene/cortinanegra.png", "Levels/Tiritos.png",
        "Levels/Planetas_FinalJuego.png", "TutorialScene/TutorialScene.png", "CoinsScene/CoinsScene.png",
        "Levels/Bolitas.png", "OrvantaScene/OrvantaScene_MateriaOscura.png", "Levels/Tiritos2.png",
        "TransitionScene/OrvantaLogo.png", "Levels/Tiritos1.png", "HUD/HUD_Completed.png",
        "Levels/Bolitas_BolasOut.png", "OrvantaScene/OrvantaScene.png", "HUD/HUD_Pause.png",
        "TutorialRecompensas/Tutorial_Recompensas.png", "TutorialRecompensas/FuenteTutoriales.png",
        "HUD/HUD_Game.png", "MenuScene/Menu.png", "Levels/LevelScene_Obstaculos.png",
        "OrvantaScene/OrvantaScene_Cita.png", "Levels/LevelScene_Nebulosa.png",
        "WorldSelection/FuenteDificultad.png", "TransitionScene/TransitionScene.png",
        "ShopScene/ShopScene.png", "ShopScene/CharacterTirito.png", "HUD/ScoreRedFont.png",
        "HUD/ScoreWhiteFont.png", "Levels/OrvantaHits.png", "ShopScene/ShopFontMoney.png",
        "ShopScene/ShopFont.png", "HUD/OrvantaNumbers.png", "CoinsScene/CoinsSceneFont.png",
        "WorldSelection/Galaxias.png", "WorldSelection/Galaxias1.png", "HUD/ScoreWhiteFontBig.png",
        "WorldSelection/WorldSelection.png", "WorldSelection/OrvantaLevelFont.png",
        "MenuScene/Menu_Opciones.png", "MenuScene/Menu_CreditsNode.png", "SplashScene/Splash.png",
        "SplashScene/SplashKestrova.png", "Fondos/Universo1.png", "Fondos/Universo2.png",
        "Fondos/Universo3.png", "Fondos/Universo4.png", "Music/MusicaCreditos.mp3", "Music/MusicaInGame1.mp3",
        "Music/MusicaInGame2.mp3", "Music/MusicaMenu.mp3", "Music/orvanta1.mp3", "Music/orvanta2.mp3"};
    for (const std::string& n : names) {
        // Looks in the file set alone: a frame of the same name inside a sheet would not do, since
        // these are opened as files.
        EXPECT_TRUE(files->count(n)) << n;
    }
    for (const char* s : {"AbsorcionSideral",
                          "AbsorcionTroya",
                          "AgujeroNegroDesaparece",
                          "AgujeroNegroSuccion",
                          "ApareceTirito",
                          "CargaEnergia",
                          "ChoqueAsteroideChico",
                          "ChoqueAsteroideGrande",
                          "ChoqueBolita",
                          "ChoqueBolitaOscura",
                          "ChoqueBolon",
                          "ChoqueBolonOscuro",
                          "DisparoNormal",
                          "DisparoPerfecto",
                          "ExplosionSideral",
                          "IngresarGalaxia",
                          "IngresarNivel",
                          "LanzandoTirito",
                          "MireQueLindo",
                          "Pause",
                          "PauseReanudar",
                          "Portal",
                          "PuntajeBolitaA",
                          "PuntajeBolitaB",
                          "PuntajeBolitaC",
                          "PuntajeGanado1",
                          "PuntajeGanado2",
                          "PuntajeGanado3",
                          "PuntajeGanado4",
                          "PuntajeGanado5",
                          "PuntajePerdido",
                          "SiguienteNivel",
                          "SumandoPuntaje",
                          "Victoria",
                          "YouLose",
                          "pandero1",
                          "pandero2",
                          "pandero3"}) {
        // Folder and extension are added here, so "Portal" is looked up as "Sounds/Portal.mp3".
        // The failure message shows the bare name.
        EXPECT_TRUE(files->count("Sounds/" + std::string(s) + ".mp3")) << s;
    }
}

} // namespace
} // namespace assetgen
