#pragma once

#include <string>

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The busy indicator over the screen while a request is answered.
class QVLoading : public platform::Layer {
public:
    static QVLoading* create();
    // Shows the indicator in the loading layer with the message, once.
    static void show(const std::string& message);
    const std::string& getMessage() const { return message_; }

private:
    std::string message_;
};

} // namespace Quarvel
