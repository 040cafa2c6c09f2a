#include "Platform/Vendor/AnalyticsSdk.h"

namespace platform {

AnalyticsSdk& AnalyticsSdk::shared() {
    static AnalyticsSdk sdk;
    return sdk;
}

void AnalyticsSdk::reset() {
    javaVM_ = nullptr;
    javaVMHandOvers_ = 0;
    events_.clear();
}

void AnalyticsSdk::onEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    events_.push_back({name, parameters});
}

void AnalyticsSdk::setJavaVM(JavaVM* vm) {
    javaVM_ = vm;
    ++javaVMHandOvers_;
}

} // namespace platform
