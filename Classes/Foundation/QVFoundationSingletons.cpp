#include "Foundation/QVFoundationSingletons.h"

#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVDeviceHelper.h"
#include "Foundation/QVGlobalDefine.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVMapManager.h"
#include "Foundation/QVShakeManager.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVTextureController.h"
#include "Foundation/QVWordFilter.h"
#include "Foundation/RTSConfiguration.h"
#include "Foundation/RTSImagePackerManager.h"

namespace Quarvel {

namespace {

// Every singleton of the foundation.
// The registry first, then the holders of the game layer and the rest.
void (*const kSingletons[])() = {
    &QVGlobals::purge,
    &IQVGameLayer::purge,
    &QVTextureController::purge,
    &QVConfigs::purge,
    &QVDelayCall::purge,
    &QVDevice::purge,
    &QVDeviceHelper::purge,
    &QVGlobalDefine::purge,
    &QVLanguage::purge,
    &QVLocalFile::purge,
    &QVMapManager::purge,
    &QVShakeManager::purge,
    &QVStorage::purge,
    &QVWordFilter::purge,
    &RTSConfiguration::purge,
    &RTSImagePackerManager::purge,
};

// Process-wide values outside the singletons. A new one is one more line here.
void (*const kProcessValues[])() = {
    // The last touch and the clock it is counted on.
    [] { IQVUIFacade::resetTouchClock(); },
};

} // namespace

void purgeFoundationSingletons() {
    for (void (*purge)() : kSingletons) purge();
}

void resetFoundationProcessValues() {
    for (void (*reset)() : kProcessValues) reset();
}

} // namespace Quarvel
