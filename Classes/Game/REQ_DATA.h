#pragma once

#include <functional>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// One request waiting in the gateway's queue or in flight: where it goes, its module and
// action, the gateway's own copy of the request record, and who receives the answer.
struct REQ_DATA {
    typedef std::function<void(QVData* answer)> Callback;

    // Copies the url, takes "mod" and "act" from the data, retains the target and takes
    // over the caller's reference on data (already a copy).
    REQ_DATA(const std::string& url, QVData* data, platform::Ref* target, Callback callback);
    ~REQ_DATA();   // releases the data and the target
    REQ_DATA(const REQ_DATA&) = delete;
    REQ_DATA& operator=(const REQ_DATA&) = delete;

    int age = 0;                    // whole seconds in flight
    std::string url;
    std::string mod;
    std::string act;
    QVData* data = nullptr;         // owned
    platform::Ref* target = nullptr;   // retained
    Callback callback;
};

} // namespace Quarvel
