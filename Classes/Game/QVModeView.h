#pragma once

#include "Game/IQVMode.h"

namespace Quarvel {

// Another player's base looked at: a view never saves.
class QVModeView : public IQVMode {
public:
    static QVModeView* shared();
    static void purge();

    int name() const override { return 2; }
    void onBaseLoaded(QVData* answer) override;
    void saveBase(bool) override {}

private:
    QVModeView() = default;
};

} // namespace Quarvel
