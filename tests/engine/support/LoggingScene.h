// A scene that writes its stage callbacks into a shared log, to check the order scenes come and go in.
#pragma once

#include "engine/2d/Scene.h"

#include <string>
#include <vector>

namespace enginetest {

class LoggingScene : public engine::Scene {
public:
    // With `logExitStart` the scene also logs onExitTransitionDidStart, which only transitions call.
    static engine::RefPtr<LoggingScene> create(std::string name, std::vector<std::string>* log,
                                               bool logExitStart = false) {
        engine::RefPtr<LoggingScene> scene(new LoggingScene());
        scene->init();
        scene->m_name = std::move(name);
        scene->m_log = log;
        scene->m_logExitStart = logExitStart;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back(m_name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_log->push_back(m_name + ".didFinish");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        if (m_logExitStart) {
            m_log->push_back(m_name + ".exitStart");
        }
    }
    void onExit() override {
        m_log->push_back(m_name + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        m_log->push_back(m_name + ".cleanup");
        Scene::cleanup();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
    bool m_logExitStart = false;
};

} // namespace enginetest
