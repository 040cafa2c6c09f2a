#pragma once

#include "Game/IQVMode.h"

namespace Quarvel {

// A recorded battle played back: nothing is saved.
class QVModeReplay : public IQVMode {
public:
    static QVModeReplay* shared();
    static void purge();

    int name() const override { return 4; }
    // The recording is fetched by the replay manager; no base is loaded here.
    void loadBase(int userId, int baseId) override;
    void saveBase(bool) override {}

private:
    QVModeReplay() = default;
};

} // namespace Quarvel
