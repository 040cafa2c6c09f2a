#pragma once

namespace Quarvel {

// The log of resource changes that the server checks with the next base save.
class QVResourceValidation {
public:
    static QVResourceValidation* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVResourceValidation() = default;
    QVResourceValidation(const QVResourceValidation&) = delete;
    QVResourceValidation& operator=(const QVResourceValidation&) = delete;
};

} // namespace Quarvel
