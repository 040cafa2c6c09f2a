#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace platform {

// A text as a reference-counted object, for callbacks that hand over one object.
class String : public Ref {
public:
    static String* create(const std::string& text) {   // autoreleased
        String* object = new String(text);
        object->autorelease();
        return object;
    }
    explicit String(const std::string& text) : text_(text) {}
    const std::string& getCString() const { return text_; }

private:
    std::string text_;
};

} // namespace platform
