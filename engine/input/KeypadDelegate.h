// What a handler of the device's back key answers.
#pragma once

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() = 0;
};

} // namespace engine
