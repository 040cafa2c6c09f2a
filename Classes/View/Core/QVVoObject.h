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

namespace Quarvel {

// A row of the battle unit lists: a group's hero and unit types with its dead and deployed units.
class QVVoBattleUnit : public QVVoObject {
public:
    int heroType = 0;
    int unitType = 0;
    int deadCount = 0;
    int deployCount = 0;
};

// A row of the battlefield model.
class QVVoBattlefield : public QVVoObject {};

// A row of the store tab of the build dialog; the first number is the item's store category.
class QVVoStore : public QVVoObject {
public:
    int category = -1;
    int value = -1;
    bool flag = false;
    std::string text;
};

// A category row of the store tab.
class QVVoStoreCategory : public QVVoObject {
public:
    int first = 0;
    int second = 1;
    int third = -1;
    int fourth = 0;
};

} // namespace Quarvel
