#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// The configuration tables the server sends at login, with its settings ("flags").
class QVConfigs : public platform::Ref {
public:
    static QVConfigs* shared();
    static void purge();

    // The integer of that name in the configuration's "flags"; 0 when absent.
    int getInteger(const char* name) const;
    void setFlags(QVData* flags);                       // retained

    // The lower-case hex MD5 of the saved configuration text followed by the decimal
    // time; "" when no configuration is saved.
    std::string getConfigHash(int time) const;
    void setSavedConfigText(const std::string& text) { savedText_ = text; }

    const std::string& getConfigVersion() const { return version_; }
    void setConfigVersion(const std::string& version) { version_ = version; }

private:
    QVConfigs() = default;
    ~QVConfigs() override;

    QVData* flags_ = nullptr;
    std::string savedText_;
    std::string version_;
};

} // namespace Quarvel
