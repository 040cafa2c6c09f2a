#pragma once

namespace Quarvel {

// The statistics' own HTTP client: a worker sends the queued statistics requests and the
// main thread collects the finished ones once a second.
class QVHttpClient {
public:
    static QVHttpClient* shared();   // created on first use
    static void purge();

    // Hands the finished transfers to their listener; nothing before the client exists.
    static void tick();

    static unsigned getTickCount();   // ticks that found the client since it was made

private:
    QVHttpClient() = default;
    QVHttpClient(const QVHttpClient&) = delete;
    QVHttpClient& operator=(const QVHttpClient&) = delete;
};

} // namespace Quarvel
