#pragma once

#include <map>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The device layer: values and services of the phone the game runs on.
class QVDevice : public platform::Ref {
public:
    static QVDevice* shared();
    static void purge();

    // Writes the text to the engine log, prefixed "(QVDevice)".
    static void log(const char* text);
    // The percent-encoded form of a text (letters, digits and "-_.~" stay).
    static std::string URLEncode(const std::string& text);

    bool isConnectedToNetwork() const { return connected_; }
    void setConnectedToNetwork(bool connected) { connected_ = connected; }

    // A build setting of the application's manifest; "" when absent.
    std::string getMetaData(const std::string& name) const;
    void setMetaData(const std::string& name, const std::string& value) { metaData_[name] = value; }

    std::string getAppVersion() const { return appVersion_; }
    void setAppVersion(const std::string& version) { appVersion_ = version; }

private:
    QVDevice() = default;

    bool connected_ = true;
    std::string appVersion_ = "1.0.0";
    std::map<std::string, std::string> metaData_;
};

} // namespace Quarvel
