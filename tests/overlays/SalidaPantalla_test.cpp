// A screen's one way out: the first choice holds, the wait runs on the screen's own actions, and a refused
// next screen uncovers the screen so that it can be left again.
#include "overlays/SalidaPantalla.h"

#include "engine/base/Director.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Destino { menu, juego };

class SalidaPantallaTest : public ::testing::Test {
protected:
    // The leave's wait runs among the screen's actions, which step once it is on stage.
    void SetUp() override { pantalla->onEnter(); }
    void TearDown() override {
        pantalla->stopAllActions();
        pantalla->onExit();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->getActionManager().update(kFrame);
        }
    }

    engine::RefPtr<engine::Node> pantalla = engine::Node::create();
    std::vector<Destino> abiertos;
    bool abre = true;
    int descubierta = 0;
    SalidaPantalla<Destino> salida{pantalla.get(),
                                   [this](Destino d) {
                                       abiertos.push_back(d);
                                       return abre;
                                   },
                                   [this] { ++descubierta; }};
};

TEST_F(SalidaPantallaTest, TheFirstChoiceHoldsAndLeavesWhenItsWaitIsOver) {
    salida.empezar(Destino::juego, 0.5f);
    EXPECT_TRUE(salida.saliendo());
    EXPECT_TRUE(salida.hacia(Destino::juego));

    // Neither a later choice nor an immediate leave takes another way out meanwhile.
    salida.empezar(Destino::menu, 0.0f);
    salida.ahora(Destino::menu);
    EXPECT_TRUE(abiertos.empty());

    frames(29);
    EXPECT_TRUE(abiertos.empty());
    frames(2);
    EXPECT_EQ(abiertos, std::vector<Destino>{Destino::juego});
    EXPECT_TRUE(salida.hacia(Destino::juego));
    EXPECT_EQ(descubierta, 0);

    // Once gone, nothing leaves twice.
    salida.ahora(Destino::menu);
    frames(60);
    EXPECT_EQ(abiertos.size(), 1u);
}

TEST_F(SalidaPantallaTest, ARefusedScreenUncoversTheScreenAndItCanBeLeftAgain) {
    abre = false;
    salida.empezar(Destino::menu, 0.2f);
    frames(13);
    EXPECT_EQ(abiertos, std::vector<Destino>{Destino::menu});
    EXPECT_FALSE(salida.saliendo());
    EXPECT_FALSE(salida.hacia(Destino::menu));
    EXPECT_EQ(descubierta, 1);

    abre = true;
    salida.ahora(Destino::juego);
    EXPECT_EQ(abiertos, (std::vector<Destino>{Destino::menu, Destino::juego}));
    EXPECT_TRUE(salida.hacia(Destino::juego));
    EXPECT_EQ(descubierta, 1);
}

} // namespace
