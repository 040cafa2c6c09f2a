/*
 * Answers what the game asks about the phone and the installation, and passes requests such as
 * alerts, notifications and web pages on to other layers. Facts about the phone come from a JSON
 * record handed over at start, with a fixed text for a missing member; other values and requests
 * go through QVDeviceHelper to Java. The device id and referrer are worked out on first use and
 * then cached, so the start parameters have to be set before either is asked for. All state sits
 * in one process-wide record that purge resets.
 */
#include "Foundation/QVDevice.h"

#include "Foundation/IQVLoginUser.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDeviceHelper.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStringUtil.h"
#include "Platform/App/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"
#include "Platform/Text/UrlCodec.h"
#include "Platform/Vendor/SupportSdk.h"
#include "Platform/Web/WebView.h"

namespace Quarvel {

namespace {

// The Java layer keeps the chosen device id under this key across starts.
const char* const kDeviceIdKey = "Nuvaro_PLX_DeviceId";
const char* const kReferrerKey = "referrerQV2";
// Placeholder identifiers that some phones report for a missing IMEI.
const char* const kNoImei1 = "111111111111111";
const char* const kNoImei0 = "000000000000000";
// The social network's application id, a build constant.
const char* const kFacebookAppId = "100000000000001";

// Process-wide state: kept across restarts of the game inside the process.
struct DeviceState {
    // Both pointers own a reference, which purge gives back.
    QVDevice* instance = nullptr;
    QVData* startParameters = nullptr;
    std::string deviceId;
    // Kept apart from the text so that an empty id also counts as looked up and is not searched
    // for again.
    bool deviceIdKnown = false;
    std::string referrer;
    bool referrerKnown = false;
    bool recordingEnabled = false;   // never set
    bool recording = false;
    bool supportIdentitySet = false;
};

// Built on the first call, so it is ready however early another file asks for it.
DeviceState& state() {
    static DeviceState s;
    return s;
}

// Never null: before any parameters are set, an empty object record is made and kept. The state
// owns the record, so callers must not release it.
QVData* parameters() {
    DeviceState& s = state();
    if (!s.startParameters) s.startParameters = new QVData(QVData::DATA_TYPE_OBJECT);
    return s.startParameters;
}

// The fallback stands in only for a missing member. One that is present with an empty text gives
// the empty text.
std::string parameter(const char* name, const char* fallback) {
    QVData* item = parameters()->getItem(name);
    return item ? std::string(item->getString()) : std::string(fallback);
}

} // namespace

QVDevice* QVDevice::shared() {
    DeviceState& s = state();
    if (!s.instance) {
        s.instance = new QVDevice();
        QVDeviceHelper::shared();
    }
    return s.instance;
}

// The references are released before the state is overwritten, since the assignment would lose the
// pointers. Afterwards the id and referrer are looked up afresh and the support identity is sent
// again.
void QVDevice::purge() {
    DeviceState& s = state();
    if (s.instance) s.instance->release();
    if (s.startParameters) s.startParameters->release();
    s = DeviceState();
    QVDeviceHelper::purge();
}

void QVDevice::setStartParameters(const char* jsonText) {
    QVData* decoded = QVJson::decode(jsonText ? jsonText : "");
    // Only an object can be asked for members by name, so any other JSON, for example [1,2], is
    // dropped and an empty record takes its place.
    if (decoded && decoded->getType() != QVData::DATA_TYPE_OBJECT) {
        decoded->release();
        decoded = nullptr;
    }
    DeviceState& s = state();
    if (s.startParameters) s.startParameters->release();
    // Takes over the reference that decode returned, so there is no retain here.
    s.startParameters = decoded ? decoded : new QVData(QVData::DATA_TYPE_OBJECT);
}

QVData* QVDevice::getStartParameters() { return parameters(); }

// The registry keeps the push token; the device layer only passes it on.
std::string QVDevice::getPushToken() { return QVGlobals::getParseToken(); }

void QVDevice::setPushToken(const std::string& token) { QVGlobals::setParseToken(token); }

// These getters read the record at each call, so newly set parameters show at once, unlike the
// cached id and referrer.
std::string QVDevice::getEmailAddress() { return parameter("Mail", ""); }
std::string QVDevice::getAppVersion() { return parameter("VersionName", "1.0.0"); }
std::string QVDevice::getAppName() { return parameter("AppName", "1.0.0"); }
std::string QVDevice::getCountry() { return parameter("Country", "CN"); }
std::string QVDevice::getLanguage() { return parameter("Language", "zh-CN"); }
std::string QVDevice::getPhoneCard() { return parameter("SimType", "zh-CN"); }
std::string QVDevice::getDeviceName() { return parameter("DeviceName", ""); }
std::string QVDevice::getDeviceVersion() { return parameter("DeviceVersion", ""); }
std::string QVDevice::getWifiApnName() { return parameter("WifiApn", ""); }
std::string QVDevice::getOSName() { return "android"; }
std::string QVDevice::getFBId() { return kFacebookAppId; }
std::string getGooglePlusId() { return parameter("GooglePlusId", ""); }

std::string QVDevice::getMetaData(const std::string& name) {
    // These two names are answered here and never reach the helper.
    if (name == "MOX_CHANNEL") return parameter("MOX_CHANNEL", "googleplay");
    if (name == "SERVER_URL") return "qv2";
    return QVDeviceHelper::shared()->getMetaData(name);
}

std::string QVDevice::getValue(const std::string& key) { return QVDeviceHelper::shared()->getValue(key); }

void QVDevice::setValue(const std::string& key, const std::string& value) {
    QVDeviceHelper::shared()->setValue(key, value);
}

// Once per installation: the id Java kept from an earlier start, else the first usable
// of IMEI, MAC address, push id and UUID, which Java then keeps for later starts.
std::string QVDevice::getDeviceId() {
    DeviceState& s = state();
    if (s.deviceIdKnown) return s.deviceId;
    std::string id = getValue(kDeviceIdKey);
    if (id.empty()) {
        id = parameter("IMEI", "");
        // A placeholder counts as no IMEI: with 000000000000000 and no MAC address, the push id is
        // tried next, then the UUID.
        if (id.empty() || id == kNoImei1 || id == kNoImei0) {
            id = parameter("MacAddress", "");
            if (id.empty()) id = parameter("PushId", "");
        }
        if (id.empty()) id = parameter("UUID", "");
        setValue(kDeviceIdKey, id);
    }
    s.deviceId = id;
    s.deviceIdKnown = true;
    return s.deviceId;
}

std::string QVDevice::getReferrer() {
    DeviceState& s = state();
    if (s.referrerKnown) return s.referrer;
    std::string referrer = parameter("Reffer", "");
    if (referrer.empty()) referrer = getValue(kReferrerKey);
    if (referrer.empty()) {
        // With no country or channel among the parameters this gives "CN;mox@android;googleplay".
        // The text is cached for the process but not handed to Java to keep.
        referrer = QVStringUtil::format("%s;mox@%s;%s", getCountry().c_str(), getOSName().c_str(),
                                        getMetaData("MOX_CHANNEL").c_str());
    }
    s.referrer = referrer;
    s.referrerKnown = true;
    return s.referrer;
}

bool QVDevice::isWifiEnabled() { return QVDeviceHelper::shared()->isWifiEnabled(); }

bool QVDevice::isConnectedToNetwork() { return QVDeviceHelper::shared()->isConnectedToNetwork(); }

void QVDevice::invoke(int code, const char* text1, const char* text2, const char* text3,
                      const char* text4, const char* text5) {
    // Java is called first, because code 2 shuts the game down right after.
    QVDeviceHelper::shared()->invoke(code, text1, text2, text3, text4, text5);
    if (code == 2) {
        // Java has been told; the game ends and so does the process.
        platform::Director::shared().end();
        platform::Application::requestExit();
    }
}

void restart_game() { QVDevice::invoke(1); }

void QVDevice::registerRemoteNotifiy() { invoke(12); }

void QVDevice::openUrl(const std::string& url) { invoke(3, url.c_str()); }

void QVDevice::showAlertDialog(const char* tag, const char* title, const char* message,
                               const char* okText, const char* cancelText) {
    // Null texts are sent as empty strings.
    invoke(6, tag ? tag : "", title ? title : "", message ? message : "", okText ? okText : "",
           cancelText ? cancelText : "");
}

void QVDevice::sendNotify(const std::string& key, const std::string& message, int delaySeconds,
                          const char* title, const char* extra) {
    QVDeviceHelper::shared()->sendNotify(key, message, delaySeconds, title, extra);
}

void QVDevice::cancelNotify(const std::string& key) { QVDeviceHelper::shared()->cancelNotify(key); }

std::string QVDevice::URLEncode(const std::string& text) { return platform::UrlCodec::escape(text); }

void QVDevice::log(const char* text) { platform::log("(QVDevice)%s", text ? text : ""); }

void QVDevice::showWebDialog(const std::string& url, const std::string& title, int mode,
                             const std::string& afterLogin) {
    IQVUIFacade::shared()->showWebDialog(url, title, mode, afterLogin);
}

platform::WebView* QVDevice::showMyWebDialog(const std::string& text, platform::Node* anchor, bool isHtml) {
    platform::WebView* view = platform::WebView::create();
    if (isHtml) {
        view->loadHTMLString(text);
    } else if (!text.empty()) {
        view->loadURL(text);
    }
    if (anchor) {
        // With an anchor the view is returned holding one more reference than create gave it;
        // without one it gets neither that reference nor a rectangle.
        view->retain();
        const platform::Size& size = anchor->getContentSize();
        const platform::Vec2 low = anchor->convertToWorldSpace(platform::Vec2(0, 0));
        // Converting both corners, not just the origin, lets the anchor's scaling count: corners
        // at (10,20) and (210,120) give a view 200 wide and 100 high.
        const platform::Vec2 high = anchor->convertToWorldSpace(platform::Vec2(size.width, size.height));
        view->setRect(platform::Rect(low.x, low.y, high.x - low.x, high.y - low.y));
    }
    return view;
}

// Unlike invoke with code 2, this neither tells Java nor requests the process to exit.
void QVDevice::exitApp() { platform::Director::shared().end(); }

void QVDevice::initSDK() {
    DeviceState& s = state();
    // The identity is set once, so the login user must have its ids by the first call. Server 3
    // and user 1001 give "qv2-3-1001".
    if (s.supportIdentitySet) return;
    s.supportIdentitySet = true;
    const IQVLoginUser* user = IQVLoginUser::shared();
    platform::SupportSdk::shared().setUserIdentifier(
        QVStringUtil::format("qv2-%d-%d", user->getServerId(), user->getUserId()));
}

void QVDevice::showFAQs(QVData* options) {
    // The identity goes first so that the help pages open under the player's identifier.
    initSDK();
    platform::SupportSdk::shared().showFAQs(options ? options->toString() : "{}");
}

void QVDevice::Kamcord_startRecording() {
    if (state().recordingEnabled) state().recording = true;
}

void QVDevice::Kamcord_stopRecording() { state().recording = false; }

bool QVDevice::Kamcord_isRecording() { return state().recording; }

bool QVDevice::Kamcord_isEnabled() { return state().recording; }

} // namespace Quarvel
