#pragma once

namespace Quarvel {

// The attack session: the attacked base, the battle's running state and its loot.
class QVAttack {
public:
    static QVAttack* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVAttack() = default;
    QVAttack(const QVAttack&) = delete;
    QVAttack& operator=(const QVAttack&) = delete;
};

} // namespace Quarvel
