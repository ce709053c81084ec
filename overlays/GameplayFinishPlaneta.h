// A planet of the level-complete tally: a picture that swings through the sun along a line, growing as it
// comes near and passing behind the sun for half its swing.
#pragma once

#include "engine/2d/Node.h"

#include <string>

namespace engine {
class Sprite;
}

class GameplayFinishPlaneta : public engine::Node {
public:
    static engine::RefPtr<GameplayFinishPlaneta> create();
    // The planet with a picture of the loaded sheets; null when the frame is missing.
    static engine::RefPtr<GameplayFinishPlaneta> createWithSpriteFrameName(const std::string& name);

    virtual engine::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(engine::Sprite* value);
    // Radians a second.
    virtual float getSpeed() const { return speed; }
    virtual void setSpeed(float value) { speed = value; }
    // Points from the sun's centre at the far ends of the swing.
    virtual float getAmplitudeX() const { return amplitudeX; }
    virtual void setAmplitudeX(float value) { amplitudeX = value; }
    virtual float getAmplitudeY() const { return amplitudeY; }
    virtual void setAmplitudeY(float value) { amplitudeY = value; }
    // Phase at the start of the tally, radians.
    virtual float getAngleX() const { return angleX; }
    virtual void setAngleX(float value) { angleX = value; }
    virtual float getAngleY() const { return angleY; }
    virtual void setAngleY(float value) { angleY = value; }

protected:
    GameplayFinishPlaneta() = default;
    bool init() override;

private:
    engine::RefPtr<engine::Sprite> sprite;
    float speed = 0.0f;
    float amplitudeX = 0.0f;
    float amplitudeY = 0.0f;
    float angleX = 0.0f;
    float angleY = 0.0f;
};
