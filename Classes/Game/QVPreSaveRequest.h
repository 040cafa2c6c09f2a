#pragma once

namespace Quarvel {

// Queues the base-changing requests that travel inside the next base save.
class QVPreSaveRequest {
public:
    static QVPreSaveRequest* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVPreSaveRequest() = default;
    QVPreSaveRequest(const QVPreSaveRequest&) = delete;
    QVPreSaveRequest& operator=(const QVPreSaveRequest&) = delete;
};

} // namespace Quarvel
