/*
 * Keeps a pointer to the one live application: the constructor sets it, the destructor clears it,
 * and run() hands on the result of applicationDidFinishLaunching().
 */
#include "engine/platform/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* s_instance = nullptr;
}

Application* Application::getInstance() {
    return s_instance;
}

Application::Application() {
    assert(s_instance == nullptr && "only one application may live at a time");
    s_instance = this;
}

Application::~Application() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

bool Application::run() {
    return applicationDidFinishLaunching();
}

} // namespace engine
