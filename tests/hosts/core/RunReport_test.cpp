/*
 * These tests check two things a run report is built from: the class name given for a screen, and
 * the values gathered from the node tree. Small layers and scenes that implement ReportSource are
 * nested in one another, and collect() passes one shared map through them, parents before
 * children. A later source can therefore overwrite or build on what an earlier one wrote.
 */
#include "hosts/core/RunReport.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "host/ReportSource.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;
using engine::ValueMap;

class ScoringLayer : public engine::Layer, public host::ReportSource {
public:
    static engine::RefPtr<ScoringLayer> create(int score) {
        engine::RefPtr<ScoringLayer> layer(new ScoringLayer());
        layer->m_score = score;
        return layer->init() ? layer : nullptr;
    }
    void describeForReport(ValueMap& report) const override {
        report["score"] = Value(m_score);
        // Reads the count left by earlier sources and adds one. The first source finds no entry,
        // which reads as 0.
        report["writers"] = Value(report["writers"].asInt() + 1);
    }

private:
    int m_score = 0;
};

class OverlayScene : public engine::Scene, public host::ReportSource {
public:
    static engine::RefPtr<OverlayScene> create() {
        engine::RefPtr<OverlayScene> scene(new OverlayScene());
        return scene->init() ? scene : nullptr;
    }
    void describeForReport(ValueMap& report) const override { report["overlay"] = Value(2); }
};

TEST(RunReport, AScreenIsKnownByTheClassOfTheLayerItHolds) {
    auto plain = engine::Scene::create();
    EXPECT_EQ(RunReport::screenClassName(plain.get()), "engine::Scene");
    plain->addChild(ScoringLayer::create(1));
    // The expected text includes the anonymous namespace, so moving the class to another namespace
    // changes it.
    EXPECT_EQ(RunReport::screenClassName(plain.get()), "(anonymous namespace)::ScoringLayer");
    auto own = OverlayScene::create();
    own->addChild(ScoringLayer::create(1));
    // A scene with a class of its own keeps its own name, even though it holds a layer.
    EXPECT_EQ(RunReport::screenClassName(own.get()), "(anonymous namespace)::OverlayScene");
    EXPECT_EQ(RunReport::screenClassName(nullptr), "");
}

TEST(RunReport, EverySourceInTheTreeAddsItsPartParentsFirst) {
    auto scene = OverlayScene::create();
    auto outer = ScoringLayer::create(10);
    auto plain = engine::Layer::create();
    plain->addChild(ScoringLayer::create(250));
    outer->addChild(plain);
    scene->addChild(outer);
    // The outer layer writes score 10 and writers 1. The plain layer adds nothing but is still
    // walked through, and the layer inside it then writes score 250 and writers 2.
    ValueMap report = host::ReportSource::collect(scene.get());
    EXPECT_EQ(report["overlay"].asInt(), 2);
    // The deeper source was asked last.
    EXPECT_EQ(report["score"].asInt(), 250);
    EXPECT_EQ(report["writers"].asInt(), 2);
    EXPECT_TRUE(host::ReportSource::collect(nullptr).empty());
}

} // namespace
