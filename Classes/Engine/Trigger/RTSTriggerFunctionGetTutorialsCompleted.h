#pragma once

namespace Quarvel {

// The script function that tells whether the new player's tutorial is finished.
class RTSTriggerFunctionGetTutorialsCompleted {
public:
    static RTSTriggerFunctionGetTutorialsCompleted* shared();   // created on first use
    static void purge();
    void clear();

    bool tutorialsIsCompleted() const { return completed_; }
    void setTutorialsCompleted(bool completed) { completed_ = completed; }

private:
    RTSTriggerFunctionGetTutorialsCompleted() = default;
    RTSTriggerFunctionGetTutorialsCompleted(const RTSTriggerFunctionGetTutorialsCompleted&) = delete;
    RTSTriggerFunctionGetTutorialsCompleted& operator=(const RTSTriggerFunctionGetTutorialsCompleted&) = delete;

    bool completed_ = false;
};

} // namespace Quarvel
