/*
 * Sums up a list of attack logs in one dialog. create() holds the list, the layout's nodes are
 * bound by name, and initUIReadOver() walks the logs once to total the honour and three resources,
 * then writes the texts, the damage bar and the button title. A null record or one that is no
 * array counts as zero logs, which gives zero sums and an empty message. Either button starts the
 * repairs and closes the dialog.
 */
#include "View/Dlg/QVAttackInfoDlg.h"

#include <algorithm>
#include <string>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVBarUI.h"

namespace Quarvel {

namespace {

// The honour picture's type for the resource boxes.
const int kHonour = 7;

std::string text(const char* key) { return QVLanguage::shared()->getGame(key); }

} // namespace

const char* const QVAttackInfoDlg::kMemberNames[] = {"btnClose",   "lblTitle",   "lblContent", "lblHonor",
                                                     "lblLoseResources", "lblDestroy", "btnRepair", "container0",
                                                     "container1", "container2", "container3"};
// Computed here because the header declares the array without its size; a name added above is
// counted by itself.
const int QVAttackInfoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVAttackInfoDlg* QVAttackInfoDlg::create(QVData* logs) {
    auto* dialog = new QVAttackInfoDlg();
    // Held before init(), so the logs are in place whenever the fill reads them. If init() fails,
    // the destructor lets them go.
    platform::assignRetained(dialog->logs_, logs);
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

QVAttackInfoDlg::~QVAttackInfoDlg() { platform::releaseAndNull(logs_); }

platform::Node* QVAttackInfoDlg::createDialog() { return read(kLayoutFile, this, this, 0, 0, false); }

bool QVAttackInfoDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName,
                                           platform::Node* node) {
    if (target != this) return false;
    // The close button belongs to the base dialog, so its binding is passed on; the names below
    // are this class's own.
    if (memberName == "btnClose") return QVUIDialog::onAssignLayoutMember(target, memberName, node);
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("lblContent", lblContent);
    QV_KVT_MEMBER("lblHonor", lblHonor);
    QV_KVT_MEMBER("lblLoseResources", lblLoseResources);
    QV_KVT_MEMBER("lblDestroy", lblDestroy);
    QV_KVT_MEMBER("btnRepair", btnRepair);
    QV_KVT_MEMBER("container0", container0);
    QV_KVT_MEMBER("container1", container1);
    QV_KVT_MEMBER("container2", container2);
    QV_KVT_MEMBER("container3", container3);
    return false;
}

void QVAttackInfoDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    QVData* logs = logs_;
    if (!logs) {
        platform::log("AttackInfo: m_pData is null");
    } else if (!logs->isArray()) {
        // A record that is no list of logs is shown as no attack at all.
        platform::log("AttackInfo: logs is null");
        logs = nullptr;
    }
    const int count = logs ? logs->count() : 0;
    platform::log("AttackInfo: %d logs", count);

    std::string name;
    int firstTime = 0;
    int sums[4] = {0, 0, 0, 0};   // honour, r1, r2, r3
    for (int i = 0; i < count; ++i) {
        QVData* log = logs->getItem(i);
        if (!log || log->getType() != QVData::DATA_TYPE_OBJECT) continue;
        // The time comes from the first entry, the name from the first object whose name is not
        // empty.
        if (i == 0) firstTime = log->getInteger("t");
        if (name.empty()) name = log->getString("n");
        sums[0] += log->getInteger("hn");
        sums[1] += log->getInteger("r1");
        sums[2] += log->getInteger("r2");
        sums[3] += log->getInteger("r3");
    }
    QVCommUtil::setUpResourceGet(container0, kHonour, std::to_string(sums[0]), nullptr, false);
    platform::Node* const boxes[3] = {container1, container2, container3};
    for (int type = 0; type < 3; ++type) {
        // sums[0] is the honour, so resource type 0 takes sums[1], which was added up from r1.
        QVCommUtil::setUpResourceGet(boxes[type], type, std::to_string(sums[type + 1]), nullptr, true);
    }
    for (platform::Node* node : {container0, container1, container2, container3}) {
        if (node) node->setScale(0.9f);
    }

    // The local clock is shifted by the server offset before the log's time is taken from it: a
    // clock of 5000, an offset of 20 and a t of 4000 give 1020 seconds.
    const int now = QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset();
    const std::string ago = QVCommUtil::getClockTimeString(now - firstTime, 3, true);
    QVLanguage* language = QVLanguage::shared();
    std::string content;
    if (count == 1) {
        content = language->getText("attack_alert_des3", "%s%s", name.c_str(), ago.c_str());
    } else if (count == 2) {
        content = language->getText("attack_alert_des2", "%s%s", name.c_str(), ago.c_str());
    } else if (count >= 3) {
        // One attacker is named and the rest are given as a number: five logs pass 4.
        content = language->getText("attack_alert_des1", "%s%d%s", name.c_str(), count - 1, ago.c_str());
    }
    if (lblContent) lblContent->setString(content);
    if (lblTitle) lblTitle->setString(text("alert_title"));
    if (lblLoseResources) lblLoseResources->setString(text("resources_lost_label"));
    if (lblDestroy) lblDestroy->setString(text("base_damage_label"));
    if (lblHonor) lblHonor->setString(text("base_honor") + ":");

    // The cast drops any fraction before the cap applies: 57.9 would show as 57, and 130 as 100.
    const int damage = std::min(100, static_cast<int>(QVEntityManager::shared()->getPercentDamaged()));
    // Made on the first fill; a later fill finds bar_ set and just updates it. The title's parent
    // keeps the bar alive.
    if (!bar_ && lblTitle && lblTitle->getParent()) {
        bar_ = QVBarUI::create();
        if (bar_) {
            bar_->setPosition(285, 230);
            bar_->setBarScale(0.8f, 1);
            lblTitle->getParent()->addChild(bar_);
        }
    }
    if (bar_) {
        if (platform::Label* desc = bar_->getLblDesc()) {
            desc->setString(language->getText("percent_damaged_label", "%d", damage));
        }
        bar_->setUpProgressBar(static_cast<float>(damage), 0, 100, "");
    }
    QVUIFacade::setButtonTitle(btnRepair, text("btn_repair_slowly"), 0.9f, 0.75f, false);
    platform::log("AttackInfo: filled, damage %d", damage);
}

void QVAttackInfoDlg::onEnter() {
    QVUIDialog::onEnter();
    addTouchEventListener(btnRepair, -1);
    addTouchEventListener(btnClose_, -1);
}

void QVAttackInfoDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    // Both buttons take the same path, so leaving by the close button starts the repairs as well.
    if (!node || (node != btnRepair && node != btnClose_)) return;
    platform::log("AttackInfo: repairing every damaged building");
    QVEntityManager::shared()->startRepairs();
    closeDialog();
}

} // namespace Quarvel
