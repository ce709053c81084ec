// Takes the target out of its parent; with cleanup (the default) its actions and callbacks end too.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);

protected:
    void execute() override;

private:
    RemoveSelf() = default;
    bool m_cleanup = true;
};

} // namespace engine
