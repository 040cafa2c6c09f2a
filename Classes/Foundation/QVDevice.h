#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace platform {
class Node;
class WebView;
}

namespace Quarvel {

class QVData;

// The game's single view of the phone and the Android application around it: the start
// parameters the Java layer passes (device, locale, versions, identifiers), the device id,
// build settings, numbered requests to Java, local notifications, web pages, network
// state and exit. Everything runs on the main thread.
//
// A device value reads the start parameter of its name, or its default when the Java
// layer did not pass it (or the start entry point has not run yet).
class QVDevice : public platform::Ref {
public:
    static QVDevice* shared();   // also binds the Java helper; the launch handler creates it first
    // Drops the instance and everything kept for the process (start parameters, device id,
    // referrer, push token), as a new start of the process would find it.
    static void purge();

    // --- start parameters ---
    // Decodes the start entry point's JSON text; anything but a JSON object leaves them empty.
    static void setStartParameters(const char* jsonText);
    static QVData* getStartParameters();   // borrowed; an empty object before the start
    // The push-notification token last handed over by the Java layer ("PushId" at start,
    // or a later token event); empty until one arrives.
    static std::string getPushToken();
    static void setPushToken(const std::string& token);

    static std::string getEmailAddress();    // "Mail"
    static std::string getAppVersion();      // "VersionName", default "1.0.0"
    static std::string getAppName();         // "AppName", default "1.0.0"
    static std::string getCountry();         // "Country", default "CN"
    static std::string getLanguage();        // "Language", default "zh-CN"
    static std::string getPhoneCard();       // "SimType", default "zh-CN"
    static std::string getDeviceName();      // "DeviceName"
    static std::string getDeviceVersion();   // "DeviceVersion"
    static std::string getWifiApnName();     // "WifiApn"
    static std::string getOSName();          // "android"
    static std::string getFBId();            // the social network's application id

    // "MOX_CHANNEL": the start parameter, default "googleplay"; "SERVER_URL": "qv2";
    // any other name: the application manifest's meta-data.
    static std::string getMetaData(const std::string& name);
    static std::string getValue(const std::string& key);
    static void setValue(const std::string& key, const std::string& value);
    // Chosen once per installation and kept by the Java layer (see the .cpp).
    static std::string getDeviceId();
    static std::string getReferrer();
    static bool isWifiEnabled();
    static bool isConnectedToNetwork();
    static bool isLowEnd() { return false; }

    // A numbered request to the Java layer; texts after the first null are dropped. Code 2
    // then ends the director and asks the platform to end the process.
    static void invoke(int code, const char* text1 = nullptr, const char* text2 = nullptr,
                       const char* text3 = nullptr, const char* text4 = nullptr,
                       const char* text5 = nullptr);
    static void registerRemoteNotifiy();
    static void openUrl(const std::string& url);
    static void showAlertDialog(const char* tag, const char* title, const char* message,
                                const char* okText, const char* cancelText);
    static void sendNotify(const std::string& key, const std::string& message, int delaySeconds,
                           const char* title, const char* extra);
    static void cancelNotify(const std::string& key);

    static std::string URLEncode(const std::string& text);
    static void log(const char* text);   // "(QVDevice)<text>" in the engine log

    // The in-game web page dialog on an address.
    static void showWebDialog(const std::string& url, const std::string& title, int mode,
                              const std::string& afterLogin);
    // A new web view loading the HTML text, or the address when it is not empty. Over an
    // anchor node, the view covers the anchor's box on screen and holds one reference for
    // its owner; without one it is autoreleased.
    static platform::WebView* showMyWebDialog(const std::string& text, platform::Node* anchor,
                                              bool isHtml);
    static void exitApp();

    // Every operation of the customer-support bridge calls this before it works: the first
    // call in the process gives the support SDK the player's identity, "qv2-<server id>-<user
    // id>" of the logged-in user; later calls do nothing.
    static void initSDK();
    // The support service's FAQ screen with the options record (borrowed).
    static void showFAQs(QVData* options);

    // Screen recording is never enabled, so every query answers false.
    static void Kamcord_startRecording();
    static void Kamcord_stopRecording();
    static void Kamcord_pause() {}
    static void Kamcord_resume() {}
    static void Kamcord_showView() {}
    static void Kamcord_showWatchView() {}
    static bool Kamcord_isRecording();
    static bool Kamcord_isEnabled();

    ~QVDevice() override = default;

private:
    QVDevice() = default;
};

std::string getGooglePlusId();   // "GooglePlusId"
void restart_game();             // invoke(1)

} // namespace Quarvel
