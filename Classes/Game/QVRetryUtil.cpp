#include "Game/QVRetryUtil.h"

#include <cmath>
#include <string>

#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVRetryUtil* instance = nullptr;
// Failed answers in a row after which the automatic retries stop.
constexpr int kMaxRetries = 3;
}

QVRetryUtil* QVRetryUtil::shared() {
    if (!instance) instance = new QVRetryUtil();
    return instance;
}

void QVRetryUtil::purge() {
    platform::releaseAndNull(instance);
}

QVRetryUtil::~QVRetryUtil() {
    platform::releaseAndNull(answer_);
}

void QVRetryUtil::clear() {
    advanceCount_ = 0;
    answered_ = false;
    waiting_ = false;
    retries_ = 0;
    accumulator_ = 0;
    retryType_ = RETRY_NONE;
    platform::releaseAndNull(answer_);
}

void QVRetryUtil::setRetryType(REQUEST_RETRY_TYPE type) {
    clear();
    retryType_ = type;
}

void QVRetryUtil::sendRequest() {
    answered_ = false;
    waiting_ = true;
    platform::releaseAndNull(answer_);
    if (retryType_ == RETRY_USER_CREATE) {
        // The tutorial base's last changes go first; its saves are answered locally.
        QVGameWorld::shared()->save(true);
        sendUserCreate();
    }
}

void QVRetryUtil::sendUserCreate() {
    QVLoginUser* user = QVLoginUser::shared();
    std::string device = QVDevice::getDeviceName();
    for (char& c : device) {
        if (c == ' ') c = '_';
    }
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "user");
    request->set("act", "create");
    request->set("puid", user->getPlatformUserId());
    request->set("r", QVDevice::getCountry());
    request->set("o", QVDevice::getOSName());
    request->set("c", QVGlobals::getChannel());
    request->set("a", QVGlobals::getReferrer());
    request->set("m", device);
    request->set("sid", user->getServerId());
    ++sentCount_;
    QVGateway::shared()->send(request, nullptr, this, &QVRetryUtil::onHttpResponse);
    request->release();
}

void QVRetryUtil::onHttpResponse(QVData* answer) {
    platform::log("RetryUtil::onHttpResponse %d", answer ? 1 : 0);
    platform::releaseAndNull(answer_);
    if (answer) {
        answer->retain();
        answer_ = answer;
    } else {
        answer_ = new QVData(QVData::DATA_TYPE_OBJECT);
    }
    answered_ = true;
}

void QVRetryUtil::onSuccess(QVData*) {
    if (retryType_ != RETRY_USER_CREATE) return;
    QVLoginUser::shared()->setInTutorial(false);
    RTSTriggers::notify("OnUserCreated");
    QVGameWorld::shared()->save(true);
}

bool QVRetryUtil::advanceTime(float dt) {
    QVCallLog::note("QVRetryUtil::advanceTime");
    ++advanceCount_;
    if (retryType_ == RETRY_NONE) return false;
    if (retries_ > 0 && !waiting_) {
        accumulator_ += dt;
        if (accumulator_ > std::pow(2.0f, static_cast<float>(retries_))) {
            accumulator_ = 0;
            sendRequest();
        }
    }
    if (!answered_) return false;
    answered_ = false;
    QVData* answer = answer_;
    if (answer->getInteger("code") > 0) {
        // Retried after 2, 4 and 8 s; the popups of the refusals belong to the user check.
        waiting_ = false;
        if (++retries_ > kMaxRetries) {
            retries_ = 0;
            platform::log("m_nRetry > MAX_RETRY_COUNT");
        }
        return false;
    }
    answer->retain();
    onSuccess(answer);
    answer->release();
    if (retryType_ == RETRY_USER_CREATE) {
        clear();
        return true;
    }
    return false;
}

} // namespace Quarvel
