#include "Engine/Projectile/IRTSProjectile.h"

#include "Engine/Projectile/IRTSProjectileModel.h"

namespace Quarvel {

void IRTSProjectile::setModel(IRTSUnitModel* model) {
    IRTSUnit::setModel(model);
    projectileModel_ = dynamic_cast<IRTSProjectileModel*>(model);
}

} // namespace Quarvel
