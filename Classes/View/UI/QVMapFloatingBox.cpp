#include "View/UI/QVMapFloatingBox.h"

#include <algorithm>

#include "Engine/RTSDirector.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Game/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Model/QVBuilding.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIUtilies.h"
#include "View/UI/QVWorldMap.h"

namespace Quarvel {

namespace {
QVMapFloatingBox* instance = nullptr;
}

QVMapFloatingBox* QVMapFloatingBox::shared() {
    if (!instance) {
        instance = new QVMapFloatingBox();
        instance->QVUIElement::init();
    }
    return instance;
}

void QVMapFloatingBox::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVMapFloatingBox::~QVMapFloatingBox() {
    platform::releaseAndNull(record_);
}

void QVMapFloatingBox::init(QVData* record, const platform::Vec2& groundPosition) {
    if (!record) return;
    platform::assignRetained(record_, record);
    groundPosition_ = groundPosition;
    const float s = QVUIUtilies::getFitScreenScale();
    const float W = 190 * s, Hb = 70 * s, H2 = 100 * s;
    const int B = static_cast<int>(W + 40);
    const int kind = record->getInteger("bt");
    const bool viewed = QVStorage::shared()->getValue("view_look" + std::to_string(record->getInteger("id"))) == "true";
    const int state = record->getInteger("st");
    tipKey_.clear();
    nameText_.clear();
    lootShown_ = false;
    extraWidth_ = 0;
    bool content = true;
    int width = B;
    int height = height_;
    if (state == -1) {
        const QVBuilding* tower = QVEntityManager::shared()->getWatchTower();
        tipKey_ = tower && tower->getCountdownUpgrade() >= 1 ? "radar_upgrading" : "to_upgrade_tip";
        height = static_cast<int>(Hb + 120);
    } else if (state == 1) {
        tipKey_ = "world_base_captured";
        width = static_cast<int>(B + W / 2);
        height = 160;
    } else if (kind == 9) {
        height = static_cast<int>(Hb + 40);
    } else if (kind == 1 || kind == 2) {
        const std::string name = record->getString("n") ? record->getString("n") : "";
        QVLanguage* language = QVLanguage::shared();
        nameText_ = name.empty() ? language->getText("enemy_uid", "%d", record->getInteger("id"))
                                 : language->getText("enemy_uid", "%s", name.c_str());
        height = static_cast<int>(H2 + 50 + Hb / 2);
    } else {
        content = false;
    }
    if (content) {
        if (state != -1 && state != 1 && (kind == 1 || kind == 2 || kind == 9) && viewed) {
            lootShown_ = true;
            const char* keys[3] = {"rr1", "rr2", "rr3"};
            for (int i = 0; i < 3; ++i) loot_[i] = static_cast<int>(record->getDouble(keys[i]) / 2);
            const QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
            uraniumShown_ = centre && centre->getLevel() > 4 && loot_[2] > 0;
            height += 10;
            extraWidth_ = 200;
        }
        width_ = width;
        height_ = height;
    }
    QVWorldMap* map = QVGlobals::shared()->worldMap;
    const platform::Vec2 screen = RTSDirector::getInstance()->convertToUI(
        platform::Vec3(groundPosition.x, 0, groundPosition.y), map ? map->getContainer() : nullptr);
    place(platform::Vec2(screen.x, platform::Director::shared().getWinSize().height - screen.y));
}

void QVMapFloatingBox::place(const platform::Vec2& p) {
    const platform::Size& win = platform::Director::shared().getWinSize();
    below_ = p.y + height_ + 18 > win.height;
    const float y = below_ ? p.y - (height_ + 18) : p.y + 18;
    const int half = width_ / 2;
    bool left = false;
    float x = p.x;
    if (p.x + half > win.width) {
        x = win.width - half;
    } else if (p.x - half < 0) {
        x = static_cast<float>(half);
        left = true;
    }
    float ax = (left ? p.x - 10 : p.x + 10) - x;
    ax = std::min(std::max(ax, static_cast<float>(-half + 20)), static_cast<float>(half - 20));
    arrowPosition_ = platform::Vec2(ax, p.y - y);
    arrowFlippedY_ = below_;
    arrowFlippedX_ = left;
    storedPosition_ = platform::Vec2(x, y);
}

void QVMapFloatingBox::show() {
    setPosition(storedPosition_);
    setVisible(true);
}

void QVMapFloatingBox::hide() {
    setVisible(false);
}

void QVMapFloatingBox::attack(bool isView) {
    if (!record_) return;
    auto* target = new QVBaseObject(record_);
    QVAttack::shared()->setTarget(target);
    target->release();
    hide();
    QVAttack::shared()->attackViewBase(isView);
}

} // namespace Quarvel
