// Makes the target invisible at once; used inside sequences.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();

protected:
    void execute() override;

private:
    Hide() = default;
};

} // namespace engine
