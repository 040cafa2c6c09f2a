#include "View/UI/QVBriefIntroductionUI.h"

#include "Platform/Scene/Node.h"

namespace Quarvel {

namespace {
QVBriefIntroductionUI* s_instance = nullptr;
}

QVBriefIntroductionUI* QVBriefIntroductionUI::shared() {
    if (!s_instance) s_instance = new QVBriefIntroductionUI();
    return s_instance;
}

void QVBriefIntroductionUI::purge() {
    delete s_instance;
    s_instance = nullptr;
}

QVBriefIntroductionUI::QVBriefIntroductionUI() : container_(platform::Node::create()) {
    if (container_) container_->retain();
}

QVBriefIntroductionUI::~QVBriefIntroductionUI() {
    if (container_) container_->removeFromParent();
    platform::releaseAndNull(container_);
}

void QVBriefIntroductionUI::hide() {
    ++hideCount_;
    if (container_) container_->removeFromParent();
}

} // namespace Quarvel
