/*
 * Holds the registry of objects and settings the game shares, and prices waits and resources in
 * credits. The instance owns the UI layer and two random generators, while build settings and
 * device values sit in function-local statics, each read on first use and then kept. purge() drops
 * the instance and those statics together, so the next use starts over. The credit formulas build
 * on one another: resourceToCredits adds up prices per resource, which rest on the discount curve,
 * and the price of the remaining time.
 */
#include "Foundation/QVGlobals.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "Foundation/IQVLoginUser.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVSHA1.h"
#include "Foundation/QVStringUtil.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVStorage.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

float QVGlobals::m_nTouchTime = 0;

namespace {

QVGlobals* instance = nullptr;
// Has to be set before the first shared() to run for that instance. purge() leaves it in place, so
// it runs again when the registry is next created.
void (*bringUpOnFirstUse)() = nullptr;

// The game server's base address (scheme and host, no trailing slash): a build setting.
#ifndef QV_SERVER_BASE_ADDRESS
#define QV_SERVER_BASE_ADDRESS "http://127.0.0.1:8080"
#endif

// The flag is kept apart from the text, so an empty address still counts as read.
struct CachedSettings {
    bool serverBaseRead = false;
    std::string serverBase;
};

CachedSettings& cached() {
    static CachedSettings settings;
    return settings;
}

// The discount curve's pieces, each starting where the one below it ends: 0.25 at
// d = 10, 1.6 at 100, 3.6 at 500.
double discountOf(float d) {
    // Tested from the top down, because the lower conditions also hold for larger values. For d =
    // 600 this gives 100 * 0.002 + 2 + 1.35 + 0.25 = 3.8.
    if (d > 500) return (static_cast<double>(d - 500.0f) * 0.002 + 2) + 1.35 + 0.25;
    if (d > 100) return (static_cast<double>(d - 100.0f) * 0.005 + 1.35) + 0.25;
    if (d > 10) return static_cast<double>(d - 10.0f) * 0.015 + 0.25;
    return static_cast<double>(d) * 0.025;
}

uint32_t ceilToCredits(float value) {
    float rounded = std::ceil(value);
    // Written as a negation so that NaN also ends here, along with zero and negative values.
    if (!(rounded > 0)) return 0;
    // As a float this constant is 4294967296, the first value too large for 32 bits; converting it
    // or anything above would be undefined.
    if (rounded >= 4294967295.0f) return UINT32_MAX;
    return static_cast<uint32_t>(rounded);
}

} // namespace

// Drops the build settings and device values read so far; they are read again on use.
static void forgetCachedSettings();

QVGlobals* QVGlobals::shared() {
    if (!instance) {
        // The pointer is set once the constructor has returned, so nothing the constructor calls
        // may use shared(): it would find no instance and create another.
        instance = new QVGlobals();
        // After the registry is in place, so that a manager made here may read it.
        if (bringUpOnFirstUse) bringUpOnFirstUse();
    }
    return instance;
}

void QVGlobals::setBringUp(void (*bringUp)()) {
    bringUpOnFirstUse = bringUp;
}

void QVGlobals::purge() {
    platform::releaseAndNull(instance);
    forgetCachedSettings();
}

QVGlobals::QVGlobals()
    : halted(false),
      currency("RMB"),
      uiScale(0),
      timeZone(0) {
    // The UI layer stays for the life of the process.
    platform::assignRetained(uiLayer, platform::Layer::create());
    random = new QVRandom("");
    // A generator of its own, so draws on the general one, such as those of genorderId, do not
    // shift the battle sequence.
    battleRandom = new QVRandom("battle");
    QVLanguage::shared()->setRandom(random);   // random tips draw from the general generator
    // Borrowed, unlike the layer and the generators: the destructor does not release it.
    storage = QVStorage::shared();
    lowResScale = QVDevice::isLowEnd() ? 2.0f : 1.0f;
}

QVGlobals::~QVGlobals() {
    // Comes before the release below, so the language object stops using the generator while it
    // still exists. The list in purgeFoundationSingletons purges this class ahead of QVLanguage.
    QVLanguage::shared()->setRandom(nullptr);
    platform::releaseAndNull(battleRandom);
    platform::releaseAndNull(random);
    platform::releaseAndNull(uiLayer);
}

// --- build settings -----------------------------------------------------------------

std::string QVGlobals::getServerPath(const char* name, int length) {
    CachedSettings& settings = cached();
    if (!settings.serverBaseRead) {
        settings.serverBase = QV_SERVER_BASE_ADDRESS;
        settings.serverBaseRead = true;
        QVDevice::log(("server base address: " + settings.serverBase).c_str());
    }
    if (!name) return settings.serverBase;
    QVDevice::log((std::string("server path: ") + name).c_str());
    std::string path(name);
    // A length of 0 or less, or one not shorter than the name, keeps the whole name; "/a/b" with
    // length 2 becomes "/a". The base has no trailing slash, so the name must bring its own.
    if (length >= 1 && static_cast<size_t>(length) < path.size()) path.resize(static_cast<size_t>(length));
    return settings.serverBase + path;
}

void QVGlobals::setServerBaseAddress(const std::string& address) {
    CachedSettings& settings = cached();
    settings.serverBase = address;
    // Marks the address as read, or the next getServerPath would replace it with the build
    // setting.
    settings.serverBaseRead = true;
}

namespace {

// Like CachedSettings, with a flag for each value so that an empty answer is not asked for again.
// The push token has none, as it is only ever handed in by setParseToken.
struct DeviceSettings {
    bool serverUrlRead = false;
    std::string serverUrl;
    bool channelRead = false;
    std::string channel;
    bool deviceIdRead = false;
    std::string deviceId;
    std::string pushToken;
};

DeviceSettings& deviceSettings() {
    static DeviceSettings settings;
    return settings;
}

} // namespace

static void forgetCachedSettings() {
    // Fresh structs clear the flags along with the values, so an address, device id or push token
    // handed in by a setter is lost too.
    deviceSettings() = DeviceSettings();
    cached() = CachedSettings();
}

namespace {

const std::string& serverUrlSetting() {
    DeviceSettings& settings = deviceSettings();
    if (!settings.serverUrlRead) {
        settings.serverUrl = QVDevice::getMetaData("SERVER_URL");
        settings.serverUrlRead = true;
    }
    return settings.serverUrl;
}

// Enough of a push token to tell two apart in the log; the token itself stays out of it.
std::string maskedToken(const std::string& token) {
    // A prefix of six would show such a short token whole, so it becomes stars: "abc" is logged as
    // "***".
    if (token.size() <= 6) return std::string(token.size(), '*');
    return token.substr(0, 6) + "...";
}

} // namespace

bool QVGlobals::isWQ001() {
    return serverUrlSetting() == "qv2wq1";
}

bool QVGlobals::isFACEBOOK() {
    return !isWQ001();
}

const std::string& QVGlobals::getDomain() {
    // The copy lives in the registry, so the returned reference is good only until purge().
    if (domain.empty()) domain = serverUrlSetting();
    return domain;
}

std::string QVGlobals::getChannel() {
    DeviceSettings& settings = deviceSettings();
    if (!settings.channelRead) {
        settings.channel = QVDevice::getMetaData("MOX_CHANNEL");
        settings.channelRead = true;
    }
    return settings.channel;
}

std::string QVGlobals::getAppVersion() {
    return QVDevice::getAppVersion();
}

std::string QVGlobals::getDeviceIdentify() {
    DeviceSettings& settings = deviceSettings();
    if (!settings.deviceIdRead) {
        settings.deviceId = QVDevice::getDeviceId();
        settings.deviceIdRead = true;
        // The id names the player's phone: only its length reaches the log.
        QVDevice::log(("device identify: <hidden> (" + std::to_string(settings.deviceId.size()) + " bytes)").c_str());
    }
    return settings.deviceId;
}

void QVGlobals::setDeviceIdentify(const std::string& id) {
    DeviceSettings& settings = deviceSettings();
    settings.deviceId = id;
    // From here on getDeviceIdentify answers with this id and no longer asks QVDevice, until
    // purge().
    settings.deviceIdRead = true;
    platform::log("***NewPuid:<hidden> (%zu bytes)", id.size());
}

void QVGlobals::setParseToken(const std::string& token) {
    deviceSettings().pushToken = token;
    platform::log("setParseToken:%s", maskedToken(token).c_str());
}

std::string QVGlobals::getParseToken() {
    return deviceSettings().pushToken;
}

std::string QVGlobals::getReferrer() {
    return QVDevice::getReferrer();
}

std::string QVGlobals::toTime(int32_t seconds, bool, bool) {
    // Neither flag changes the result.
    return QVCommUtil::getClockTimeString(seconds, 3, true);
}

void QVGlobals::showExitAlert() {
    QVLanguage* language = QVLanguage::shared();
    std::string message = language->get("msg_exit_app", nullptr, "game");
    std::string ok = language->get("btn_ok", nullptr, "game");
    std::string cancel = language->get("btn_cancel", nullptr, "game");
    QVDevice::showAlertDialog("APP_EXIT", "", message.c_str(), ok.c_str(), cancel.c_str());
}

std::string QVGlobals::genorderId() {
    time_t now = static_cast<time_t>(QVCommUtil::secondNow());
    struct tm local;
    localtime_r(&now, &local);
    // The user id and the time to the second go into the seed; the random number sets apart orders
    // one user makes within the same second.
    std::string seed = QVStringUtil::format(
        "%s,%d,%d,%d,%d,%d,%d,%d,%d", getChannel().c_str(), local.tm_year, local.tm_mon,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, IQVLoginUser::shared()->getUserId(),
        random->nextInt(10000));
    QVSHA1 sha1;
    sha1.addBytes(seed.data(), static_cast<int>(seed.size()));
    std::string digest = sha1.getDigest();
    std::string order = QVStringUtil::format("zu%d%s", QVStringUtil::calcHashKey(digest), digest.c_str());
    // The hash takes up to 11 characters with its sign, so after "zu" at least 4 of the 17 are
    // left for the digest. A shorter hash lets in more of it.
    return order.substr(0, 17);
}

std::string QVGlobals::getUserInfo(char separator) {
    const IQVLoginUser* user = IQVLoginUser::shared();
    std::string os = QVStringUtil::format("os:%s,%s%c", QVDevice::getOSName().c_str(),
                                          QVDevice::getDeviceVersion().c_str(), separator);
    std::string device = QVStringUtil::format(
        "pid:%s,channel:%s,region:%s,version:%s,currency:%s,language:%s%c",
        QVDevice::getDeviceId().c_str(), getChannel().c_str(), QVDevice::getCountry().c_str(),
        QVDevice::getAppVersion().c_str(), currency.c_str(), QVDevice::getLanguage().c_str(), separator);
    std::string login = QVStringUtil::format(
        "login User=base id:%d,newUser:%s,mail:%s,uid:%d,sid:%d%c", user->getBaseId(),
        user->isBorn() ? "true" : "false", user->getMail().c_str(), user->getUserId(),
        user->getServerId(), separator);
    // Each part already ends with the separator and the join adds one more, so it stands twice
    // between parts and once at the end.
    return os + separator + device + separator + login;
}

// --- texts --------------------------------------------------------------------------

std::string QVGlobals::formatNumber(int32_t value, bool abbreviate) {
    // Small and negative values come back ungrouped and without the k, even when abbreviated.
    if (value < 1000) return QVCommUtil::int2String(value);
    // The division cuts off the rest: 1234567 becomes "1,234k" when abbreviated and "1,234,567"
    // otherwise.
    std::string digits = QVCommUtil::int2String(abbreviate ? value / 1000 : value);
    std::string grouped;
    size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (abbreviate) grouped += 'k';
    return grouped;
}


// --- credit formulas ----------------------------------------------------------------

uint32_t QVGlobals::timeToCredits(uint32_t seconds, uint32_t totalSeconds) {
    if (IQVLoginUser::shared()->isInTutorial()) return 0;
    uint32_t credits;
    if (totalSeconds == 0) {
        // Without a total the price is flat, one credit per two minutes begun: 600 seconds cost 5.
        credits = ceilToCredits(static_cast<float>(seconds) / 120.0f);
    } else {
        // The price of the whole wait, cheaper per minute the longer the wait.
        float wholeMinutesPrice = static_cast<float>(totalSeconds) / 120.0f;
        // A total of 36000 seconds gives 300 / 1.3 = 230.8, so 231 credits instead of the flat
        // 300. The remaining seconds then pay their share of it: with 18000 left, 115.5 is rounded
        // up to 116.
        double whole = std::ceil(static_cast<double>(wholeMinutesPrice) /
                                 (1 + static_cast<double>(totalSeconds) * 0.03 / 3600));
        uint64_t wholePrice = static_cast<uint64_t>(whole);
        // In 64 bits: a long wait times its price would wrap in 32 and come out cheap.
        uint64_t product = static_cast<uint64_t>(seconds) * wholePrice;
        credits = ceilToCredits(static_cast<float>(product) / static_cast<float>(totalSeconds));
    }
    // Outside the tutorial the least price is 2, even for 0 seconds.
    return credits < 2 ? 2 : credits;
}

float QVGlobals::getResourceDiscount(int32_t amount, int type) {
    float divisor;
    switch (type) {
        case 1: divisor = 1.5f; break;
        case 2: divisor = 0.5f; break;
        case 3: divisor = 0.01f; break;
        default: return 0;
    }
    // The divisors are a thousandth of the rates in resourceToCreditsByType, which makes d a tenth
    // of the undiscounted price. Change both tables together, or the curve will apply at other
    // prices.
    float d = static_cast<float>(amount) / divisor / 10000.0f;
    return static_cast<float>(discountOf(d));
}

uint32_t QVGlobals::resourceToCreditsByType(int32_t amount, int type) {
    float rate;
    switch (type) {
        case 1: rate = 1500; break;   // metal
        case 2: rate = 500; break;    // oil
        case 3: rate = 10; break;     // uranium
        default: return 0;            // the fourth and fifth counters are not for sale
    }
    if (amount <= 0) return 0;
    // The discount is added to the divisor and is not a percentage: 1500000 of type 1 is 1000
    // credits before discount, d is 100, the discount 1.6, and 1000 / 2.6 = 384.6 is charged as
    // 385.
    return ceilToCredits((static_cast<float>(amount) / rate) / (getResourceDiscount(amount, type) + 1));
}

uint32_t QVGlobals::resourceToCredits(int32_t r1, int32_t r2, int32_t r3, int32_t r4, int32_t r5,
                                      uint32_t seconds, uint32_t totalSeconds) {
    // Each resource is rounded up by itself, so one unit each of types 1 and 2 costs 2 credits,
    // not 1.
    uint32_t credits = resourceToCreditsByType(r1, 1) + resourceToCreditsByType(r2, 2) +
                       resourceToCreditsByType(r3, 3) + resourceToCreditsByType(r4, 4) +
                       resourceToCreditsByType(r5, 5);
    // The test keeps the minimum of 2 from being charged when there is no time to pay for.
    if (seconds != 0) credits += timeToCredits(seconds, totalSeconds);
    return credits;
}

// --- others -------------------------------------------------------------------------

namespace {

std::string fileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The splash image shown at the last start, as a file name.
std::string storedSplash() {
    return QVStorage::shared()->getValue("MOX_SPLASH");
}

} // namespace

void QVGlobals::setNewSplashImage(const std::string& path) {
    // Only file names are compared, so the same name in another folder is not new. In that case an
    // image kept earlier stays.
    if (fileNameOf(path) != storedSplash()) splashImage = path;
}

const char* QVGlobals::getNewSplashImage() {
    // No new splash kept, or the kept one has become the one shown.
    if (splashImage.empty() || fileNameOf(splashImage) == storedSplash()) return nullptr;
    // Points into splashImage, so it is good only until the next setNewSplashImage or purge().
    return splashImage.c_str();
}

float QVGlobals::getUIScale() {
    // 0 stands for not yet computed. Once set, the scale stays for the life of the registry, even
    // if the window size changes.
    if (uiScale != 0) return uiScale;
    const platform::Size& window = platform::Director::shared().getWinSize();
    if (window.width < 960 || window.height < 640) {
        // The tighter side decides, so a 960 by 640 layout fits whole: 800 by 480 gives the
        // smaller of 0.83 and 0.75. Larger windows are not scaled up.
        uiScale = std::min(window.width / 960.0f, window.height / 640.0f);
    } else {
        uiScale = 1.0f;
    }
    return uiScale;
}

} // namespace Quarvel
