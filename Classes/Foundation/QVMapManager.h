#pragma once

#include <map>
#include <memory>

namespace Quarvel {

class IQVMap;

// Base map geometries; only type 2, the default base map, exists.
enum QV_MAP_TYPE {
    QV_MAP_TYPE_DEFAULT_V2 = 2,
};

// Tells which ground map geometry the base uses, and so the map size and zoom range.
class QVMapManager {
public:
    static QVMapManager* shared();   // created on first use with the default map current
    static void purge();

    virtual ~QVMapManager();
    virtual void setMapType(QV_MAP_TYPE type) { currentType_ = type; }
    // The geometry of the current type, or null for a type without one.
    virtual IQVMap* currentMap();

private:
    QVMapManager();
    QVMapManager(const QVMapManager&) = delete;
    QVMapManager& operator=(const QVMapManager&) = delete;

    std::map<QV_MAP_TYPE, std::unique_ptr<IQVMap>> maps_;
    QV_MAP_TYPE currentType_ = QV_MAP_TYPE_DEFAULT_V2;
};

} // namespace Quarvel
