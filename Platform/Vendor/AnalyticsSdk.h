#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

struct JavaVM;

// One custom event as the game analytics SDK received it.
struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

// The game analytics SDK's native binding, record-only: it needs the application's Java
// VM before it can report anything, and keeps the one it was handed and the custom events
// it was given for tests to read.
class AnalyticsSdk {
public:
    static AnalyticsSdk& shared();

    // Back to a fresh process: no Java VM, nothing recorded.
    void reset();

    void setJavaVM(JavaVM* vm);
    JavaVM* javaVM() const { return javaVM_; }
    int javaVMHandOvers() const { return javaVMHandOvers_; }

    // A named custom event with text parameters.
    void onEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    const std::vector<AnalyticsEvent>& events() const { return events_; }

private:
    AnalyticsSdk() = default;

    JavaVM* javaVM_ = nullptr;
    int javaVMHandOvers_ = 0;
    std::vector<AnalyticsEvent> events_;
};

} // namespace platform
