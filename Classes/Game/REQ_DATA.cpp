/*
 * Builds and frees one queued request: construction caches its module and action and retains the
 * target, and destruction releases both held objects, which is why copying is disabled.
 */
#include "Game/REQ_DATA.h"

#include "Foundation/QVData.h"

namespace Quarvel {

REQ_DATA::REQ_DATA(const std::string& url_, QVData* data_, platform::Ref* target_, Callback callback_)
    : url(url_), data(data_), target(target_), callback(std::move(callback_)) {
    if (data && data->hasProperty("mod")) mod = data->getString("mod");
    if (data && data->hasProperty("act")) act = data->getString("act");
    if (target) target->retain();
}

REQ_DATA::~REQ_DATA() {
    platform::releaseAndNull(data);
    platform::releaseAndNull(target);
}

} // namespace Quarvel
