#pragma once

namespace Quarvel {

// The player's account record: login, registration and device links go through it.
class QVAccount {
public:
    static QVAccount* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVAccount() = default;
    QVAccount(const QVAccount&) = delete;
    QVAccount& operator=(const QVAccount&) = delete;
};

} // namespace Quarvel
