#pragma once

namespace platform {

struct JavaVM;

// The game analytics SDK's native binding, record-only: it needs the application's Java
// VM before it can report anything, and keeps the one it was handed for tests to read.
class AnalyticsSdk {
public:
    static AnalyticsSdk& shared();

    // Back to a fresh process: no Java VM, nothing recorded.
    void reset();

    void setJavaVM(JavaVM* vm);
    JavaVM* javaVM() const { return javaVM_; }
    int javaVMHandOvers() const { return javaVMHandOvers_; }

private:
    AnalyticsSdk() = default;

    JavaVM* javaVM_ = nullptr;
    int javaVMHandOvers_ = 0;
};

} // namespace platform
