#include "View/UI/QVChatUI.h"

namespace Quarvel {

namespace {
QVChatUI* s_chat = nullptr;
}

QVChatUI* QVChatUI::shared() {
    if (!s_chat) s_chat = new QVChatUI();
    return s_chat;
}

void QVChatUI::purge() {
    platform::releaseAndNull(s_chat);
}

void QVChatUI::setChatInfo(const std::string& channel, int count) {
    showType_ = channel.empty() ? 0 : (channel == "w" ? 1 : 2);
    chatNum_ = count > 99 ? 99 : count;
}

} // namespace Quarvel
