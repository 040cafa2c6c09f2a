#pragma once

namespace Quarvel {

// The credit store: what credits buy and the purchases waiting for the next save.
class QVStore {
public:
    static QVStore* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVStore() = default;
    QVStore(const QVStore&) = delete;
    QVStore& operator=(const QVStore&) = delete;
};

} // namespace Quarvel
