#pragma once

namespace Quarvel {

// Keeps the preloaded part of the start-up answer: opponents for the world map and hero draw offers.
class QVPreloadedData {
public:
    static QVPreloadedData* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVPreloadedData() = default;
    QVPreloadedData(const QVPreloadedData&) = delete;
    QVPreloadedData& operator=(const QVPreloadedData&) = delete;
};

} // namespace Quarvel
