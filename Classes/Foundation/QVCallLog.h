#pragma once

#include <string>
#include <vector>

namespace Quarvel {

// The order in which the steps of a frame ran. Replays stay in step only while every
// frame runs its steps in the same order, so the steps that the frame loop calls note
// themselves here while a list is set; with none set, noting costs one test.
class QVCallLog {
public:
    // The list that receives the notes from now on (not owned); null stops noting.
    static void setLog(std::vector<std::string>* log);
    static std::vector<std::string>* getLog();
    static void note(const char* call);
};

} // namespace Quarvel
