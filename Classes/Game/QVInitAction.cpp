/*
 * Implements the start-up steps that QVInitManager runs one after another: excute() begins a step,
 * advanceTime() polls it, and finish() posts STEP_OVER, on which the manager drops it. In the
 * update and login steps, waiting_ keeps the polling from starting a second request while one is
 * open.
 */
#include "Game/QVInitAction.h"

#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVRetryUtil.h"
#include "Game/QVPlatform.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/NotificationCenter.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
// The update check is asked again after this many seconds without an answer.
constexpr double kUpdatePollSeconds = 1.0;
// The channel login is looked at again after this many seconds.
constexpr double kLoginPollSeconds = 2.0;

// The step comes back autoreleased, so whoever keeps it must retain it, as
// QVInitManager::addInitAction() does.
template <class T>
T* createStep() {
    T* step = new T();
    if (!step->init()) {
        delete step;
        return nullptr;
    }
    step->autorelease();
    return step;
}
}

void QVInitAction::advanceTime(float) {
}

void QVInitAction::finish() {
    if (finished_) return;
    // Set before posting, because the observer releases the step; no member is touched after the
    // post.
    finished_ = true;
    platform::NotificationCenter::shared().postNotification(STEP_OVER, this);
}

// --- locale ----------------------------------------------------------------------------

QVLocaleInit* QVLocaleInit::create() { return createStep<QVLocaleInit>(); }

void QVLocaleInit::excute() {
    QVPlatform::shared()->init();
    finish();
}

// --- user check ------------------------------------------------------------------------

QVUserCheck* QVUserCheck::create() { return createStep<QVUserCheck>(); }

void QVUserCheck::excute() {
    if (IQVGameLayer* layer = IQVGameLayer::shared()) layer->loadImagesAsync();
    QVRetryUtil* retry = QVRetryUtil::shared();
    retry->setRetryType(RETRY_USER_CHECK);
    retry->sendRequest();
}

void QVUserCheck::advanceTime(float dt) {
    if (QVRetryUtil::shared()->advanceTime(dt)) finish();
}

// --- update check ----------------------------------------------------------------------

double QVUpdateInit::s_accumulator = 0;

QVUpdateInit* QVUpdateInit::create() { return createStep<QVUpdateInit>(); }

bool QVUpdateInit::init() {
    waiting_ = false;
    return true;
}

void QVUpdateInit::excute() {
    // Set before the call, since an answer arriving during it clears the flag again.
    waiting_ = true;
    // The step outlives the platform's answer only while the queue holds it.
    retain();
    QVPlatform::shared()->checkAppUpdate([this](QVData* answer) {
        checkAppUpdate(answer);
    });
    release();
}

// A null answer or a non-zero "r" leaves waiting_ false, so advanceTime() asks again.
void QVUpdateInit::checkAppUpdate(QVData* answer) {
    waiting_ = false;
    if (!answer) return;
    // Any other answer means the platform takes the player to the update.
    if (answer->getInteger("r") != 0) return;
    // Keeps advanceTime() from asking again once the check has succeeded.
    waiting_ = true;
    finish();
}

void QVUpdateInit::advanceTime(float dt) {
    s_accumulator += dt;
    // With frames of 0.4 s the sum reaches 1.2 on the third frame, which fires; the excess is
    // dropped.
    if (s_accumulator > kUpdatePollSeconds) {
        s_accumulator = 0;
        if (!waiting_) excute();
    }
}

// --- channel login ---------------------------------------------------------------------

QVChannelLoginInit* QVChannelLoginInit::create() { return createStep<QVChannelLoginInit>(); }

QVChannelLoginInit::~QVChannelLoginInit() {
    // The popup does not hold its caller: a step dropped with the queue takes it away.
    if (QVFatalErrorManager::shared()->getTarget() == this) QVFatalErrorManager::shared()->hide();
}

bool QVChannelLoginInit::init() {
    waiting_ = false;
    return true;
}

void QVChannelLoginInit::excute() {
    if (QVDevice::isConnectedToNetwork()) {
        waiting_ = true;
        platform::log("will call login");
        retain();
        QVPlatform::shared()->login([this](QVData* answer) { loginResult(answer); });
        release();
        return;
    }
    // While the popup is open, the poll keeps coming back here; the flag prevents a second popup.
    if (networkErrorShown_) {
        platform::log("fatal error dialog is opened");
        return;
    }
    waiting_ = false;
    networkErrorShown_ = true;
    platform::log("isConnectedToNetwork return false, show fatal error dialog.");
    IQVUIFacade::shared()->showNetworkError(this, static_cast<IQVUIFacade::Handler>(&QVChannelLoginInit::errorCallback));
}

// The answer itself is ignored and the platform's login state decides. After a failed login, the
// cleared flag lets the next poll try again.
void QVChannelLoginInit::loginResult(QVData*) {
    waiting_ = false;
    if (QVPlatform::shared()->isLogined()) finish();
}

void QVChannelLoginInit::advanceTime(float dt) {
    accumulator_ += dt;
    if (accumulator_ > kLoginPollSeconds) {
        // Checked even while waiting, so a login whose callback has not come still ends the step.
        if (QVPlatform::shared()->isLogined()) {
            finish();
        } else if (!waiting_) {
            excute();
        }
        // finish() makes the manager drop its reference, so this write relies on the one
        // QVInitManager::advanceTime() holds during the call.
        accumulator_ = 0;
    }
}

void QVChannelLoginInit::errorCallback() {
    IQVUIFacade::shared()->hideFatalError();
    // Starts the two seconds afresh, and clearing the flag lets the popup appear again if the
    // network is still down.
    accumulator_ = 0;
    networkErrorShown_ = false;
}

} // namespace Quarvel
