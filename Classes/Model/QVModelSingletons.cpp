#include "Model/QVModelSingletons.h"

#include "Model/QVAcademy.h"
#include "Model/QVAccountModel.h"
#include "Model/QVChatModel.h"
#include "Model/QVFriendManager.h"
#include "Model/QVGoogleChannel.h"
#include "Model/QVHeroModel.h"
#include "Model/QVMapResStore.h"
#include "Model/QVStore.h"
#include "Model/QVTalkingDataModel.h"
#include "Model/QVUnionModel.h"

namespace Quarvel {

namespace {

// Every singleton of the base, economy and social model.
void (*const kSingletons[])() = {
    &QVAcademy::purge,
    &QVChatModel::purge,
    &QVFriendManager::purge,
    &QVGoogleChannel::purge,
    &QVStore::purge,
    &QVTalkingDataModel::purge,
    &QVUnionModel::purge,
    &QVHeroModel::purge,
    &QVAccountModel::purge,
};

// Process-wide values outside the singletons. A new one is one more line here.
void (*const kProcessValues[])() = {
    [] { QVMapResStore::setSharedCounter(0); },
};

} // namespace

void purgeModelSingletons() {
    for (void (*purge)() : kSingletons) purge();
}

void resetModelProcessValues() {
    for (void (*reset)() : kProcessValues) reset();
}

} // namespace Quarvel
