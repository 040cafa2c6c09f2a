#include "View/Core/QVUIFacade.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Model/QVWeaponFactory.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "Foundation/QVLabelUtil.h"
#include "View/Core/QVLoading.h"
#include "View/Core/QVLoadingSwitch.h"
#include "View/Core/QVMaskLayer.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVCreditsCostDlg.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/QVRepairDlg.h"
#include "View/Dlg/QVRobotDlg.h"
#include "View/Dlg/QVSpeedUpDlg.h"
#include "View/UI/QVBriefIntroductionUI.h"
#include "View/UI/QVGameScene.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineMessageUI.h"

namespace Quarvel {

namespace {

// A countdown of the under-attack popup never starts above this.
constexpr int kMaxAttackSeconds = 330;
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kShort(255, 153, 0);   // not enough to pay
const platform::Color4B kBlack(0, 0, 0, 255);

struct FacadeState {
    QVMaskLayer* mask = nullptr;   // retained once made
    // The record the update popup's buttons get; the message box does not keep it, so
    // the facade does until the next update popup.
    QVData* updateRecord = nullptr;
};

FacadeState& state() {
    static FacadeState facade;
    return facade;
}

std::string text(const char* value) { return value ? value : ""; }

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }
std::string messages(const char* key) { return QVLanguage::shared()->get(key, nullptr, "messages"); }

// Popups without their own handler fall back to the error handler's reload.
void defaultHandler(platform::Ref*& target, QVUIFacade::Handler& handler) {
    if (!target) target = QVErrorHandler::shared();
    if (!handler) handler = static_cast<QVUIFacade::Handler>(&QVErrorHandler::reloadCallback);
}

void playSound(const char* name) {
    RTSAudio::shared()->play(name);
}

} // namespace

QVUIFacade* QVUIFacade::shared() {
    static QVUIFacade facade;
    return &facade;
}

// --- loading screens and floating messages -------------------------------------------

void QVUIFacade::showLoading() { QVLoading::shared()->show(""); }

void QVUIFacade::hideLoading() {
    platform::Layer* layer = QVUILayers::shared()->loadingLayer();
    std::vector<platform::Node*> children = layer->getChildren();
    for (platform::Node* child : children) child->retain();
    for (platform::Node* child : children) {
        if (!dynamic_cast<QVLoadingSwitch*>(child)) child->removeFromParent();
        child->release();
    }
}

bool QVUIFacade::isLoadingShown() {
    for (platform::Node* child : QVUILayers::shared()->loadingLayer()->getChildren()) {
        if (dynamic_cast<QVLoading*>(child)) return true;
    }
    return false;
}

void QVUIFacade::showLoadingSwitch() { QVLoadingSwitch::shared()->showIn(); }
void QVUIFacade::hideLoadingSwitch() { QVLoadingSwitch::shared()->showOut(); }

void QVUIFacade::addScrollTip(const char* tip, int style) {
    if (!tip) return;
    auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    if (layer) layer->addScrollTip(tip, style);
}

void QVUIFacade::clearScrollTip() {
    auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    if (layer) layer->clearScrollTips();
}

void QVUIFacade::addMaskLayer() {
    FacadeState& facade = state();
    if (!facade.mask) platform::assignRetained(facade.mask, QVMaskLayer::create());
    // Above every floating message.
    if (!facade.mask->getParent()) QVUILayers::shared()->scrollTipLayer()->addChild(facade.mask, 10000);
}

void QVUIFacade::removeMaskLayer() {
    if (state().mask && state().mask->getParent()) state().mask->removeFromParentAndCleanup(true);
}

platform::Node* QVUIFacade::getMaskLayer() { return state().mask; }

// --- dialogs ----------------------------------------------------------------------------

void QVUIFacade::closeAllDialogs(bool) {
    playSound("snd_close");
    QVDialogManager::shared()->clear();
    QVRobotDlg::shared()->closeDialog();
}

void QVUIFacade::showConfirm(const char* title, const char* message, platform::Ref* target, const char* label,
                             DataHandler handler, QVData* data, bool showClose, bool closeAfterClick) {
    QVMsgDlg* box = QVMsgDlg::shared();
    box->setInfo(text(title), text(message), target, text(label), handler, data, showClose, closeAfterClick);
    box->openDialog();
}

void QVUIFacade::showConfirm(const char* title, const char* message, platform::Ref* target, const char* label1,
                             OpaqueHandler handler1, const char* label2, OpaqueHandler handler2, bool showClose,
                             bool closeAfterClick) {
    QVMsgDlg* box = QVMsgDlg::shared();
    box->setInfo(text(title), text(message), target, text(label1), handler1, text(label2), handler2, "",
                 static_cast<OpaqueHandler>(nullptr), showClose, closeAfterClick);
    box->openDialog(true);
}

void QVUIFacade::showConfirm(const char* title, const char* message, platform::Ref* target, const char* label1,
                             DataHandler handler1, QVData* data, const char* label2, OpaqueHandler handler2,
                             bool showClose, bool closeAfterClick) {
    QVMsgDlg* box = QVMsgDlg::shared();
    box->setInfo(text(title), text(message), target, text(label1), handler1, text(label2), handler2, "",
                 static_cast<OpaqueHandler>(nullptr), data, showClose, closeAfterClick);
    box->openDialog();
}

void QVUIFacade::showConfirm(const char* title, const char* message, FreeFunction function, const char* label) {
    QVMsgDlg* box = QVMsgDlg::shared();
    box->setInfo(text(title), text(message), text(label), function, true, false);
    box->openDialog();
}

void QVUIFacade::showGetCredits() {
    QVLanguage* language = QVLanguage::shared();
    const std::string credits = game("credits_label");
    const std::string message = text(language->getText("no_credits_to_pay", "%s", credits.c_str()));
    const std::string label = text(language->getText("btn_buy_credits", "%s", credits.c_str()));
    showConfirm("", message.c_str(), &QVUIFacade::showGetCreditsCallback, label.c_str());
}

void QVUIFacade::showGetCreditsCallback() {
    close();
    QVRechargeDlg::shared()->openDialog();
}

void QVUIFacade::showCreditsDlg(const char* title, const char* message, int credits, platform::Ref* target,
                                OpaqueHandler handler, const char* buttonLabel) {
    QVCreditsCostDlg* dialog = QVCreditsCostDlg::create();
    if (!dialog) return;
    dialog->setup(text(title), text(message), credits, target, handler);
    dialog->openDialog();
    if (!text(buttonLabel).empty()) dialog->setBtnLabel(buttonLabel);
}

void QVUIFacade::showDozerBusy(platform::Ref* target, OpaqueHandler handler) {
    QVDozerBusyDlg::share()->showDialog(target, "", handler);
}

void QVUIFacade::showRobot(const char* title, const char* message, bool showClose, platform::Ref* target,
                           const char* buttonLabel, Handler handler) {
    QVRobotDlg::shared()->showDialog(text(title), text(message), target, text(buttonLabel), handler, showClose);
}

// --- credit-spending dialogs ------------------------------------------------------------

void QVUIFacade::showSpeedup(int seconds, QVBuilding* building) {
    if (!building || !building->isPlaced()) return;
    QVSpeedUpDlg* dialog = QVSpeedUpDlg::create(seconds, dynamic_cast<QVWeaponFactory*>(building));
    if (!dialog) return;
    dialog->openDialog(true);
    dialog->skipDlg();
}

void QVUIFacade::showSpeedup(QVBuilding* building) {
    if (!building || !building->isPlaced()) return;
    QVSpeedUpDlg* dialog = QVSpeedUpDlg::create(building);
    if (!dialog) return;
    dialog->openDialog(true);
    dialog->skipDlg();
}

void QVUIFacade::showSpeedup(QVItem* researchItem) {
    if (!researchItem) return;
    QVAcademy* academy = QVAcademy::shared();
    const int left = academy->getTime(researchItem->id);
    const int total = academy->getTotalTime(researchItem->id);
    const int credits = static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(left > 0 ? left : 0),
                                                                  static_cast<uint32_t>(total > 0 ? total : 0)));
    if (QVLoginUser::shared()->getCredits() < credits) {
        showGetCredits();
        return;
    }
    QVSpeedUpDlg* dialog = QVSpeedUpDlg::create(researchItem);
    if (!dialog) return;
    dialog->openDialog(true);
    dialog->skipDlg();
}

bool QVUIFacade::showGetResources(QVData* cost, QVData* context, platform::Ref* target, ResourceHandler handler) {
    QVData* missing = new QVData(QVData::DATA_TYPE_OBJECT);
    QVGameWorld::shared()->calcResourceNeed(cost, missing);
    if (missing->getInteger("total") == 0) {
        missing->release();
        return false;
    }
    QVGetResourceDlg* dialog = QVGetResourceDlg::getResource(missing, context, target, handler);
    missing->release();
    if (!dialog) return true;
    dialog->openDialog(true);
    dialog->skipDlg();
    playSound("snd_error");
    return true;
}

void QVUIFacade::showRepair(bool flag) {
    if (!QVGameScene::inDisplay()) return;
    QVData* damage = new QVData(QVData::DATA_TYPE_OBJECT);
    QVEntityManager* entities = QVEntityManager::shared();
    entities->damageCheck(damage, flag);
    if (damage->getInteger("buildingsDamaged") > 0) {
        entities->startRepairs();
        if (QVRepairDlg* dialog = QVRepairDlg::create(damage)) dialog->openDialog(true);
    }
    damage->release();
}

// --- what the base shows over its buildings -----------------------------------------

void QVUIFacade::showBriefIntroduction(QVBuilding* building) { QVBriefIntroductionUI::shared()->show(building); }

void QVUIFacade::hideGiftBubble() { QVGoldMineMessageUI::shared()->hideBox(); }

void QVUIFacade::resetGiftBubblePosition() { QVGoldMineMessageUI::shared()->resetBoxPostion(); }

// --- server-level popups --------------------------------------------------------------

void QVUIFacade::showFatalError(platform::Ref* target, Handler handler) {
    hideLoadingSwitch();
    QVGlobals::shared()->halted = true;
    QVFatalErrorManager::shared()->show(target, handler, false);
}

void QVUIFacade::showNetworkError(platform::Ref* target, Handler handler) {
    hideLoadingSwitch();
    QVGlobals::shared()->halted = true;
    QVFatalErrorManager::shared()->show(target, handler, true);
}

void QVUIFacade::hideFatalError() {
    QVFatalErrorManager::shared()->hide();
}

void QVUIFacade::showShutdown(int seconds, platform::Ref* target, Handler handler) {
    closeAllDialogs(false);
    QVGlobals::shared()->halted = true;
    defaultHandler(target, handler);
    QVRobotDlg* robot = QVRobotDlg::shared();
    robot->showDialog("", messages("server_under_maintenance"), target, game("btn_reconnect"), handler, false);
    robot->isShowCommander(false);
    robot->setLeftTime(0);
    if (seconds > 0) robot->setLeftTime(seconds);
}

void QVUIFacade::showUnderAttack(int seconds, const std::string& attackerName, platform::Ref* target,
                                 Handler handler) {
    hideLoading();
    hideFatalError();
    hideShutdown();
    closeAllDialogs(false);
    QVGlobals::shared()->halted = true;
    defaultHandler(target, handler);
    QVRobotDlg* robot = QVRobotDlg::shared();
    robot->setAttackerName(attackerName);
    // A negative time also starts the longest countdown.
    robot->setLeftTime(seconds < 0 || seconds > kMaxAttackSeconds ? kMaxAttackSeconds : seconds);
    robot->showDialog(messages("under_attack_title_1"), messages("under_attack_des_1"), target,
                      game("btn_reconnect"), handler, false);
}

void QVUIFacade::showBlocked(QVData* reply, platform::Ref* target, Handler handler) {
    QVGlobals::shared()->halted = true;
    if (!reply) return;
    const int64_t due = reply->getLongLong("block_due");
    if (due < 1) return;
    QVLoginUser* user = QVLoginUser::shared();
    user->setUserId(reply->getInteger("userid"));
    if (reply->hasProperty("sid")) user->setServerId(reply->getInteger("sid"));
    std::time_t when = static_cast<std::time_t>(due);
    std::tm local{};
    localtime_r(&when, &local);
    const std::string date = text(QVLanguage::shared()->getText("blocked_due", "%d%d%d", local.tm_year + 1900,
                                                                local.tm_mon + 1, local.tm_mday));
    QVErrorHandler::shared()->setBlockTip(date);
    QVRobotDlg::shared()->showDialog("", game("blocked") + "\n" + date, target, game("btn_appeal"), handler, false);
}

void QVUIFacade::showVersionUpdate(const std::string& url, bool forced, const std::string&) {
    QVGlobals::shared()->halted = true;
    FacadeState& facade = state();
    platform::releaseAndNull(facade.updateRecord);
    facade.updateRecord = new QVData(QVData::DATA_TYPE_OBJECT);
    facade.updateRecord->set("url", url.c_str());
    QVErrorHandler* handler = QVErrorHandler::shared();
    QVMsgDlg* box = QVMsgDlg::shared();
    auto update = static_cast<QVMsgDlg::DataHandler>(&QVErrorHandler::showVersionUpdateCallback);
    if (forced) {
        box->setInfo("", messages("version_too_low"), handler, game("btn_update"), update, facade.updateRecord, false,
                     false);
        box->openDialog();
        box->isShowCommander(false);
        box->setDescContentSize(600, 220);
    } else {
        auto skip = static_cast<QVMsgDlg::OpaqueHandler>(&QVErrorHandler::showVersionUpdateCallbackSkip);
        box->setInfo("", messages("version_low"), handler, game("btn_update"), update, game("btn_skip"), skip, "",
                     static_cast<QVMsgDlg::OpaqueHandler>(nullptr), facade.updateRecord, false, false);
        box->openDialog();
        box->isShowCommander(false);
    }
}

// --- widget helpers -------------------------------------------------------------------

void QVUIFacade::setButtonTitle(platform::ControlButton* button, const std::string& title, float widthShare,
                                float heightShare, bool) {
    QVLabelUtil::setButtonTitle(button, title, widthShare, heightShare);
}

void QVUIFacade::createStroke(platform::Label* label, int width, const platform::Color3B& colour) {
    QVLabelUtil::createStroke(label, width, colour);
}

void QVUIFacade::setTextAndStroke(platform::Label* label, const char* value, int width,
                                  const platform::Color3B& colour) {
    if (!label) return;
    const std::string next = text(value);
    if (next == label->getString()) return;
    label->setString(next);
    label->enableOutline(platform::Color4B(colour.r, colour.g, colour.b, 255), width);
}

void QVUIFacade::setSpriteAndTextPosition(platform::Node* icon, platform::Node* label, float centreX) {
    if (!icon || !label) return;
    for (platform::Node* node : {icon, label}) {
        node->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        node->setIgnoreAnchorPointForPosition(false);
    }
    const float w1 = icon->getContentSize().width * icon->getScaleX();
    const float w2 = label->getContentSize().width;
    const float left = centreX - (w1 + w2) / 2;
    icon->setPositionX(left + w1 / 2);
    label->setPositionX(left + w1 + w2 / 2);
}

platform::Sprite* QVUIFacade::setUnitPortrait(platform::Node* node, int unitType, float width, bool grey, float x,
                                              float y) {
    if (!node || node->getChildrenCount() > 0) return nullptr;
    platform::Sprite* icon = RTSUIFactory::shared()->getMediumUnitIcon(unitType, grey);
    if (!icon) return nullptr;
    const float iconWidth = icon->getContentSize().width;
    if (iconWidth > 0) icon->setScale(width / iconWidth);
    icon->setAnchorPoint(platform::Vec2(0, 0));
    icon->setPosition(x, y);
    node->addChild(icon, 0, 1);
    return icon;
}

platform::Sprite* QVUIFacade::loadImage(platform::Node* node, const std::string& imagePath, bool clearFirst) {
    if (!node) return nullptr;
    if (clearFirst) node->removeAllChildren();
    platform::Sprite* sprite = QVTextureController::shared()->createSprite(imagePath);
    if (sprite) node->addChild(sprite, 0, 1);
    return sprite;
}

void QVUIFacade::setColor(platform::Node* node, uint32_t rgb) {
    if (!node) return;
    int c[3];
    QVCommUtil::getRGB(rgb, c);
    node->setColor(platform::Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])));
}

void QVUIFacade::setScale9PreferredSize(platform::Scale9Sprite* sprite, const platform::Size& size) {
    if (!sprite) return;
    const platform::Rect& insets = sprite->getCapInsets();
    const bool fits = size.width >= insets.size.width && size.height >= insets.size.height;
    if (fits) sprite->setPreferredSize(size);
    if (sprite->isVisible() != fits) sprite->setVisible(fits);
}

void QVUIFacade::setUpResourceCost(platform::Node* icon, platform::Label* label, int resourceType, int amount) {
    if (!label) return;
    label->enableOutline(kBlack, 2);
    if (resourceType == 2 && amount < 1) {
        if (icon) icon->setVisible(false);
        return;
    }
    std::string value;
    platform::Color3B colour = kWhite;
    if (resourceType == 0 || resourceType == 1 || resourceType == 2 || resourceType == 6) {
        const int have = resourceType == 6 ? QVLoginUser::shared()->getCredits()
                                           : QVGameWorld::shared()->getResource(resourceType);
        colour = have < amount ? kShort : kWhite;
        value = QVGlobals::formatNumber(amount, false);
    } else if (resourceType == 5) {
        value = amount == 0 ? std::string() : QVCommUtil::getClockTimeString(amount, 3, true);
    } else {
        return;
    }
    label->setString(value);
    label->setColor(colour);
    if (icon && !icon->isVisible()) icon->setVisible(true);
    if (!label->isVisible()) label->setVisible(true);
}

void QVUIFacade::setUpAllCost(const int costs[6], platform::Label* titleLabel, platform::Node* metalIcon,
                              platform::Label* metalLabel, platform::Node* oilIcon, platform::Label* oilLabel,
                              platform::Node* uraniumIcon, platform::Label* uraniumLabel, platform::Node* timeIcon,
                              platform::Label* timeLabel) {
    if (!costs || !titleLabel || !metalIcon || !metalLabel || !oilIcon || !oilLabel || !uraniumIcon ||
        !uraniumLabel || !timeIcon || !timeLabel) {
        return;
    }
    titleLabel->setString(game("use_lable"));
    titleLabel->enableOutline(kBlack, 2);
    setUpResourceCost(metalIcon, metalLabel, 0, costs[0]);
    setUpResourceCost(oilIcon, oilLabel, 1, costs[1]);
    setUpResourceCost(uraniumIcon, uraniumLabel, 2, costs[2]);
    setUpResourceCost(timeIcon, timeLabel, 5, costs[5]);
}

void QVUIFacade::clear() {
    FacadeState& facade = state();
    if (facade.mask) facade.mask->removeFromParent();
    platform::releaseAndNull(facade.mask);
    platform::releaseAndNull(facade.updateRecord);
    facade = FacadeState();
    resetTouchClock();
}

} // namespace Quarvel
