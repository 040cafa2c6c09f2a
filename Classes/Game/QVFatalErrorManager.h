#pragma once

namespace Quarvel {

// The popup of fatal errors (lost connection, session expired), which offers a reload.
class QVFatalErrorManager {
public:
    static QVFatalErrorManager* shared();   // created on first use
    static void purge();
    void clear();

    void hide();

    unsigned getHideCount() const { return hideCount_; }

private:
    QVFatalErrorManager() = default;
    QVFatalErrorManager(const QVFatalErrorManager&) = delete;
    QVFatalErrorManager& operator=(const QVFatalErrorManager&) = delete;

    unsigned hideCount_ = 0;
};

} // namespace Quarvel
