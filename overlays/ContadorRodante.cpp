/*
 * Animates a change of number by handing the old text to a second label, which slides off while
 * the first brings in the new one. Both rodar and mostrar stop running rolls by tag before they
 * touch text, height or opacity, and refit the width to the new digits.
 */
#include "overlays/ContadorRodante.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Spawn.h"

#include <string>
#include <utility>

using namespace engine;

// The scale is read through this-> because the parameter of the same name has already been moved
// from.
ContadorRodante::ContadorRodante(RefPtr<LabelBMFont> label, RefPtr<LabelBMFont> anterior, float reposoY)
    : label(std::move(label)), anterior(std::move(anterior)), reposoY(reposoY),
      escala(this->label->getScaleX()) {}

void ContadorRodante::setAnchoMaximo(float ancho) {
    anchoMaximo = ancho;
    ajustar(label.get());
    ajustar(anterior.get());
}

// Works from the original scale each time, so shrinking does not accumulate: at scale 1, a text
// 200 wide with a limit of 150 gets 0.75.
void ContadorRodante::ajustar(LabelBMFont* etiqueta) const {
    const float ancho = etiqueta->getContentSize().width * escala;
    etiqueta->setScale(anchoMaximo > 0.0f && ancho > anchoMaximo ? escala * anchoMaximo / ancho : escala);
}

void ContadorRodante::rodarArriba(int valor) {
    rodar(valor, 1.0f);
}

void ContadorRodante::rodarAbajo(int valor) {
    rodar(valor, -1.0f);
}

void ContadorRodante::mostrar(int valor) {
    label->stopActionByTag(tagRodar);
    anterior->stopActionByTag(tagRodar);
    label->setString(std::to_string(valor));
    ajustar(label.get());
    label->setPositionY(reposoY);
    label->setOpacity(255);
    anterior->setPositionY(reposoY);
    anterior->setOpacity(0);
}

void ContadorRodante::rodar(int valor, float sentido) {
    label->stopActionByTag(tagRodar);
    anterior->stopActionByTag(tagRodar);
    // Every roll starts from the resting height, not from wherever an interrupted roll left the labels:
    // two changes in quick succession would otherwise leave the number off its line for good.
    float h = alturaRodar * label->getContentSize().height;
    // Copied before label takes the new value. With a height of 50, a gain moves this text from
    // rest to 20 above while the new one climbs from 20 below.
    anterior->setString(label->getString());
    label->setString(std::to_string(valor));
    ajustar(anterior.get());
    ajustar(label.get());
    anterior->setPositionY(reposoY);
    label->setPositionY(reposoY - sentido * h);

    anterior->setOpacity(255);
    RefPtr<Action> salida = Spawn::create(
        {MoveBy::create(duracionRodar, Vec2(0.0f, sentido * h)), FadeTo::create(duracionRodar, 0)});
    salida->setTag(tagRodar);
    anterior->runAction(salida);

    label->setOpacity(0);
    RefPtr<Action> entrada = Spawn::create(
        {MoveBy::create(duracionRodar, Vec2(0.0f, sentido * h)), FadeTo::create(duracionRodar, 255)});
    entrada->setTag(tagRodar);
    label->runAction(entrada);
}
