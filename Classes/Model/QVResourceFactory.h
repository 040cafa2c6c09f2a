#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// A building that produces a resource over time into its own stock until it is
// collected.
class QVResourceFactory : public QVBuilding {
public:
    // Producing unless the record says "pr" 0; the stored amount from "st".
    explicit QVResourceFactory(QVData* record);

    // The amount produced in that many seconds: produce x seconds x power rate / cycle.
    virtual float getProduction(int seconds);
    virtual void setProducing(bool producing) { producing_ = producing; }
    bool isProducing() const { return producing_; }
    float getStored() const { return stored_; }
    int getKind() const { return kind_; }

protected:
    float stored_ = 0;
    bool producing_ = true;
    int kind_ = 0;   // RESOURCE_TYPE of the product
};

} // namespace Quarvel
