// Makes the target visible at once; used inside sequences.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();

protected:
    void execute() override;

private:
    Show() = default;
};

} // namespace engine
