#pragma once

namespace Quarvel {

// Central handling of the server's error codes: popups, reloads and the halted state.
class QVErrorHandler {
public:
    static QVErrorHandler* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVErrorHandler() = default;
    QVErrorHandler(const QVErrorHandler&) = delete;
    QVErrorHandler& operator=(const QVErrorHandler&) = delete;
};

} // namespace Quarvel
