#include "Platform/Vendor/AnalyticsSdk.h"

namespace platform {

AnalyticsSdk& AnalyticsSdk::shared() {
    static AnalyticsSdk sdk;
    return sdk;
}

void AnalyticsSdk::reset() {
    javaVM_ = nullptr;
    javaVMHandOvers_ = 0;
    current_ = nullptr;
    for (auto& entry : accounts_) entry.second->release();
    accounts_.clear();
    events_.clear();
}

void AnalyticsSdk::setJavaVM(JavaVM* vm) {
    javaVM_ = vm;
    ++javaVMHandOvers_;
}

AnalyticsAccount* AnalyticsSdk::setAccount(const std::string& id) {
    AnalyticsAccount*& account = accounts_[id];
    if (!account) account = new AnalyticsAccount(id);
    current_ = account;
    return account;
}

void AnalyticsSdk::onEvent(const std::string& name, const Parameters& parameters) {
    events_.push_back(Event{name, parameters});
}

} // namespace platform
