/*
 * Shows a few labels over a building, all held by one retained container node. show attaches the
 * container if it has no parent, moves it to the building, makes the labels the first time and
 * refills their texts. hide only detaches the container, so the same labels serve the next
 * building. After purge the next shared call builds a new instance.
 */
#include "View/UI/QVBriefIntroductionUI.h"

#include <string>

#include "Foundation/RTSDirector.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVBuilding.h"
#include "Platform/Draw/Label.h"
#include "Platform/Scene/Node.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVMaskBlackLayer.h"

namespace Quarvel {

namespace {

QVBriefIntroductionUI* s_instance = nullptr;
const platform::Color3B kBlue(102, 204, 255);

platform::Label* makeLabel(platform::Node* parent, float size, float width, float height,
                           platform::TextHAlignment align, const platform::Vec2& anchor, const platform::Vec2& at,
                           const platform::Color3B& colour) {
    platform::Label* label = platform::Label::createWithSystemFont("", "Helvetica-Bold", size);
    label->setDimensions(width, height);
    label->setHorizontalAlignment(align);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

void stroke(platform::Label* label, const std::string& text) {
    QVUIFacade::setTextAndStroke(label, text.c_str(), 1, platform::Color3B(0, 0, 0));
}

} // namespace

QVBriefIntroductionUI* QVBriefIntroductionUI::shared() {
    if (!s_instance) s_instance = new QVBriefIntroductionUI();
    return s_instance;
}

void QVBriefIntroductionUI::purge() {
    delete s_instance;
    s_instance = nullptr;
}

QVBriefIntroductionUI::QVBriefIntroductionUI() : container_(platform::Node::create()) {
    // This reference keeps the container and its labels alive between hide and the next show, when
    // no parent holds it.
    if (container_) container_->retain();
}

QVBriefIntroductionUI::~QVBriefIntroductionUI() {
    // Detached first, because a parent's own reference would keep the node on the screen after
    // ours is gone.
    if (container_) container_->removeFromParent();
    platform::releaseAndNull(container_);
}

void QVBriefIntroductionUI::show(QVBuilding* building) {
    if (!building || !container_) return;
    QVGameLayer* layer = QVGameLayer::shared();
    // A second show without a hide skips this and only moves the container and renews the texts.
    if (!container_->getParent() && layer) {
        if (platform::Node* effects = layer->getUpperBuildingEffectLayer()) {
            effects->addChild(container_, 999999);
            RTSDirector::getInstance()->setAerialView(container_, RTSDirector::NO_ANGLE);
        }
    }
    // A building without a display node leaves the container where it was.
    if (platform::Node* display = building->getDisplayNode()) container_->setPosition3D(display->getPosition3D());

    const platform::Vec2 centre(0.5f, 0.5f);
    // name_ stands for all four labels, which are made together and owned by the container.
    if (!name_) {
        name_ = makeLabel(container_, 20, 200, 25, platform::TextHAlignment::CENTER, centre, platform::Vec2(0, 50),
                          platform::Color3B(255, 255, 255));
        level_ = makeLabel(container_, 18, 60, 20, platform::TextHAlignment::CENTER, centre, platform::Vec2(0, 30),
                           kBlue);
        healthTitle_ = makeLabel(container_, 18, 100, 20, platform::TextHAlignment::RIGHT, platform::Vec2(1, 0.5f),
                                 platform::Vec2(-20, -50), kBlue);
        // Title and value share one point: the title's box ends there and the value's begins, so
        // they span x from -120 to -20 and from -20 to 60.
        healthValue_ = makeLabel(container_, 18, 80, 20, platform::TextHAlignment::RIGHT, platform::Vec2(0, 0.5f),
                                 platform::Vec2(-20, -50), kBlue);
    }
    const bool hidden = building->isHidden();
    const bool fogged = layer && layer->getMaskBlackLayer() && QVMaskBlackLayer::isFogBuilding(building);
    QVLanguage* texts = QVLanguage::shared();
    QVItem* item = building->getItem();
    stroke(name_, hidden ? "???" : (item ? item->name : std::string()));
    // The level is withheld only when the building is both hidden and fogged; hidden alone, it
    // still shows its number.
    if (hidden && fogged) {
        stroke(level_, texts->getText("level_single", "%s", "?"));
        level_->setVisible(false);
    } else {
        stroke(level_, texts->getText("level_single", "%d", static_cast<int>(building->getLevel())));
        level_->setVisible(true);
    }
    // A building with no life left shows neither health label, and their old texts stay unread.
    const bool alive = building->getLife() > 0;
    healthTitle_->setVisible(alive);
    healthValue_->setVisible(alive);
    if (alive) {
        stroke(healthTitle_, texts->getGame("health_label") + ":");
        stroke(healthValue_, hidden ? "???" : std::to_string(static_cast<int>(building->getLife())));
    }
    // Has to come after the life check, since it overrides the visibility set there.
    if (hidden) {
        healthTitle_->setVisible(false);
        healthValue_->setVisible(false);
    }
    container_->set3D(true);
    container_->setCameraAppliedToChildren(true);
}

void QVBriefIntroductionUI::hide() {
    ++hideCount_;
    if (container_) container_->removeFromParent();
}

} // namespace Quarvel
