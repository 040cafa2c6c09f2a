/*
 * Holds counted references to requests in a queue whose first frozen_ entries belong to the save
 * in flight. addRequests appends behind that mark, getPreSaveRequests sets it, and clearSaveStatus
 * cuts the queue at it.
 */
#include "Game/QVPreSaveRequest.h"

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
QVPreSaveRequest* instance = nullptr;
}

QVPreSaveRequest* QVPreSaveRequest::shared() {
    if (!instance) instance = new QVPreSaveRequest();
    return instance;
}

void QVPreSaveRequest::purge() {
    delete instance;
    instance = nullptr;
}

QVPreSaveRequest::~QVPreSaveRequest() {
    clear();
}

void QVPreSaveRequest::clear() {
    for (QVData* request : requests_) request->release();
    requests_.clear();
    frozen_ = 0;
}

void QVPreSaveRequest::addRequests(QVData* request) {
    if (!request) return;
    request->retain();
    requests_.push_back(request);
}

std::string QVPreSaveRequest::getPreSaveRequests() {
    // With two requests queued the mark becomes 2; a third added later stays out of the text until
    // clearSaveStatus resets the mark to 0.
    if (frozen_ == 0) frozen_ = static_cast<int>(requests_.size());
    if (frozen_ == 0) return "";
    QVData* list = new QVData(QVData::DATA_TYPE_ARRAY);
    for (int i = 0; i < frozen_; ++i) list->add(requests_[i]);
    const std::string text = list->toString();
    list->release();
    return text;
}

void QVPreSaveRequest::clearSaveStatus() {
    if (frozen_ == 0) return;
    // The queue's references are given back first, as erase drops only the pointers.
    for (int i = 0; i < frozen_; ++i) requests_[i]->release();
    requests_.erase(requests_.begin(), requests_.begin() + frozen_);
    frozen_ = 0;
}

QVData* QVPreSaveRequest::getRequest(int index) const {
    return index >= 0 && index < getCount() ? requests_[index] : nullptr;
}

} // namespace Quarvel
