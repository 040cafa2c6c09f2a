#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// One row of a model-bound list: an id, a name, an icon and the row's source record.
class QVVoObject : public platform::Ref {
public:
    ~QVVoObject() override = default;

    int id = 0;
    std::string name;
    std::string icon;            // an image name such as "<item id>_lv1.png"
    platform::Ref* data = nullptr;   // the row's source record, not owned
};

} // namespace Quarvel
