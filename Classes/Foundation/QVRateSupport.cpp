/*
 * Reads the page setting afresh on each call, falls back to the built-in address, and has the
 * device open it.
 */
#include "Foundation/QVRateSupport.h"

#include "Foundation/QVDevice.h"
#include "Foundation/QVStorage.h"

namespace Quarvel {

std::string QVRateSupport::getStorePage() {
    const std::string page = QVStorage::readSetting("QV_STORE_PAGE", "STORE_PAGE");
    return page.empty() ? kDefaultStorePage : page;
}

void QVRateSupport::rateApp() { QVDevice::openUrl(getStorePage()); }

} // namespace Quarvel
