#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The state of the base on screen and of the player around it: resource stocks, the
// shield, and the offset between the server's clock and the device's.
class QVGameWorld : public platform::Ref {
public:
    static QVGameWorld* shared();
    static void purge();

    int getResource(int type) const;        // the stock r1..r5 of type 0..4; 0 otherwise
    void setResurce(int type, int value);   // (spelled so) sets a stock of type 0..4

    unsigned int getProtected() const { return protected_; }   // the shield end time
    void setProtected(unsigned int value) { protected_ = value; }

    // Server time is the device's epoch seconds plus this offset.
    int getServerTimeOffset() const { return serverTimeOffset_; }
    void setServerTimeOffset(int seconds) { serverTimeOffset_ = seconds; }

    // Restarts the world through the loading scene.
    void reload();
    int getReloadCount() const { return reloadCount_; }

private:
    QVGameWorld() = default;

    unsigned int protected_ = 0;
    int serverTimeOffset_ = 0;
    int resources_[5] = {0, 0, 0, 0, 0};
    int reloadCount_ = 0;
};

} // namespace Quarvel
