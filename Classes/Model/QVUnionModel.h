#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// The player's alliance (union) and its requests.
class QVUnionModel : public platform::Ref {
public:
    static QVUnionModel* shared();
    static void purge();

    // Mode 1: an answer carrying "u_i" (the player's union id).
    void dealDataUnion(QVData* record, int mode);
    int getUnionId() const { return unionId_; }
    void setUnionId(int id) { unionId_ = id; }

private:
    QVUnionModel() = default;

    int unionId_ = 0;
};

} // namespace Quarvel
