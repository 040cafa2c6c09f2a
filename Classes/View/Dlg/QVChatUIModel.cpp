/*
 * Turns a list of chat messages into table rows and remembers the one the player clicked. The rows
 * are given raw pointers, so shown_ keeps one retain per message while they are in use, and
 * selected_ keeps its own, which lets the picked message outlive a refill.
 */
#include "View/Dlg/QVChatUIModel.h"

#include "Model/QVVoChatMessage.h"
#include "View/Core/QVVoObject.h"

namespace Quarvel {

QVChatUIModel::~QVChatUIModel() {
    IQVTableViewModel::clear();
    releaseShown();
    platform::releaseAndNull(selected_);
}

void QVChatUIModel::releaseShown() {
    for (QVVoChatMessage* message : shown_) {
        if (message) message->release();
    }
    shown_.clear();
}

void QVChatUIModel::initDataList(const std::vector<QVVoChatMessage*>& messages) {
    // The old rows go before the messages they point at are released.
    IQVTableViewModel::clear();
    releaseShown();
    for (QVVoChatMessage* message : messages) {
        if (message) message->retain();
        shown_.push_back(message);
    }
    const int count = static_cast<int>(messages.size());
    for (int row = 0; row < count; ++row) {
        QVVoObject* object = new QVVoObject();
        object->id = row;
        // With three messages, row 0 takes index 2 and row 2 takes index 0.
        object->data = messages[static_cast<size_t>(count - 1 - row)];   // the newest on top
        setRow(row, object);
    }
}

bool QVChatUIModel::onTableViewItemClick(QVVoObject* row, int) {
    QVVoChatMessage* message = row ? dynamic_cast<QVVoChatMessage*>(row->data) : nullptr;
    // Retained before the old selection is released, since a second click on the same row makes
    // both the same object.
    if (message) message->retain();
    platform::releaseAndNull(selected_);
    selected_ = message;
    return message != nullptr;
}

} // namespace Quarvel
