#pragma once

#include <string>

#include "Game/QVIChannel.h"

namespace Quarvel {

// The maker's own payment service on the Java side; logged in as soon as it starts.
class QVNuvaroChannel : public QVIChannel {
public:
    static QVNuvaroChannel* shared();   // created on first use
    static void purge();

    void init() override;
    void buy(std::string orderId, std::string productId) override;
    const char* getClassName() const override { return "QVNuvaroChannel"; }

    // The payment screen's result: kind "PAY" with "SUCCESS" or anything else (a failure).
    void handle(const std::string& kind, const std::string& result);

    // The price in cents as the service takes it, rounded to the nearest cent.
    static int toCents(float price);

private:
    QVNuvaroChannel() = default;
};

} // namespace Quarvel
