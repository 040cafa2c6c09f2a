#pragma once

#include <string>
#include <vector>

namespace Quarvel {

class QVData;

// Queues the base-changing requests (store purchases, debris clearing, hero draws, an
// attack check) that the server runs together with the next base save. The first text
// built for a save freezes the entries it carries: entries queued meanwhile go with the
// next save, a failed save sends the same frozen entries again, and only the
// acknowledgement drops them, so nothing is lost or sent twice.
class QVPreSaveRequest {
public:
    static QVPreSaveRequest* shared();   // created on first use
    static void purge();
    // Releases every request and unfreezes (the world is cleared, or the requests went
    // out with an attack check).
    void clear();

    // Appends a request object (retained); null is ignored.
    void addRequests(QVData* request);
    // The save's "presave": a JSON array of the frozen requests, freezing the queued ones
    // when nothing is frozen yet; empty when there is nothing to send.
    std::string getPreSaveRequests();
    // The save was acknowledged: the frozen requests leave, later ones stay in order.
    void clearSaveStatus();

    int getCount() const { return static_cast<int>(requests_.size()); }
    int getFrozenCount() const { return frozen_; }
    QVData* getRequest(int index) const;   // borrowed, or null

private:
    QVPreSaveRequest() = default;
    ~QVPreSaveRequest();
    QVPreSaveRequest(const QVPreSaveRequest&) = delete;
    QVPreSaveRequest& operator=(const QVPreSaveRequest&) = delete;

    std::vector<QVData*> requests_;   // one reference each, oldest first
    int frozen_ = 0;                  // the first this many went out with the save in flight
};

} // namespace Quarvel
