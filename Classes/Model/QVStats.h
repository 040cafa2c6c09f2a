#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The game's statistics: events reported to the statistics server.
class QVStats : public platform::Ref {
public:
    static QVStats* shared();
    static void purge();

    // An "error" event whose text is the code followed by the text.
    void reportError(int code, const std::string& text);
    void reportEvent(const std::string& name, const std::string& text);

    // The events reported so far: (name, text), in order.
    const std::vector<std::pair<std::string, std::string>>& getEvents() const { return events_; }

private:
    QVStats() = default;

    std::vector<std::pair<std::string, std::string>> events_;
};

} // namespace Quarvel
