/*
 * Holds the one record of the player and keeps its parts in step. setup copies what it needs out
 * of the server's user record, works out the level from the points and opens the analytics account
 * last, since that account is described by the ids, server and level just read. Credits are kept
 * as two counts, free and bought, and changed separately. The settings are a QVData object of
 * their own: setup replaces it, setConfig edits it and exportData writes a copy into a save
 * record.
 */
#include "Game/QVLoginUser.h"

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVGameWorld.h"
#include "Game/IQVModeScreens.h"
#include "Platform/Core/Log.h"
#include "Platform/Vendor/AnalyticsSdk.h"

namespace Quarvel {

namespace {
QVLoginUser* instance = nullptr;

// The analytics SDK's account type of a game's own account.
const int kAnalyticsAccountType = 1;
}

QVLoginUser* QVLoginUser::shared() {
    if (!instance) instance = new QVLoginUser();
    return instance;
}

void QVLoginUser::purge() {
    delete instance;
    instance = nullptr;
}

QVLoginUser::QVLoginUser()
    : settings_(new QVData(QVData::DATA_TYPE_OBJECT)), resourceDelta_(new QVResourceDelta()) {}

QVLoginUser::~QVLoginUser() {
    platform::releaseAndNull(settings_);
    platform::releaseAndNull(analyticsAccount_);
    platform::releaseAndNull(resourceDelta_);
    platform::releaseAndNull(server_);
}

// Puts each field back to its initial value by hand, so a new field needs its line here too.
// settings_ is replaced rather than nulled, because the config methods use it without a check.
void QVLoginUser::clear() {
    credits_ = 0;
    chargedCredits_ = 0;
    settings_->release();
    settings_ = new QVData(QVData::DATA_TYPE_OBJECT);
    platform::releaseAndNull(analyticsAccount_);
    resourceDelta_->reset();
    level_ = 1;
    inTutorial_ = false;
    newbieCD_ = 0;
    born_ = false;
    session_.clear();
    userId_ = 0;
    baseId_ = 0;
    serverId_ = 0;
    platformUserId_.clear();
    bind_.clear();
    gameCenterId_.clear();
    expId_.clear();
    platform::releaseAndNull(server_);
    mail_.clear();
    channelUserInfo_.clear();
}

void QVLoginUser::setServer(QVData* server) {
    // Cloned before the old copy is released, so passing in the result of getServer() works as
    // well.
    QVData* copy = server ? server->clone() : nullptr;
    platform::releaseAndNull(server_);
    server_ = copy;
}

void QVLoginUser::setup(QVData* user) {
    // Dropped even when user is null. With no account open, the setLevel call made through
    // levelFromPoints does not report the new level to the previous account; openAnalyticsAccount
    // passes it to the new one.
    platform::releaseAndNull(analyticsAccount_);
    if (!user) return;
    if (user->hasProperty("s")) session_ = user->getString("s");
    QVData* server = user->getItem("server");
    if (server) {
        QVData* copy = server->clone();
        platform::releaseAndNull(server_);
        server_ = copy;
        serverId_ = server_->getInteger("id");
    }
    expId_ = user->getString("expId");
    credits_ = user->getInteger("credits");
    chargedCredits_ = user->getInteger("credits2");
    QVDevice::log(QVStringUtil::format("(set) %d, %d", credits_, chargedCredits_).c_str());
    levelFromPoints(user->getInteger("basepoints"));

    // "userid" wins over "user_id" by being present, even if its value is 0. An id that is not
    // positive leaves the stored one alone, so a record without ids does not wipe them; the base
    // id below works the same way.
    const int userId = user->hasProperty("userid") ? user->getInteger("userid") : user->getInteger("user_id");
    if (userId > 0) userId_ = userId;
    const int baseId = user->hasProperty("baseid") ? user->getInteger("baseid") : user->getInteger("base_id");
    if (baseId > 0) baseId_ = baseId;
    if (user->hasProperty("bind")) bind_ = user->getString("bind");

    // A "stats" that is not an object is no settings record: the player starts with none.
    QVData* stats = user->getItem("stats");
    QVData* settings = stats && stats->getType() == QVData::DATA_TYPE_OBJECT ? stats->clone()
                                                                             : new QVData(QVData::DATA_TYPE_OBJECT);
    if (stats && stats->getType() == QVData::DATA_TYPE_OBJECT) {
        // The mail is written as it stands now, so setMail has to come before setup for the
        // settings to carry it. The two payment flags are only filled in when missing, which keeps
        // the values the server sent.
        settings->set("email", mail_);
        if (!settings->hasProperty("first_pay")) settings->set("first_pay", 0);
        if (!settings->hasProperty("fp_received")) settings->set("fp_received", 0);
    }
    settings_->release();
    settings_ = settings;

    const int newbieCD = user->getInteger("newbiecd");
    newbieCD_ = newbieCD > 0 ? newbieCD : 0;
    openAnalyticsAccount();
}

// Entry i of the experience table is the points needed to leave level i + 1. Only the
// table's own entries count: reading entries past its end as 0 would make 0 points
// "equal" to a threshold and give a new player level 2 whenever the table is short or
// missing.
void QVLoginUser::levelFromPoints(int points) {
    QVData* table = QVConfigs::shared()->getUserExpConfig();
    if (!table || !table->isArray()) return;
    const int entries = table->count() < MAX_LEVEL ? table->count() : MAX_LEVEL;
    // The first entry that is not below the points decides, so the table has to ascend. With
    // entries 100, 250 and 500, 99 points give level 1, 100 points equal entry 0 and give level 2,
    // and 300 points stop at 500 and give level 3. Points equal to a 60th entry ask for level 61,
    // which setLevel cuts to 60. Points above the last entry leave the level as it was.
    for (int i = 0; i < entries; ++i) {
        const int threshold = table->getInteger(i);
        if (threshold > points) {
            setLevel(i + 1);
            return;
        }
        if (threshold == points) {
            setLevel(i + 2);
            return;
        }
    }
}

void QVLoginUser::openAnalyticsAccount() {
    // The account is opened under the platform user id known at this moment, or under the device
    // identifier, so setPlatformUserId has to come before setup to count here.
    platform::AnalyticsAccount* account = platform::AnalyticsSdk::shared().setAccount(getPlatformUserId());
    platform::assignRetained(analyticsAccount_, account);
    std::string name = QVGameWorld::shared()->getPlayerName();
    if (name.empty()) name = std::to_string(userId_);
    std::string server = server_ ? server_->getString("code") : "";
    // Without a server code the id names the server: id 7 gives "S7".
    if (server.empty()) server = "S" + std::to_string(serverId_);
    account->setAccountType(kAnalyticsAccountType);
    account->setAccountName(name);
    account->setGender(0);
    account->setLevel(level_);
    account->setGameServer(server);
}

std::string QVLoginUser::getPlatformUserId() const {
    return platformUserId_.empty() ? QVGlobals::getDeviceIdentify() : platformUserId_;
}

void QVLoginUser::setChannelUserInfo(const std::string& info) {
    channelUserInfo_ = info;
    platform::log("ChannelUserInfo: %s", info.c_str());
}

const std::string& QVLoginUser::getChannelUserInfo() const {
    if (channelUserInfo_.empty()) platform::log("Channel.UserInfo.empty");
    return channelUserInfo_;
}

void QVLoginUser::setCredits(int free, int bought) {
    // A negative argument means "leave this count": setCredits(-1, 5) changes only the bought
    // credits.
    if (free >= 0) credits_ = free;
    if (bought >= 0) chargedCredits_ = bought;
    platform::log("(set) %d, %d", free, bought);
    IQVModeScreens::shared()->update();
}

void QVLoginUser::spendCredits(int n) {
    if (n <= 0) return;
    // With 30 free and 20 bought credits, spending 35 takes all 20 bought ones and 15 free ones,
    // leaving 15 free. The caller has to check getCredits() first, because the rest comes off the
    // free credits without a test. The HUD is not refreshed here, unlike in addCredits.
    const int fromBought = n < chargedCredits_ ? n : chargedCredits_;
    chargedCredits_ -= fromBought;
    credits_ -= n - fromBought;
}

void QVLoginUser::addCredits(int n) {
    if (n <= 0) return;
    credits_ += n;
    IQVModeScreens::shared()->update();
}

void QVLoginUser::addChargedCredits(int n) {
    if (n < 1) return;
    QVDevice::log(QVStringUtil::format("(add2) %d", n).c_str());
    chargedCredits_ += n;
    IQVModeScreens::shared()->update();
}

void QVLoginUser::setLevel(int level) {
    if (level > MAX_LEVEL) level = MAX_LEVEL;
    if (level <= 0) level = 1;
    level_ = level;
    // No account is open before setup or after clear; the level is then only stored.
    if (analyticsAccount_) analyticsAccount_->setLevel(level_);
}

int QVLoginUser::getConfigAsInteger(const char* key) const {
    return key ? settings_->getInteger(key) : 0;
}

std::string QVLoginUser::getConfigAsString(const char* key) const {
    return key ? settings_->getString(key) : "";
}

QVData* QVLoginUser::getConfigAsObject(const char* key) const {
    return key ? settings_->getItem(key) : nullptr;
}

bool QVLoginUser::existConfig(const char* key) const {
    return key && settings_->hasProperty(key);
}

void QVLoginUser::setConfig(const char* key, int value) {
    if (key) settings_->set(key, value);
}

void QVLoginUser::setConfig(const char* key, const char* text) {
    if (key && text) settings_->set(key, text);
}

void QVLoginUser::exportData(QVData* record) const {
    if (!record) return;
    // Removed before the empty check, so that a record used again does not keep old settings when
    // there are none now.
    record->removeItem("stats");
    if (settings_->count() == 0) return;
    // A copy, so that later setConfig calls do not reach into the record. QVModeBuild relies on
    // this: it exports into a saved and a latest snapshot, which could never differ if both held
    // the same settings object.
    QVData* copy = settings_->clone();
    record->set("stats", copy);
    copy->release();
}

} // namespace Quarvel
