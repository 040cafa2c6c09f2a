/*
 * Shows one row of the building list as a card and turns a tap on it into a build command. The
 * constructor binds the member names to nodes_, init reads the layout that fills them, and
 * onUpdate then redraws the whole card from the row's QVItem. The card outlives its row, so each
 * update has to undo what the last one left: the old picture, the greying, the hidden price nodes.
 * A tap runs through onTouchClick to startBuild, which hands the row to the table model. While a
 * tutorial prompt points at a card, only the card of the prompted building type reacts.
 */
#include "View/Dlg/QVBuildDlgCell.h"

#include <algorithm>
#include <cstdlib>

#include "Foundation/RTSSprite.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Game/QVWorker.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUIUtilies.h"
#include "View/Core/QVVoObject.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/Dlg/QVBuildTableModel.h"

namespace Quarvel {

namespace {

// Marks the picture inside m_nodeSpr, so that onUpdate can remove the old one and setContent can
// grey the current one without keeping a pointer to it.
constexpr int kPictureTag = 1;
constexpr int kPromptCard = 10001;
const platform::Color3B kBlack(0, 0, 0);
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

// These three types are drawn from their "icon" state as a plain sprite; other types use the
// RTSSprite of their "static" state. The two kinds also get different anchors and heights in
// onUpdate.
bool iconPicture(int type) {
    return type == 50 || type == 51 || type == 56;
}

void grey(platform::Node* node, bool greyed) {
    if (node) QVTextureController::shared()->setSpriteGrey(node, greyed);
}

} // namespace

// The position in this list is also the index into nodes_, so the two must stay in step. nodes_
// has 24 slots and the constructor takes the address of one per name: 18 names fit, a 25th would
// write past the array.
const char* const QVBuildDlgCell::kMemberNames[] = {
    "m_sprBg",    "m_nodeSpr",  "m_lblTitle", "m_lblDesc",  "m_nodeNeed1", "m_nodeNeed2", "m_nodeNeed3", "m_sprNeed1",
    "m_sprNeed2", "m_sprNeed3", "m_lblNeed1", "m_lblNeed2", "m_lblNeed3",  "m_lblTime2",  "m_lblCount2", "m_nodeTips",
    "m_lblTips",  "m_clickArea",
};
const int QVBuildDlgCell::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVBuildDlgCell::QVBuildDlgCell() {
    // The addresses are registered before init reads the layout, because that reading is what
    // fills nodes_.
    for (int i = 0; i < kMemberCount; ++i) addMemberVariable(kMemberNames[i], &nodes_[i]);
}

QVBuildDlgCell* QVBuildDlgCell::create() {
    return platform::createAutoreleased<QVBuildDlgCell>();
}

bool QVBuildDlgCell::init() {
    if (!QVTableViewItem::init()) return false;
    readKVTIFile(kLayout);
    // A name the layout did not bind is only logged here. The card still works without it, as the
    // other methods test each member for null before using it.
    for (int i = 0; i < kMemberCount; ++i) {
        if (!nodes_[i]) platform::logAssert(kMemberNames[i], __FUNCTION__, __LINE__);
    }
    for (const char* name : {"m_lblTitle", "m_lblNeed1", "m_lblNeed2", "m_lblNeed3", "m_lblTime2", "m_lblCount2"}) {
        if (platform::Label* label = getLabel(name)) QVUIFacade::createStroke(label, 2, kBlack);
    }
    return true;
}

void QVBuildDlgCell::onEnter() {
    QVTableViewItem::onEnter();
    // Both the click area and the layout root are registered, and onTouchClick accepts either one
    // as a tap on the card.
    addTouchEventListener(getMember("m_clickArea"), -1);
    addTouchEventListener(getLayoutRoot(), -1);
}

void QVBuildDlgCell::onExit() {
    // The prompt gets the same node that checkPromptUI gave to show, and gets it before the base
    // class takes the card off the screen.
    RTSUIPrompt::shared()->targetExit(getMember("m_nodeSpr"));
    QVTableViewItem::onExit();
}

platform::Node* QVBuildDlgCell::getMember(const std::string& name) const {
    // A linear search by name. An unknown name and a name without a node both give null, so
    // callers need just one test.
    for (int i = 0; i < kMemberCount; ++i) {
        if (name == kMemberNames[i]) return nodes_[i];
    }
    return nullptr;
}

platform::Label* QVBuildDlgCell::getLabel(const std::string& name) const {
    return dynamic_cast<platform::Label*>(getMember(name));
}

bool QVBuildDlgCell::ofBuildingModel() const {
    return model_ && dynamic_cast<QVBuildTableModel*>(model_) != nullptr;
}

QVVoStore* QVBuildDlgCell::getRow() const {
    // Both casts have to succeed: the model must be the building table model and the row a
    // QVVoStore. A card without a model or a row therefore gives null.
    return ofBuildingModel() ? dynamic_cast<QVVoStore*>(vo_) : nullptr;
}

int QVBuildDlgCell::getBuildingType() const {
    QVVoStore* row = getRow();
    return row ? row->id : 0;
}

int QVBuildDlgCell::promptedType() const {
    RTSTriggerActionPromptUI* prompt = RTSTriggerActionPromptUI::shared();
    // The prompt carries the building type as text. Another kind of target gives 0, and so does
    // text that does not start with a number, because atoi returns 0 for it.
    return prompt->getCurrentTarget() == kPromptCard ? std::atoi(prompt->getCurrentTargetData().c_str()) : 0;
}

void QVBuildDlgCell::checkPromptUI() {
    // The getRow test matters: without a row getBuildingType is 0, which would match a
    // promptedType of 0 and show the prompt on an empty card.
    if (RTSTriggerActionPromptUI::shared()->getCurrentTarget() != kPromptCard || !getRow()) return;
    if (getBuildingType() == promptedType()) RTSUIPrompt::shared()->show(getMember("m_nodeSpr"));
}

void QVBuildDlgCell::onUpdate() {
    QVVoStore* row = getRow();
    QVItem* item = row ? dynamic_cast<QVItem*>(row->data) : nullptr;
    if (!item) return;
    checkPromptUI();
    const int type = item->id;
    const bool locked = row->flag;
    platform::Label* title = getLabel("m_lblTitle");

    // The picture.
    if (platform::Node* holder = getMember("m_nodeSpr")) {
        // The previous row's picture goes first, or the two would lie on top of each other.
        if (platform::Node* old = holder->getChildByTag(kPictureTag)) old->removeFromParent();
        platform::Node* picture = nullptr;
        // The picture's height is derived from the title's. With a title at 200 the holder goes to
        // 210 for an icon type (times 1.05, anchored at its bottom edge) and to 270 for the others
        // (times 1.35, anchored at the centre).
        const float titleY = title ? title->getPositionY() : 0;
        if (iconPicture(type)) {
            const QVItem::STATE_DATA* icon = item->getState("icon");
            platform::Sprite* sprite = icon ? QVTextureController::shared()->createSprite(icon->src) : nullptr;
            if (sprite) sprite->setAnchorPoint(platform::Vec2(0.5f, 0));
            picture = sprite;
            holder->setPositionY(titleY * 1.05f);
        } else {
            RTSSprite* sprite = item->getRTSSprite("static");
            if (sprite) {
                sprite->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
                sprite->setScale(0.8f);
            }
            picture = sprite;
            holder->setPositionY(titleY * 1.35f);
        }
        if (picture) {
            picture->setTag(kPictureTag);
            holder->addChild(picture);
        }
    }

    // Must come after the picture is added, since it finds the picture by tag to grey it. It also
    // shows all three price nodes of an unlocked card, so the third is hidden again right after
    // and comes back only if there is an amount for it.
    setContent(locked);
    if (platform::Node* third = getMember("m_nodeNeed3")) third->setVisible(false);

    // The name and the description.
    if (title) {
        title->setSystemFontSize(26);
        QVUIUtilies::setLabelString(title, item->name, true);
    }
    if (platform::Label* desc = getLabel("m_lblDesc")) desc->setString(item->description);

    // Built against allowed now.
    QVEntityManager* entities = QVEntityManager::shared();
    QVBuilding* centre = entities->getBaseCenter();
    const int centreLevel = centre ? static_cast<int>(centre->getLevel()) : 0;
    const int built = entities->getBuildingCount(type, 1);
    // The last entry of the quantity list is the most that can ever be built; the entry at centre
    // level minus one is what is allowed now. With the list 1, 1, 2, 3 and a centre of level 3,
    // highest is 3 and allowed is 2.
    const int highest = item->get("quantity", static_cast<int>(item->quantity.size()) - 1);
    const int allowed = std::min(highest, item->get("quantity", centreLevel - 1));
    if (allowed > 0) {
        if (platform::Label* count = getLabel("m_lblCount2")) {
            count->setString(std::to_string(built) + "/" + std::to_string(allowed));
        }
    }

    // The cost record: a mine's by its research level, others the first.
    const QVItem::COST_DATA* cost = nullptr;
    if (!item->costs.empty()) {
        int index = 0;
        if (type == 50 || type == 51) {
            // Levels count from 1 and records from 0. The index is held within the maximum level
            // and then within the records that exist: level 7 with a maximum of 5 and 4 records
            // goes from 6 to 4 to 3, and level 0 goes from -1 to 0.
            index = QVAcademy::shared()->getLevel(type, false) - 1;
            if (index < 0) index = 0;
            const int maximum = QVConfigs::shared()->getUnitMaxLevel(type);
            if (index >= maximum) index = maximum - 1;
            index = std::max(0, std::min(index, static_cast<int>(item->costs.size()) - 1));
        }
        cost = item->costs[static_cast<size_t>(index)];
    }
    if (platform::Label* time = getLabel("m_lblTime2")) {
        // An item without cost records leaves cost null, which shows as a time of 0 here and as
        // amounts of 0 below.
        time->setString(QVCommUtil::getClockTimeString(cost ? cost->time : 0, 3, true));
    }

    // Why the card is locked: the count first, a missing requirement over it.
    QVLanguage* language = QVLanguage::shared();
    if (platform::Label* tips = getLabel("m_lblTips")) {
        if (allowed > 0) {
            if (built >= highest) {
                tips->setString(language->get("base_builderr_onlybuildx", nullptr, "game"));
            } else if (built >= allowed) {
                // Finds the first centre level that allows more than now. With the list 1, 1, 2, 3
                // and 2 allowed, the first larger entry is at index 3, so the text names level 4.
                // Without a larger entry n stays at the list's length.
                int n = static_cast<int>(item->quantity.size());
                for (size_t i = 0; i < item->quantity.size(); ++i) {
                    if (item->quantity[i] > allowed) {
                        n = static_cast<int>(i) + 1;
                        break;
                    }
                }
                tips->setString(language->getText("base_builderr_uth", "%d", n));
            }
        }
        if (cost) {
            for (const std::vector<int>& requirement : cost->requirements) {
                // A requirement is read as building type, number needed and the level to count at,
                // so shorter entries are skipped. For 14, 1, 3 the tip appears when fewer than 1
                // building of type 14 is counted for level 3. The first unmet requirement ends the
                // loop and replaces the text set above.
                if (requirement.size() < 3) continue;
                if (entities->getBuildingCount(requirement[0], requirement[2]) < requirement[1]) {
                    const std::string name =
                        language->getBuildings("building" + std::to_string(requirement[0]) + "_name");
                    tips->setString(language->getText("base_builderr_thlevelreqd", "%d%s", requirement[2], name.c_str()));
                    break;
                }
            }
        }
    }

    // The amounts, orange where the stock is short.
    const int amounts[3] = {cost ? cost->r1 : 0, cost ? cost->r2 : 0, cost ? cost->r3 : 0};
    QVGameWorld* world = QVGameWorld::shared();
    const char* labels[3] = {"m_lblNeed1", "m_lblNeed2", "m_lblNeed3"};
    for (int i = 0; i < 3; ++i) {
        if (platform::Label* label = getLabel(labels[i])) {
            label->setString(QVGlobals::formatNumber(amounts[i], false));
            // The index doubles as the resource type, in the order r1, r2, r3. A stock equal to
            // the amount is enough and stays white.
            label->setColor(world->getResource(i) < amounts[i] ? kOrange : kWhite);
        }
    }
    platform::Node* need1 = getMember("m_nodeNeed1");
    platform::Node* need2 = getMember("m_nodeNeed2");
    platform::Node* need3 = getMember("m_nodeNeed3");
    // Hiding is all that is needed here, because setContent has already made the nodes visible for
    // an unlocked card.
    if (need1 && amounts[0] == 0) need1->setVisible(false);
    if (need2 && amounts[1] == 0) need2->setVisible(false);
    // On a locked card setContent has hidden need1, so this test keeps the third price hidden as
    // well. Three prices stand at 100, 74 and 49; otherwise the first two spread out to 88 and 58.
    if (amounts[2] > 0 && need1 && need1->isVisible()) {
        if (need3) {
            need3->setVisible(true);
            need3->setPositionY(49);
        }
        need1->setPositionY(100);
        if (need2) need2->setPositionY(74);
    } else {
        if (need1) need1->setPositionY(88);
        if (need2) need2->setPositionY(58);
    }
}

void QVBuildDlgCell::setContent(bool locked) {
    auto* background = dynamic_cast<platform::Sprite*>(getMember("m_sprBg"));
    // Each property is set for both states, never just for the locked one, since the same card may
    // have shown a row in the other state before.
    if (background) {
        replaceSpriteImage(background, locked ? "kvtResources/kvtpng_ui_shop_bggrey.png"
                                              : "kvtResources/ui_new/kvtpng_ui_shop_bg.png");
        grey(background, locked);
    }
    if (platform::Label* title = getLabel("m_lblTitle")) {
        title->setColor(locked ? kWhite : platform::Color3B(115, 253, 255));
        // The opacity runs from 0 to 255, so a locked title is drawn at 60 percent (153) and a
        // locked description at 40 percent (102).
        title->setOpacity(locked ? 153 : 255);
    }
    if (platform::Label* desc = getLabel("m_lblDesc")) {
        desc->setColor(locked ? kWhite : platform::Color3B(0, 167, 169));
        desc->setOpacity(locked ? 102 : 255);
    }
    if (platform::Node* holder = getMember("m_nodeSpr")) grey(holder->getChildByTag(kPictureTag), locked);
    for (const char* name : {"m_sprNeed1", "m_sprNeed2", "m_sprNeed3"}) grey(getMember(name), locked);
    // Price, time and count share the card with the reason for the lock: exactly one of the two
    // groups is shown.
    for (const char* name : {"m_nodeNeed1", "m_nodeNeed2", "m_nodeNeed3", "m_lblTime2", "m_lblCount2"}) {
        if (platform::Node* node = getMember(name)) node->setVisible(!locked);
    }
    if (platform::Node* tips = getMember("m_nodeTips")) tips->setVisible(locked);
}

void QVBuildDlgCell::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node || (node != getMember("m_clickArea") && node != getLayoutRoot())) return;
    // While the prompt points at a card, taps on cards of other types are dropped, so the player
    // can only follow the prompt.
    if (RTSTriggerActionPromptUI::shared()->getCurrentTarget() == kPromptCard && getRow() &&
        getBuildingType() != promptedType()) {
        return;
    }
    // A locked card gets this far too. The model repeats the upgrade check and answers a refusal
    // with a tip.
    startBuild();
}

void QVBuildDlgCell::startBuild() {
    QVWorker* worker = QVEntityManager::shared()->getWorker();
    if (worker && worker->isBusy()) {
        // The card passes its own startBuild as the handler, so the build can be taken up again
        // from there. The cast is needed because startBuild is overloaded.
        QVUIFacade::shared()->showDozerBusy(this, static_cast<QVUIFacade::OpaqueHandler>(&QVBuildDlgCell::startBuild));
        return;
    }
    if (model_ && vo_) {
        // The click closes the build dialog, which may drop the last other reference to this card.
        // The extra reference keeps it alive until the call returns; nothing may touch the card
        // after release.
        retain();
        model_->onTableViewItemClick(vo_, 0);
        release();
    }
}

} // namespace Quarvel
