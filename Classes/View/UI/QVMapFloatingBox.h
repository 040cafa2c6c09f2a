#pragma once

#include "Platform/Core/Math.h"
#include "View/Core/QVUIElement.h"

namespace Quarvel {

class QVData;

// The popup over a tapped world-map fort: who holds it and the way on to view it.
class QVMapFloatingBox : public QVUIElement {
public:
    static QVMapFloatingBox* shared();   // created on first use and kept
    static void purge();
    ~QVMapFloatingBox() override;

    // Shows the fort record (retained; a null record changes nothing) over its ground point.
    using QVUIElement::init;
    void init(QVData* record, const platform::Vec2& groundPosition);
    void show();
    void hide();
    // Views (true) or attacks (false) the fort's base.
    void attack(bool isView);

    QVData* getRecord() const { return record_; }
    const platform::Vec2& getStoredPosition() const { return storedPosition_; }
    const platform::Vec2& getGroundPosition() const { return groundPosition_; }

private:
    QVMapFloatingBox() = default;
    QVData* record_ = nullptr;   // retained
    platform::Vec2 groundPosition_;
    platform::Vec2 storedPosition_;
};

} // namespace Quarvel
