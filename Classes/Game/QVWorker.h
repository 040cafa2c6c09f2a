#pragma once

namespace Quarvel {

class QVBuilding;

// The base's single builder: one construction or upgrade at a time, and every build or
// upgrade command asks it first.
class QVWorker {
public:
    // A building other than the current one becomes the current one; null or the same
    // building changes nothing.
    void assign(QVBuilding* building) {
        if (building && building != building_) building_ = building;
    }
    void cancel() { building_ = nullptr; }
    bool isBusy() const { return building_ != nullptr; }
    QVBuilding* getBuilding() const { return building_; }

private:
    QVBuilding* building_ = nullptr;   // not owned
};

} // namespace Quarvel
