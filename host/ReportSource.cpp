/*
 * Walks a scene's node tree depth first and lets the nodes that are report sources write into one
 * shared map, which is why a deeper or later node can replace an earlier one's key.
 */
#include "host/ReportSource.h"

#include "engine/2d/Node.h"

namespace host {

namespace {

void collectInto(const engine::Node* node, engine::ValueMap& report) {
    // The cast gives null for a node that is not a source; its children are still visited.
    if (auto* source = dynamic_cast<const ReportSource*>(node)) {
        source->describeForReport(report);
    }
    for (const auto& child : node->getChildren()) {
        collectInto(child.get(), report);
    }
}

} // namespace

engine::ValueMap ReportSource::collect(const engine::Node* root) {
    // A null root gives an empty report.
    engine::ValueMap report;
    if (root) {
        collectInto(root, report);
    }
    return report;
}

} // namespace host
