#include "Engine/SkillState/RTSAdditionUtil.h"

namespace Quarvel {

void RTSAdditionUtil::updateUnitModel(IRTSUnit* /*unit*/, int /*type*/) {}

} // namespace Quarvel
