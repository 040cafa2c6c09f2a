#pragma once

#include <functional>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// A distribution channel: the store platform that logs the player in and takes real-money
// payments for credit packs. The base does nothing and is always logged in once started.
class QVIChannel : public platform::Ref {
public:
    ~QVIChannel() override;
    virtual void init();
    virtual void checkOwned();
    // Called with {"r": 0} (no update) when a function is given.
    virtual void checkAppUpdate(std::function<void(QVData*)> done);
    virtual void login(std::function<void(QVData*)> done);
    virtual void buy(std::string orderId, std::string productId);
    virtual void showCenter();
    virtual void tick();
    virtual void logout();
    virtual bool isBillingSupport() const;

    // The channel class's name, as switchTo names it.
    virtual const char* getClassName() const { return "QVIChannel"; }

    bool isLogined() const { return logined_; }
    // The login user's server id, 1 without a login user.
    static int getSid();

protected:
    bool logined_ = false;
};

} // namespace Quarvel
