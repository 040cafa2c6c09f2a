#include "Platform/Vendor/AnalyticsSdk.h"

namespace platform {

AnalyticsSdk& AnalyticsSdk::shared() {
    static AnalyticsSdk sdk;
    return sdk;
}

void AnalyticsSdk::reset() {
    javaVM_ = nullptr;
    javaVMHandOvers_ = 0;
}

void AnalyticsSdk::setJavaVM(JavaVM* vm) {
    javaVM_ = vm;
    ++javaVMHandOvers_;
}

} // namespace platform
