/*
 * Takes the player through the server handshake, either a user check or a user create, as chosen
 * by setRetryType. sendRequest starts it and advanceTime, called with the elapsed time, drives it
 * to the end. onHttpResponse just stores the answer and raises a flag; advanceTime picks it up,
 * passes it to onSuccess or onError and times the resends after plain failures. A successful check
 * then waits for the game layer's images and renders the world from the stored answer, while a
 * successful create finishes at once. Either way clear returns the type to RETRY_NONE and
 * advanceTime answers true in that one call.
 */
#include "Game/QVRetryUtil.h"

#include <string>
#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVStorage.h"
#include "Game/IQVScenes.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreloadedData.h"
#include "Game/QVReplayManager.h"
#include "Game/QVPlatform.h"
#include "Game/QVRechargeProc.h"
#include "Platform/Core/Log.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVRetryUtil* instance = nullptr;

// The server's refusals of the handshake.
constexpr int kCodeBlocked = 22;
constexpr int kCodeMaintenance = 40;
constexpr int kCodeUnderAttack = 18;
// Without "tz" the server keeps Beijing time.
constexpr int kDefaultTimeZone = 8;

// What a refused answer may show in the log: its code and the refusal's own fields. The
// session, the player's ids, the account and the configuration stay out of it.
const char* const kLoggedRefusalFields[] = {"code", "msg", "url", "force_update", "left_time", "uname_attack",
                                            "block_due"};

// Copies the listed fields one by one into a new object, so a field added to the server's answer
// stays out of the log until it is named in kLoggedRefusalFields.
std::string refusalText(QVData* answer) {
    QVData* shown = new QVData(QVData::DATA_TYPE_OBJECT);
    for (const char* key : kLoggedRefusalFields) {
        QVData* value = answer->getItem(key);
        if (!value) continue;
        // The text of an answer that is no JSON is its whole body: only its head is logged.
        if (std::string(key) == "msg") {
            std::string text;
            value->getString(text);
            shown->set(key, QVGateway::loggableText(text));
        } else {
            shown->set(key, value);
        }
    }
    const std::string text = shown->toString();
    shown->release();
    return text;
}

// "wifi." and the access point's name on Wi-Fi, else "carrier." and the SIM operator.
std::string networkName() {
    if (QVDevice::isWifiEnabled()) return "wifi." + QVDevice::getWifiApnName();
    return "carrier." + QVDevice::getPhoneCard();
}

// Works on its own copy of the text: "My Phone 2" comes back as "My_Phone_2" and the caller's
// string is unchanged.
std::string withUnderscores(std::string text) {
    for (char& c : text) {
        if (c == ' ') c = '_';
    }
    return text;
}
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
    // answered_ marks an answer not yet handled, waiting_ holds back the timed resend, and
    // succeeded_ marks a check that still has to be rendered. Resetting type_ below is what makes
    // advanceTime idle.
    answered_ = false;
    waiting_ = false;
    succeeded_ = false;
    retries_ = 0;
    platform::releaseAndNull(answer_);
    type_ = RETRY_NONE;
    accumulator_ = 0;
}

void QVRetryUtil::setRetryType(REQUEST_RETRY_TYPE type) {
    clear();
    // Must follow clear, which sets the type to RETRY_NONE. Nothing goes out yet: with retries_ at
    // 0 advanceTime does not send by itself, so sendRequest has to be called.
    type_ = type;
}

void QVRetryUtil::sendRequest() {
    answered_ = false;
    // Set before anything can return, so that advanceTime does not start a timed resend while a
    // request is open or a dialog is up.
    waiting_ = true;
    platform::releaseAndNull(answer_);
    IQVScenes* scenes = IQVScenes::shared();
    const bool sceneShown = scenes->isLoadingSceneShown() || scenes->isGameSceneShown();
    // Before either scene is shown the connection is not tested and the request goes out directly.
    // When offline, waiting_ stays true, and the handshake goes on once netErrorCallback clears
    // it.
    if (sceneShown && !QVDevice::isConnectedToNetwork()) {
        platform::log("isConnectedToNetwork return false...");
        IQVUIFacade::shared()->showNetworkError(this, static_cast<IQVUIFacade::Handler>(&QVRetryUtil::netErrorCallback));
        return;
    }
    if (type_ == RETRY_USER_CHECK) {
        sendUserCheck();
    } else if (type_ == RETRY_USER_CREATE) {
        // The tutorial's last changes are saved (answered locally) before the account exists.
        QVGameWorld::shared()->save(true);
        sendUserCreate();
    }
}

void QVRetryUtil::sendUserCheck() {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "user");
    request->set("act", "check");
    // The check identifies the player by the device, while the create below uses the platform user
    // id that the check's answer supplied.
    request->set("puid", QVGlobals::getDeviceIdentify());
    request->set("r", QVDevice::getCountry());
    request->set("o", QVDevice::getOSName());
    request->set("c", QVGlobals::getChannel());
    request->set("a", QVGlobals::getReferrer());
    request->set("m", QVDevice::getDeviceName());
    request->set("l", QVDevice::getLanguage());
    request->set("network", networkName());
    request->set("iap", QVPlatform::shared()->isBillingSupport() ? "yes" : "no");
    QVGateway::shared()->send(request, nullptr, this, &QVRetryUtil::onHttpResponse);
    request->release();
}

void QVRetryUtil::sendUserCreate() {
    QVLoginUser* user = QVLoginUser::shared();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "user");
    request->set("act", "create");
    // This id and the server id are read from QVLoginUser, where onUserCheck stores them, so the
    // check has to come before the create.
    request->set("puid", user->getPlatformUserId());
    request->set("r", QVDevice::getCountry());
    request->set("o", QVDevice::getOSName());
    request->set("c", QVGlobals::getChannel());
    request->set("a", QVGlobals::getReferrer());
    request->set("m", withUnderscores(QVDevice::getDeviceName()));
    request->set("sid", user->getServerId());
    QVGateway::shared()->send(request, nullptr, this, &QVRetryUtil::onHttpResponse);
    request->release();
}

void QVRetryUtil::onHttpResponse(QVData* answer) {
    platform::log("RetryUtil::onHttpResponse %d", answer ? 1 : 0);
    platform::releaseAndNull(answer_);
    if (answer) {
        // The answer is handled later, in advanceTime, so it needs a reference of its own to
        // outlast this callback.
        answer->retain();
        answer_ = answer;
    } else {
        answer_ = new QVData(QVData::DATA_TYPE_OBJECT);
    }
    // Raised after answer_ holds an object, an empty one for a null answer, so advanceTime can use
    // it without a null test.
    answered_ = true;
}

// Answers true once, in the call that completes the handshake, and false while idle, waiting or
// retrying.
bool QVRetryUtil::advanceTime(float dt) {
    QVCallLog::note("QVRetryUtil::advanceTime");
    ++advanceCount_;
    if (type_ == RETRY_NONE) return false;

    if (!succeeded_) {
        if (retries_ > 0 && !waiting_) {
            accumulator_ += dt;
            // The wait doubles with every failure: it must exceed 2 after the first, 4 after the
            // second and 8 after the third, in the units of dt. sendRequest leaves retries_ alone,
            // so another failure moves on to the longer wait.
            if (accumulator_ > static_cast<float>(1 << retries_)) {
                accumulator_ = 0;
                sendRequest();
            }
        }
        if (answered_) {
            answered_ = false;
            // The answer is handled here; the callbacks below may clear or resend.
            QVData* answer = answer_;
            answer->retain();
            bool done = false;
            // A code above 0 is what counts as a refusal.
            if (answer->getInteger("code") > 0) {
                onError(answer);
            } else {
                onSuccess(answer);
                if (type_ == RETRY_USER_CHECK) {
                    // answer_ is kept, since the render step below reads it, possibly many calls
                    // later.
                    succeeded_ = true;
                } else if (type_ == RETRY_USER_CREATE) {
                    clear();
                    // Carries the result past the release below, because clear has already reset
                    // the fields it could be read from.
                    done = true;
                }
            }
            answer->release();
            if (done) return true;
        }
    }

    if (succeeded_) {
        IQVGameLayer* layer = IQVGameLayer::shared();
        // The check stays succeeded and this test repeats on each call until the images are there.
        // Without a game layer there is nothing to wait for and rendering goes ahead.
        if (layer && !layer->hasImagesLoaded()) return false;
        // Has to precede clear, which releases the answer that render passes to the world.
        render();
        clear();
        return true;
    }
    return false;
}

void QVRetryUtil::render() {
    QVGameWorld* world = QVGameWorld::shared();
    // The tutorial's base is rendered by its mode instead.
    if (!QVLoginUser::shared()->isInTutorial()) world->render(answer_);
    RTSTriggersConfiguration::shared()->startup();
    RTSTriggers::notify(RTSTriggers::kStartup);
    // onUserCheck tests this mark: once the world is rendered, a later check no longer installs
    // the configuration.
    world->setRendered(true);
    world->setLoaded(true);
}

// Sorts a refusal into a dialog or a silent resend. An answer with "url" leads to the version
// dialog whatever its code is. In the dialog branches waiting_ stays true, so no timed resend runs
// behind them; maintenance and under-attack continue through errorCallback, and a blocked account
// is passed to QVErrorHandler.
void QVRetryUtil::onError(QVData* answer) {
    QVDevice::log(refusalText(answer).c_str());
    const int code = answer->getInteger("code");
    auto retry = static_cast<IQVUIFacade::Handler>(&QVRetryUtil::errorCallback);
    if (answer->hasProperty("url")) {
        IQVUIFacade::shared()->showVersionUpdate(answer->getString("url"), true, "");
    } else if (code == kCodeBlocked) {
        IQVUIFacade::shared()->showBlocked(answer, QVErrorHandler::shared(),
                                static_cast<IQVUIFacade::Handler>(&QVErrorHandler::accountBlockedCallback));
    } else if (code == kCodeMaintenance) {
        IQVUIFacade::shared()->showShutdown(answer->getInteger("left_time"), this, retry);
    } else if (code == kCodeUnderAttack) {
        IQVUIFacade::shared()->showUnderAttack(answer->getInteger("left_time"), answer->getString("uname_attack"), this, retry);
    } else {
        // Any other code starts the timed resend: waiting_ false and retries_ above 0 are the two
        // conditions advanceTime tests. The first failure makes retries_ 1 and returns without
        // telling the player.
        waiting_ = false;
        ++retries_;
        if (retries_ <= MAX_RETRY_COUNT) return;
        // A count of 0 stops the timed resend, so the next request waits for the player to answer
        // the dialog and then starts with a fresh count.
        retries_ = 0;
        platform::log("m_nRetry > MAX_RETRY_COUNT");
        IQVUIFacade::shared()->showNetworkError(this, retry);
    }
}

void QVRetryUtil::onSuccess(QVData* answer) {
    if (type_ == RETRY_USER_CHECK) {
        onUserCheck(answer);
    } else if (type_ == RETRY_USER_CREATE) {
        onUserCreate(answer);
    }
}

// Fills the login user from the answer, then installs the configuration under the version the
// server named. The version is set first because the saved text is stored and loaded by it.
void QVRetryUtil::onUserCheck(QVData* answer) {
    QVLoginUser* user = QVLoginUser::shared();
    const int uid = answer->getInteger("uid");
    platform::log("uid:%d", uid);
    user->setUserId(uid);
    const int sid = answer->getInteger("sid");
    // A missing or zero id leaves the server chosen before in place.
    if (sid > 0) {
        platform::log("sid:%d", sid);
        user->setServerId(sid);
    }
    if (answer->getBoolean("born")) {
        platform::log("is born");
        user->setBorn(true);
    }
    if (answer->getBoolean("intutorial")) {
        platform::log("is intutorial");
        user->setInTutorial(true);
    } else {
        user->setInTutorial(false);
        // Players still in the tutorial are not registered here; onUserCreate does it for them
        // once their account exists.
        QVDevice::registerRemoteNotifiy();
    }
    user->setBaseId(answer->getInteger("bid"));
    user->setSession(answer->getString("s"));

    // Testing for the property, not for a nonzero value, lets the server send 0 as a real time
    // zone instead of having it replaced by 8.
    QVGlobals::shared()->timeZone = answer->hasProperty("tz") ? answer->getInteger("tz") : kDefaultTimeZone;

    const std::string version = answer->getString("cv");
    platform::log("cv:%s", version.c_str());
    QVConfigs::shared()->setConfigVersion(version);

    // The platform's user id identifies the player; it is not logged.
    platform::log("pid:%s", answer->hasProperty("uuid") ? "<set>" : "");
    user->setPlatformUserId(answer->getString("uuid"));
    user->setChannelUserInfo("");

    if (answer->hasProperty("img")) {
        const std::string image = answer->getString("img");
        if (image != "default") {
            QVGlobals::shared()->setNewSplashImage(image);
        } else {
            QVStorage::shared()->deleteValue("MOX_SPLASH");
        }
    }
    // The two coordinates are stored as a pair; if one is missing, the stored ones stay as they
    // are.
    if (answer->hasProperty("lx") && answer->hasProperty("ly")) {
        QVStorage::shared()->setValue("LOGOX", std::to_string(answer->getInteger("lx")));
        QVStorage::shared()->setValue("LOGOY", std::to_string(answer->getInteger("ly")));
    }

    if (!QVGameWorld::shared()->isRendered()) {
        RTSConfiguration::shared()->load();
        const std::string configs = answer->getString("configs");
        // A text longer than the minimum is saved first and then read back by the load below. A
        // shorter or empty one is not saved, so the load turns to what is already stored for this
        // version.
        if (configs.size() > MIN_SAVED_CONFIG) QVLocalFile::shared()->saveConfig(version, configs);
        std::string text;
        QVLocalFile::shared()->loadConfig(version, text);
        QVConfigs::shared()->setup(text);
        // Must follow setup, because the replay tables are built from the installed configuration.
        QVReplayManager::shared()->initialize();
    }
    QVRechargeProc::shared()->setup(answer);
}

// Turns the tutorial player into a real one: the world takes over the ids, the answer's server
// data and heroes are applied, and the result is announced and saved.
void QVRetryUtil::onUserCreate(QVData* answer) {
    QVLoginUser* user = QVLoginUser::shared();
    QVGameWorld* world = QVGameWorld::shared();
    user->setInTutorial(false);
    world->setUserId(user->getUserId());
    world->setBaseId(user->getBaseId());

    if (QVData* server = answer->getItem("server")) {
        user->setServer(server);
        const int id = server->getInteger("id");
        if (id > 0) user->setServerId(id);
    }
    if (QVData* preloaded = answer->getItem("preloaded")) QVPreloadedData::shared()->setup(preloaded);
    QVData* heroes = answer->getItem("heroes");
    // An answer without a hero array creates no units and the rest of the method still runs.
    if (heroes && heroes->isArray()) {
        IRTSPlayer* player = RTSGame::shared()->getCurrentPlayer();
        for (int i = 0; i < heroes->count(); ++i) {
            RTSUnitFactory::shared()->create(player, heroes->getItem(i), true, 0, 0);
        }
    }
    const std::string configs = answer->getString("configs");
    if (configs.size() > MIN_SAVED_CONFIG) {
        // The create takes its version from QVConfigs, where the check put it. The new text is
        // applied directly, not read back from the file.
        const std::string version = QVConfigs::shared()->getConfigVersion();
        QVLocalFile::shared()->saveConfig(version, configs);
        QVConfigs::shared()->reload(configs);
    }
    const std::string userId = std::to_string(user->getUserId());
    // Read after the "server" block above, which may have changed the server id.
    const std::string serverId = std::to_string(user->getServerId());
    QVDevice::invoke(14, userId.c_str(), world->getPlayerName().c_str(), serverId.c_str(), "CreateUser");
    RTSTriggers::notify("OnUserCreated");
    // Unlike the save sendRequest makes before the create, this one runs with the tutorial flag
    // off and the new ids and heroes in place.
    world->save(true);
    QVDevice::registerRemoteNotifiy();
}

// Resends at once and leaves retries_ as it is: 0 after the retry limit was reached, or the
// earlier count after a maintenance or under-attack dialog.
void QVRetryUtil::errorCallback() {
    IQVUIFacade::shared()->hideFatalError();
    sendRequest();
}

void QVRetryUtil::netErrorCallback() {
    IQVUIFacade::shared()->hideFatalError();
    // Sends nothing itself: a count of 1 with waiting_ false lets advanceTime resend after a wait
    // of more than 2. If the network is still off by then, sendRequest shows the dialog again.
    retries_ = 1;
    answered_ = false;
    waiting_ = false;
}

} // namespace Quarvel
