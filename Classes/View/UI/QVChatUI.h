#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The chat button of the HUD with its badge of unread messages.
class QVChatUI : public platform::Ref {
public:
    static QVChatUI* shared();
    static void purge();

    // Channel type 0 for an empty channel, 1 for "w", 2 for anything else; the count is
    // capped at 99.
    void setChatInfo(const std::string& channel, int count);
    int getshowType() const { return showType_; }
    int getchatNum() const { return chatNum_; }

private:
    QVChatUI() = default;

    int showType_ = 0;
    int chatNum_ = 0;
};

} // namespace Quarvel
