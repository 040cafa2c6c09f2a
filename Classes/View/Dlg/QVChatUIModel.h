#pragma once

#include <vector>

#include "Platform/Core/Ref.h"
#include "View/Core/IQVTableViewModel.h"

namespace Quarvel {

class QVVoChatMessage;
class QVVoObject;

// The chat list as the chat dialog's table shows it: the newest message first.
class QVChatUIModel : public IQVTableViewModel, public platform::Ref {
public:
    ~QVChatUIModel() override;
    void initDataList(const std::vector<QVVoChatMessage*>& messages);
    bool onTableViewItemClick(QVVoObject* row, int action) override;
    QVVoChatMessage* getSelected() const { return selected_; }

private:
    void releaseShown();

    QVVoChatMessage* selected_ = nullptr;   // retained
    // The messages the rows point at, held so that a history load emptying the chat
    // model's list leaves no row pointing at a released message.
    std::vector<QVVoChatMessage*> shown_;
};

} // namespace Quarvel
