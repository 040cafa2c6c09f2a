#pragma once

#include <string>

namespace Quarvel {

// The player's social-network friends and the account's link to the social network.
class QVFriendManager {
public:
    static QVFriendManager* shared();   // created on first use
    static void purge();
    void clear();

    // Reads the social-network data; the action text says what follows the answer.
    void getFaceBookDatas(const std::string& action);

    unsigned getRequestCount() const { return requestCount_; }
    const std::string& getLastAction() const { return lastAction_; }

private:
    QVFriendManager() = default;
    QVFriendManager(const QVFriendManager&) = delete;
    QVFriendManager& operator=(const QVFriendManager&) = delete;

    unsigned requestCount_ = 0;
    std::string lastAction_;
};

} // namespace Quarvel
