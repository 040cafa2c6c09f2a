#include "Model/QVFriendManager.h"

namespace Quarvel {

namespace {
QVFriendManager* instance = nullptr;
}

QVFriendManager* QVFriendManager::shared() {
    if (!instance) instance = new QVFriendManager();
    return instance;
}

void QVFriendManager::purge() {
    delete instance;
    instance = nullptr;
}

void QVFriendManager::clear() {
    requestCount_ = 0;
    lastAction_.clear();
}

void QVFriendManager::getFaceBookDatas(const std::string& action) {
    ++requestCount_;
    lastAction_ = action;
}

} // namespace Quarvel
