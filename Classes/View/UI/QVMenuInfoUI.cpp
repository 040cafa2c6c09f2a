/*
 * Shows the menu that floats over a selected building in build mode, with pictures, buttons and
 * text lines in three containers. showMenu stores the building, getTemplete picks the cached
 * template for its type, and the template's update empties the containers, adds what suits the
 * building's state and lays it out; showMenu then places the whole menu. Buttons stay in the
 * template's slots and are reused, while labels are made anew on each refresh. One template serves
 * the buildings of its type in turn, so whatever depends on the building has to be set again on
 * each update.
 */
#include "View/UI/QVMenuInfoUI.h"

#include <algorithm>
#include <cstdio>

#include "Foundation/RTSDirector.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVPreSaveRequest.h"
#include "View/UI/QVUIManager.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Model/QVFriendManager.h"
#include "Model/QVTechnologyCenter.h"
#include "Model/QVUnionModel.h"
#include "Model/QVHeroModel.h"
#include "Model/QVWeaponFactory.h"
#include "Model/QVMapResStore.h"
#include "Model/QVResourceFactory.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVMenuBtn.h"

namespace Quarvel {

namespace {


// Half the square root of 2: size * kRoot2 is half the diagonal of a size x size square, about
// 28.3 for size 40.
constexpr float kRoot2 = 0.70710677f;
constexpr int kBtnWidth = 94;
constexpr int kBtnHeight = 91;
constexpr int kRefusalStyle = 1003;
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);
const platform::Color3B kGrey(160, 160, 160);

// Button codes of the plain building menu.
enum {
    CODE_UPGRADE = 1,
    CODE_CANCEL_UPGRADE = 2,
    CODE_SPEEDUP = 3,
    CODE_REPAIR_ALL = 5,
    CODE_CANCEL_BUILD = 6,
    CODE_INFO = 7,
};

// Trigger button types of those codes.
enum {
    TRIGGER_CANCEL_BUILD = 2,
    TRIGGER_INFO = 3,
    TRIGGER_UPGRADE = 4,
    TRIGGER_CANCEL_UPGRADE = 5,
    TRIGGER_SPEEDUP = 6,
};

std::string game(const char* key) {
    return QVLanguage::shared()->getGame(key);
}

bool buildMode() {
    return QVModeManager::shared()->getCurrentModeName() == GAME_MODE_BUILD;
}

// A missing building or item counts as size 0, which lets the layout code run without further
// checks.
int sizeOf(QVBuilding* building) {
    QVItem* item = building ? building->getItem() : nullptr;
    return item ? item->itemData.sizeX : 0;
}

// The building must not be null; the caller has already found its item by then.
bool isTrapUnit(QVBuilding* building) {
    IRTSUnitModel* model = building->getModel();
    return model && model->isTrap();
}

int levelOf(QVBuilding* building) {
    return static_cast<int>(building->getLevel());
}

float backgroundScale(platform::Node* button) {
    auto* menuBtn = dynamic_cast<QVMenuBtn*>(button);
    platform::Sprite* background = menuBtn ? menuBtn->getImgBg() : nullptr;
    if (!background || !menuBtn) return 1;
    // The background's own scale fits the button width; what is set beyond that counts.
    const float fit = background->getContentSize().width > 0
                          ? static_cast<float>(menuBtn->getBtnSize().width) / background->getContentSize().width
                          : 1;
    return fit > 0 ? background->getScale() / fit : 1;
}

// Multiplies the present scale, so it belongs in the block that creates a button. Run on each
// refresh, 0.8 would become 0.64 and go on shrinking.
void scaleBackground(QVMenuBtn* button, float scale) {
    if (platform::Sprite* background = button->getImgBg()) background->setScale(background->getScale() * scale);
}

} // namespace

// ---------------------------------------------------------------- the menu

QVMenuInfoUI* QVMenuInfoUI::shared() { return QVDialogSingleton<QVMenuInfoUI>::sharedNode(); }

void QVMenuInfoUI::purge() { QVDialogSingleton<QVMenuInfoUI>::purge(); }

// Gives back the references taken in getTemplete, setBuilding and init; the containers hold one
// beyond that of being children.
QVMenuInfoUI::~QVMenuInfoUI() {
    for (auto& entry : templates_) entry.second->release();
    platform::releaseAndNull(building_);
    platform::releaseAndNull(sprContainer_);
    platform::releaseAndNull(btnContainer_);
    platform::releaseAndNull(lblContainer_);
}

bool QVMenuInfoUI::init() {
    if (!platform::Layer::init()) return false;
    setContentSize(platform::Size());
    sprContainer_ = platform::Node::create();
    sprContainer_->retain();
    btnContainer_ = platform::Node::create();
    btnContainer_->retain();
    lblContainer_ = platform::Node::create();
    lblContainer_->retain();
    // The z orders put pictures lowest, buttons over them and text on top.
    addChild(sprContainer_, 0);
    addChild(btnContainer_, 1);
    addChild(lblContainer_, 2);
    return true;
}

// Without a building and with typeKey_ at 0, getTemplete finds no template until setBuilding or a
// new key provides one.
void QVMenuInfoUI::clear() {
    ++clearCount_;
    platform::releaseAndNull(building_);
    typeKey_ = 0;
}

void QVMenuInfoUI::setBuilding(QVBuilding* building) {
    platform::assignRetained(building_, building);
    // A real building replaces a bare type key; with a null building the key stays and can still
    // choose the template.
    if (building) typeKey_ = 0;
}

// Without clearIt the building is kept, so a later update() brings the menu back for it; with
// clearIt, update() has nothing to show.
void QVMenuInfoUI::hideMenu(bool clearIt) {
    ++hideCount_;
    if (clearIt) clear();
    removeFromParent();
}

void QVMenuInfoUI::update() {
    if (building_) showMenu(building_);
}

// Looks up the template by building type, or by typeKey_ when there is no building, and makes it
// on first request. The cache is keyed by type and not by class, so types 1 and 2 each get their
// own QVResourceTemplete and the buttons stored in one do not leak into the other.
QVMenuInfoTemplete* QVMenuInfoUI::getTemplete() {
    const int key = building_ ? building_->getType() : typeKey_;
    if (key == 0) return nullptr;
    auto found = templates_.find(key);
    if (found != templates_.end()) return found->second;
    QVMenuInfoTemplete* made;
    if (key == 1 || key == 2) {
        made = QVResourceTemplete::create();
    } else if (key == 14) {
        made = QVBaseCenterTemplete::create();
    } else if (key == 28) {
        made = QVUnionCenterTemplete::create();
    } else if (key == 44) {
        made = QVHeroAltarTemplete::create();
    } else if (key == 48) {
        made = QVGreenMineTemplete::create();
    } else if (key == 57) {
        made = QVTechnologyCenterTemplete::create();
    } else if (key >= 61 && key <= 63) {
        made = QVMapResStoreTemplete::create();
    } else if (key == 56) {
        made = QVBarracksTemplete::create();
    } else if (key >= 1000 && key <= 1999) {
        made = QVDebrisTemplete::create();
    } else {
        made = QVBuildingTemplete::create();
    }
    // The new template is autoreleased, so the map needs its own reference; the destructor gives
    // it back.
    made->retain();
    templates_[key] = made;
    return made;
}

// Turns the layer's zoom into a factor for the label height, in pieces that meet at their borders.
// A scale of 1.5 gives 1, 3 gives b = 2 and so 1.1, 4.5 gives b = 3 and so 1.55, and 6 gives b = 4
// and so 3.05. Up to b = 1 the value passes through unchanged. Whoever changes one slope must
// adjust the next constant, or the labels jump while zooming.
float QVMenuInfoUI::zoomFactor(float layerScale) {
    float b = layerScale / 1.5f;
    if (b > 3) {
        b = (b - 3) * 1.5f + 1.55f;
    } else if (b > 2.5f) {
        b = (b - 2.5f) * 0.8f + 1.15f;
    } else if (b > 1) {
        b = (b - 1) * 0.1f + 1;
    }
    return b;
}

// Keeps the text at its height above the building as the layer zooms. showMenu sets at most one of
// the three heights and zeroes the others, so the maximum picks the one in force.
void QVMenuInfoUI::supertick() {
    QVGameLayer* layer = QVGameLayer::shared();
    if (!lblContainer_ || !layer) return;
    const float h = std::max(staticHeight_, std::max(barracksHeight_, normalHeight_));
    lblContainer_->setPosition3D(platform::Vec3(0, h * zoomFactor(layer->getScale()), 0));
}

// Outside build mode this stops after zeroing the heights and leaves building and buttons as they
// were. Otherwise the order matters: the building is set first, because getTemplete and the
// template read it, and the heights are set before supertick uses them.
void QVMenuInfoUI::showMenu(QVBuilding* building) {
    staticHeight_ = barracksHeight_ = normalHeight_ = 0;
    if (!buildMode()) return;
    // Holds the menu until the end of the call, so nothing the template or the attaching does can
    // destroy it midway.
    retain();
    setBuilding(building);
    if (QVMenuInfoTemplete* templete = getTemplete()) {
        templete->update(this);
        // Attaching and turning towards the camera happen only when the menu has no parent; a
        // refresh of a menu already shown skips both. Without a game layer the menu is still
        // filled and placed, just not attached.
        if (!getParent()) {
            QVGameLayer* layer = QVGameLayer::shared();
            if (platform::Node* effects = layer ? layer->getUpperBuildingEffectLayer() : nullptr) {
                effects->addChild(this);
                RTSDirector::getInstance()->setAerialView(this, RTSDirector::NO_ANGLE);
            }
        }
    }
    if (!building_) {
        setPositionY(0);
    } else {
        const int size = sizeOf(building_);
        // Distance from the building along the ground, three half diagonals plus an extra for two
        // sizes: size 40 gives 84.9 + 120 = 204.9, size 80 gives 169.7 + 86.6 = 256.3, and size
        // 120 gives 254.6.
        float lift = size * kRoot2 * 3;
        if (size == 40) lift += 120;
        if (size == 80) lift += 86.5685f;
        // Corrects the text height by size. Size 80 is raised from 56.6 to 84.9, while size 120
        // drops from 84.9 to 50.9.
        float adjust = 0;
        if (size == 80) {
            adjust = 28.2843f;
        } else if (size >= 120) {
            adjust = (-size * kRoot2) * 0.4f;
        }
        QVItem* item = building_->getItem();
        const QVItem::STATE_DATA* still = nullptr;
        if (item) {
            auto found = item->itemData.states.find("static");
            if (found != item->itemData.states.end()) still = found->second;
        }
        // The height of the text may come from the item's static picture: an offsetX of -100 gives
        // v = -80 and a height of 80. The cast truncates, so -1 becomes 0 and falls outside the
        // range, as does -250 with v = -200; the height then follows from the size. Type 56
        // ignores the offset and takes one and a half times the size-based height.
        const int v = still ? static_cast<int>(still->offsetX * 0.8f) : 0;
        if (still && v >= -199 && v <= -1 && building_->getType() != 56) {
            staticHeight_ = static_cast<float>(-v);
        } else if (building_->getType() == 56) {
            barracksHeight_ = (size * kRoot2 + adjust) * 1.5f;
        } else {
            normalHeight_ = size * kRoot2 + adjust;
        }
        supertick();
        // The building's ground y goes to the z axis, as the menu stands in the 3D scene; the
        // height of the text is set apart from this, on the label container.
        setPosition3D(platform::Vec3(building_->getX(), 0, building_->getY() + lift));
    }
    set3D(true);
    setCameraAppliedToChildren(true);
    release();
}

// ---------------------------------------------------------------- templates

QVMenuInfoTemplete::~QVMenuInfoTemplete() = default;

// The menu pointer is stored first because the three steps read it. Emptying comes before filling,
// since a button that still has a parent would not be added again, and the layout comes last
// because it counts the children.
void QVMenuInfoTemplete::update(QVMenuInfoUI* menu) {
    menu_ = menu;
    reset();
    setupBtns();
    resetPos();
}

// Buttons survive the emptying through the reference their slot holds; labels have no slot, and
// setupLbls makes new ones.
void QVMenuInfoTemplete::reset() {
    if (!menu_) return;
    menu_->getBtnContinar()->removeAllChildren();
    menu_->getLblContinar()->removeAllChildren();
    menu_->getSprContainer()->removeAllChildren();
}

// Adding a node that already has a parent is skipped, so calling this twice for the same button
// does no harm. The order of the calls is the order of the buttons from left to right.
void QVMenuInfoTemplete::addBtnToMenu(platform::Node* node) {
    if (menu_ && node && !node->getParent()) menu_->getBtnContinar()->addChild(node);
}

void QVMenuInfoTemplete::addLblToMenu(platform::Node* node) {
    if (menu_ && node && !node->getParent()) menu_->getLblContinar()->addChild(node);
}

// Creates the button only while the slot is empty and retains it for the template. Background,
// icon and code count on that first call alone; later calls return the button as it is, so a code
// that changes needs its own setData.
QVMenuBtn* QVMenuInfoTemplete::makeBtn(QVMenuBtn*& slot, const char* icon, const char* background, int code) {
    if (!slot) {
        slot = QVMenuBtn::create(kBtnWidth, kBtnHeight);
        slot->retain();
        if (background) slot->setBG(background);
        if (icon) slot->setIcon(icon, 0, 0, 0);
        slot->setData(code);
    }
    return slot;
}

void QVMenuInfoTemplete::resetPos() {
    if (!menu_) return;
    QVBuilding* building = menu_->getBuilding();
    const int size = sizeOf(building);
    const auto& buttons = menu_->getBtnContinar()->getChildren();
    if (!buttons.empty()) {
        // One button at full background size or more is enough to make the row count as big, which
        // pushes it further down for sizes above 120 up to 200.
        bool big = false;
        for (platform::Node* button : buttons) big = big || backgroundScale(button) >= 1;
        int d = 0;
        // Moves the row down by a share of the size that shrinks as buildings grow: size 40 gives
        // -24, 80 gives -32, 120 gives -48, and 160 gives -32 with a big button or -16 without.
        // Above 200 the row stays at 0.
        if (size <= 40) {
            d = static_cast<int>(-size * 0.6f);
        } else if (size <= 120) {
            d = static_cast<int>(-size * 0.4f);
        } else if (size <= 160) {
            d = big ? static_cast<int>(-size * 0.2f) : static_cast<int>(-size * 0.1f);
        } else if (size <= 200) {
            d = big ? static_cast<int>(-size * 0.12f) : 0;
        }
        for (size_t j = 0; j < buttons.size(); ++j) {
            // An enlarged background stretches only its own button's offset: at index 1 a scale of
            // 1.1 gives x = 110, while 0.8 still gives 100.
            const float scale = backgroundScale(buttons[j]);
            buttons[j]->setPosition(static_cast<float>(j) * 100 * (scale > 1 ? scale : 1), static_cast<float>(d));
        }
        // Centres the row by moving it left half a step per button: three buttons start at -150.
        menu_->getBtnContinar()->setPosition(-50.0f * static_cast<float>(buttons.size()), 0);
    }
    // Both values are divided by the scale of the loaded pictures: at 0.5 they become 2 and 3.2.
    const float assetScale = QVGlobals::shared()->lowResScale;
    QVCommUtil::adjustUIScale(menu_, 1 / assetScale, 1.6f / assetScale);

    const auto& lines = menu_->getLblContinar()->getChildren();
    const int base = building ? static_cast<int>(size * kRoot2) : 0;
    // The first line is raised for the lines below it, and each following line sits 32 lower. Size
    // 40 with two lines gives 28 + 30 = 58, so they stand at 58 and 26. Types 50 and 51 add three
    // more base heights, 84 at that size.
    int top = base;
    if (lines.size() >= 2) top += static_cast<int>(lines.size() - 1) * 30;
    if (building && (building->getType() == 50 || building->getType() == 51)) top += base * 3;
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i]->setPosition(0, static_cast<float>(top - static_cast<int>(i) * 32));
    }
}

// ---------------------------------------------------------------- plain building

QVBuildingTemplete* QVBuildingTemplete::create() {
    return platform::createAutoreleased<QVBuildingTemplete>();
}

QVBuildingTemplete::~QVBuildingTemplete() {
    // Slots for buttons that were never needed are still null.
    for (QVMenuBtn* button : {info_, upgrade_, cancel_, speedup_, repair_}) {
        if (button) button->release();
    }
}

// Null before the first update and after the menu was cleared, so the click handlers that use the
// building have to check it.
QVBuilding* QVBuildingTemplete::getBuilding() const {
    return menu_ ? menu_->getBuilding() : nullptr;
}

bool QVBuildingTemplete::getIsBuilding() {
    QVBuilding* building = getBuilding();
    return building && building->getCountdownBuild() > 0;
}

bool QVBuildingTemplete::getIsUpgrade() {
    QVBuilding* building = getBuilding();
    return building && building->getCountdownUpgrade() > 0;
}

bool QVBuildingTemplete::getIsHurt() {
    QVBuilding* building = getBuilding();
    return building && building->getLife() < static_cast<float>(static_cast<int>(building->getMaxLife()));
}

bool QVBuildingTemplete::getIsNormal() {
    return !getIsUpgrade() && !getIsHurt();
}

// Construction and upgrade come before damage, so a hurt building that is being upgraded shows the
// cancel and speed-up buttons and not the repair one. Map stores get no buttons from here, but the
// labels and the layout run in each case.
void QVBuildingTemplete::update(QVMenuInfoUI* menu) {
    menu_ = menu;
    reset();
    QVBuilding* building = getBuilding();
    if (building && buildMode() && !building->isMapSotre()) {
        if (getIsBuilding() || getIsUpgrade()) {
            setupBtnsIsUpgrade();
        } else if (getIsHurt()) {
            setupBtnsIsHurt();
        } else {
            setupBtns();
        }
    }
    setupLbls();
    resetPos();
}

// The buttons for a building at rest. Subclasses call this first and append their own, so info and
// upgrade stay at the left.
void QVBuildingTemplete::setupBtns() {
    makeBtn(info_, "images/icon/icon_info.png", "images/icon/icon_bg1.png", CODE_INFO);
    info_->setDesc(game("btn_info"), 0);
    info_->setCallBack(this, &QVBuildingTemplete::onMenuClick);
    addBtnToMenu(info_);
    // The tutorial leaves the info button as the only one from this method.
    if (QVLoginUser::shared()->isInTutorial()) return;
    QVBuilding* building = getBuilding();
    QVItem* item = building ? building->getItem() : nullptr;
    if (!item) return;
    const bool trapOrWall = item->type == "trap" || item->type == "wall" || isTrapUnit(building);
    // The number of cost entries is the top level: with 10 entries a level 9 building can be
    // upgraded and a level 10 one cannot. Walls and traps are left out whatever their level.
    const int levels = static_cast<int>(item->costs.size());
    if (levelOf(building) < levels && !trapOrWall) {
        makeBtn(upgrade_, "images/icon/icon_shengji.png", "images/icon/icon_bg1.png", CODE_UPGRADE);
        upgrade_->setDesc(game("btn_upgrade"), 0);
        upgrade_->setCallBack(this, &QVBuildingTemplete::onMenuClick);
        addBtnToMenu(upgrade_);
    }
}

void QVBuildingTemplete::setupBtnsIsUpgrade() {
    const bool constructing = getIsBuilding();
    if (!cancel_) {
        makeBtn(cancel_, "images/icon/icon_quxiaoshengji.png", "images/icon/icon_bg1.png", CODE_CANCEL_UPGRADE);
        scaleBackground(cancel_, 0.8f);
        cancel_->setCallBack(this, &QVBuildingTemplete::onMenuClick);
    }
    // Construction and upgrade share this button, so its code is set on each refresh and not just
    // at creation; onMenuClick picks the wording of the confirmation by it.
    cancel_->setData(constructing ? CODE_CANCEL_BUILD : CODE_CANCEL_UPGRADE);
    cancel_->setDesc(game(constructing ? "btn_cancel_build" : "cancel_upgrade"), 0);
    addBtnToMenu(cancel_);
    addBtnSpeedup();
}

void QVBuildingTemplete::setupBtnsIsHurt() {
    addBtnSpeedup();
    QVData* damage = new QVData(QVData::DATA_TYPE_OBJECT);
    QVEntityManager::shared()->damageCheck(damage, false);
    // Repairing everything is offered from two damaged buildings on; for a single one the speed-up
    // button already does the job.
    if (damage->getInteger("buildingsDamaged") > 1) {
        makeBtn(repair_, "images/icon/icon_xiuliquanbu.png", "images/icon/icon_bg1.png", CODE_REPAIR_ALL);
        repair_->setDesc(game("btn_repairall"), 0);
        repair_->setCallBack(this, &QVBuildingTemplete::onMenuClick);
        addBtnToMenu(repair_);
    }
    // Balances the reference that came with new.
    damage->release();
}

// Prices the first timer that applies, in the order construction, repair, upgrade. A building that
// is repairing while an upgrade waits is therefore priced by its repair time. Repairs pass a total
// of 0, since only the other two have a total time.
int QVBuildingTemplete::speedupPrice(QVBuilding* building) {
    if (!building) return 0;
    int time = 0;
    int total = 0;
    if (building->getCountdownBuild() > 0) {
        time = building->getCountdownBuild();
        total = building->getTotalTime();
    } else if (building->isRepairing()) {
        time = building->getRepairTime();
    } else if (building->getCountdownUpgrade() > 0) {
        time = building->getCountdownUpgrade();
        total = building->getTotalTime();
    }
    // Negative times are raised to 0 before the cast, because as unsigned numbers they would turn
    // into huge durations and prices.
    return static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(std::max(0, time)),
                                                     static_cast<uint32_t>(std::max(0, total))));
}

void QVBuildingTemplete::refreshSpeedupPrice(QVMenuBtn* button, int price) {
    // The label is created by the first call of setBottomDesc, so it can be fetched only after
    // this line.
    button->setBottomDesc(std::to_string(price), 0);
    platform::Label* text = button->getLblDesc();
    platform::Sprite* coin = button->getImgBMIcon();
    // Coin and text get fixed scales and not multiplied ones, so repeated refreshes do not change
    // their size.
    if (coin) coin->setScale(0.8f);
    if (text) {
        text->setScale(1.2f);
        // Orange marks a price above the player's credits: with 40 credits a price of 50 is
        // orange, and one of 40 is white.
        text->setColor(QVLoginUser::shared()->getCredits() < price ? kOrange : kWhite);
    }
    if (coin && text) QVUIFacade::setSpriteAndTextPosition(coin, text, button->getBtnSize().width / 2);
}

void QVBuildingTemplete::addBtnSpeedup() {
    if (!speedup_) {
        speedup_ = QVMenuBtn::create(kBtnWidth, kBtnHeight);
        speedup_->retain();
        speedup_->setBG("images/icon/icon_bg2.png");
        scaleBackground(speedup_, 1.1f);
        // A size of 1 or more sets the icon to exactly 90 x 90, and the offset of 8 lifts it to
        // leave room for the price below.
        speedup_->setIcon("images/icon/shandian.png", 0, 8, 90);
        speedup_->setBMIcon("images/icon/money.png");
        speedup_->setData(CODE_SPEEDUP);
        speedup_->setDesc(game("btn_speedup"), 0);
        speedup_->setCallBack(this, &QVBuildingTemplete::onMenuClick);
    }
    // Only the price is renewed on a refresh; pictures, code and callback stay from the creation.
    refreshSpeedupPrice(speedup_, speedupPrice(getBuilding()));
    addBtnToMenu(speedup_);
}

void QVBuildingTemplete::addLbl(const std::string& text, bool big) {
    platform::Label* label = platform::Label::createWithSystemFont(text, "Helvetica-Bold", big ? 25.0f : 18.0f);
    label->setColor(big ? platform::Color3B(255, 255, 0) : kWhite);
    label->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    QVUIFacade::createStroke(label, 2, platform::Color3B(0, 0, 0));
    addLblToMenu(label);
}

void QVBuildingTemplete::setupLbls() {
    QVBuilding* building = getBuilding();
    // A building still being placed gets no text.
    if (!building || !building->isPlaced()) return;
    QVItem* item = building->getItem();
    std::string text = item ? item->name : std::string();
    // Debris and map stores show the bare name, other buildings the name followed by their level.
    if (!building->isDebris() && !building->isMapSotre()) {
        text += QVLanguage::shared()->getText("building_level", "%d", levelOf(building));
    }
    addLbl(text, true);
}

// Handles a click in two steps: the trigger system hears of it first, then the action runs. An
// unknown code returns before either, and a menu without a building ignores the click.
void QVBuildingTemplete::onMenuClick(int code) {
    QVBuilding* building = getBuilding();
    if (!building) return;
    RTSTriggersBiz* triggers = RTSTriggersBiz::shared();
    if (code != CODE_REPAIR_ALL) {
        int type = 0;
        switch (code) {
        case CODE_UPGRADE: type = TRIGGER_UPGRADE; break;
        case CODE_CANCEL_UPGRADE: type = TRIGGER_CANCEL_UPGRADE; break;
        case CODE_SPEEDUP: type = TRIGGER_SPEEDUP; break;
        case CODE_CANCEL_BUILD: type = TRIGGER_CANCEL_BUILD; break;
        case CODE_INFO: type = TRIGGER_INFO; break;
        default: return;
        }
        // The type has to be stored before the event goes out, so that a trigger reading it sees
        // this click and not the last one. A speed-up click, for example, turns code 3 into type
        // 6. If the game is paused after the event, the action is dropped.
        triggers->setButtonType(type);
        RTSTriggers::notify("onButtonClick");
        if (triggers->getGameIsPaused()) return;
    }
    switch (code) {
    case CODE_UPGRADE:
    case CODE_INFO:
        IQVSceneDialogs::shared()->showBuildingInfo(building, code == CODE_INFO);
        break;
    case CODE_CANCEL_UPGRADE:
        // The tutorial refuses to cancel an upgrade, though its triggers have already been told of
        // the click.
        if (QVLoginUser::shared()->isInTutorial()) return;
        QVUIFacade::shared()->showConfirm(game("confirm_cancle").c_str(), game("confirm_for_sure_to_cancel_upgrade").c_str(), this,
                                game("confirm_title").c_str(),
                                static_cast<QVUIFacade::OpaqueHandler>(&QVBuildingTemplete::onCancelUpgrade), nullptr,
                                nullptr, false, true);
        break;
    case CODE_SPEEDUP:
        QVUIFacade::shared()->showSpeedup(building);
        break;
    case CODE_REPAIR_ALL:
        QVUIFacade::shared()->showRepair(false);
        break;
    case CODE_CANCEL_BUILD:
        // Both confirmations end in onCancelUpgrade; only the texts differ. The cast to the
        // handler type of the facade holds because this, the object passed along, is of the class
        // that owns the method.
        QVUIFacade::shared()->showConfirm(game("confirm_title").c_str(), game("confirm_for_sure_to_cancel_build").c_str(), this,
                                game("btn_cancel_building").c_str(),
                                static_cast<QVUIFacade::OpaqueHandler>(&QVBuildingTemplete::onCancelUpgrade), nullptr,
                                nullptr, false, true);
        break;
    default:
        break;
    }
}

// Reads the building when the player confirms and not when the dialog opened, so a menu cleared in
// between makes this do nothing.
void QVBuildingTemplete::onCancelUpgrade(void*) {
    if (QVBuilding* building = getBuilding()) building->cancelUpgrade();
}

QVBaseCenterTemplete* QVBaseCenterTemplete::create() {
    return platform::createAutoreleased<QVBaseCenterTemplete>();
}

QVFactoryTemplete* QVFactoryTemplete::create() {
    return platform::createAutoreleased<QVFactoryTemplete>();
}

// ---------------------------------------------------------------- union centre, altar, green mine

QVUnionCenterTemplete* QVUnionCenterTemplete::create() {
    return platform::createAutoreleased<QVUnionCenterTemplete>();
}

QVUnionCenterTemplete::~QVUnionCenterTemplete() {
    if (union_) union_->release();
}

// Runs only for a building at rest, so the union button is absent during construction, upgrade and
// damage. Its code 1 equals CODE_UPGRADE but cannot be mistaken for it, since the button has its
// own handler.
void QVUnionCenterTemplete::setupBtns() {
    QVBuildingTemplete::setupBtns();
    makeBtn(union_, "images/icon/icon_union.png", "images/icon/icon_bg1.png", 1);
    union_->setDesc(game("union"), 0);
    union_->setCallBack(this, &QVUnionCenterTemplete::onUnionClick);
    addBtnToMenu(union_);
}

void QVUnionCenterTemplete::onUnionClick(int) {
    QVBuilding* building = getBuilding();
    if (!building || building->getType() != 28) return;
    // An id above 0 means the player is in a union and sees its page; otherwise the page for
    // joining one opens.
    if (QVUnionModel::shared()->getUnionId() > 0) {
        IQVSceneDialogs::shared()->showUnionInfo();
    } else {
        IQVSceneDialogs::shared()->showUnionJoin();
    }
}

QVHeroAltarTemplete* QVHeroAltarTemplete::create() {
    return platform::createAutoreleased<QVHeroAltarTemplete>();
}

QVHeroAltarTemplete::~QVHeroAltarTemplete() {
    if (enter_) enter_->release();
}

void QVHeroAltarTemplete::setupBtns() {
    QVBuildingTemplete::setupBtns();
    makeBtn(enter_, "images/icon/icon_jitan.png", "images/icon/icon_bg1.png", 1);
    enter_->setDesc(game("enter"), 0);
    enter_->setCallBack(this, &QVHeroAltarTemplete::onEnterClick);
    addBtnToMenu(enter_);
}

void QVHeroAltarTemplete::onEnterClick(int) {
    IQVSceneDialogs::shared()->showHeroAltar();
}

QVGreenMineTemplete* QVGreenMineTemplete::create() {
    return platform::createAutoreleased<QVGreenMineTemplete>();
}

QVGreenMineTemplete::~QVGreenMineTemplete() {
    if (enter_) enter_->release();
}

void QVGreenMineTemplete::setupBtns() {
    QVBuildingTemplete::setupBtns();
    makeBtn(enter_, "images/icon/icon_reward.png", "images/icon/icon_bg1.png", 1);
    enter_->setDesc(game("enter"), 0);
    enter_->setCallBack(this, &QVGreenMineTemplete::onEnterClick);
    addBtnToMenu(enter_);
}

// Asks two things in turn: whether this is a Facebook build or session at all, which otherwise
// ends in a tip, and whether the player is logged in there. Only then does the mine open; a player
// who is not logged in is asked to do so first.
void QVGreenMineTemplete::onEnterClick(int) {
    if (!QVGlobals::isFACEBOOK()) {
        QVUIFacade::shared()->addScrollTip("NOT DO THAT!", kRefusalStyle);
    } else if (QVFriendManager::shared()->isLoginFB()) {
        QVUIFacade::shared()->showGoldMine(3);
    } else {
        IQVSceneDialogs::shared()->showFacebookLoginConfirm(2);
    }
}

// ---------------------------------------------------------------- technology centre

namespace {

enum {
    // These overlap the codes of the plain menu, which is harmless as the buttons carrying them
    // report to onTechnologyClick.
    CODE_RESEARCH = 1,
    CODE_CANCEL_RESEARCH = 2,
    CODE_SPEEDUP_RESEARCH = 3,
};

} // namespace

QVTechnologyCenterTemplete* QVTechnologyCenterTemplete::create() {
    return platform::createAutoreleased<QVTechnologyCenterTemplete>();
}

QVTechnologyCenterTemplete::~QVTechnologyCenterTemplete() {
    for (QVMenuBtn* button : {research_, cancelResearch_, researchSpeedup_}) {
        if (button) button->release();
    }
}

// At rest the row reads info, upgrade, research. While a research runs, cancel takes the place of
// the plain buttons and the speed-up follows at the end, giving cancel, research, speed-up.
void QVTechnologyCenterTemplete::setupBtns() {
    auto* centre = dynamic_cast<QVTechnologyCenter*>(getBuilding());
    const bool researching =
        centre && centre->isResearching() && QVAcademy::shared()->getUpgradingUnit() != nullptr && buildMode();
    // The academy must also name the unit being researched, because the cancel and speed-up
    // handlers work on that unit.
    if (researching) {
        if (!cancelResearch_) {
            makeBtn(cancelResearch_, "images/icon/icon_quxiaoshengji.png", "images/icon/icon_bg1.png",
                    CODE_CANCEL_RESEARCH);
            scaleBackground(cancelResearch_, 0.8f);
            cancelResearch_->setDesc(game("btn_cancel"), 0);
            cancelResearch_->setCallBack(this, &QVTechnologyCenterTemplete::onTechnologyClick);
        }
        addBtnToMenu(cancelResearch_);
    } else {
        QVBuildingTemplete::setupBtns();
    }
    makeBtn(research_, "images/icon/icon_yanfa.png", "images/icon/icon_bg1.png", CODE_RESEARCH);
    research_->setDesc(game("development"), 0);
    research_->setCallBack(this, &QVTechnologyCenterTemplete::onTechnologyClick);
    addBtnToMenu(research_);
    // From here on the centre is known to be non-null, as researching includes that check.
    if (!researching) return;
    if (!researchSpeedup_) {
        researchSpeedup_ = QVMenuBtn::create(kBtnWidth, kBtnHeight);
        researchSpeedup_->retain();
        researchSpeedup_->setBG("images/icon/icon_bg2.png");
        scaleBackground(researchSpeedup_, 1.1f);
        researchSpeedup_->setIcon("images/icon/shandian.png", 0, 0, 120);
        researchSpeedup_->setBMIcon("images/icon/money.png");
        researchSpeedup_->setData(CODE_SPEEDUP_RESEARCH);
        researchSpeedup_->setDesc(game("btn_speedup"), 0);
        researchSpeedup_->setCallBack(this, &QVTechnologyCenterTemplete::onTechnologyClick);
    }
    // Uses the research timer of the centre in place of speedupPrice, which knows construction,
    // repair and upgrade only.
    const int price = static_cast<int>(
        QVGlobals::timeToCredits(static_cast<uint32_t>(std::max(0, centre->getTrainingTime())),
                                 static_cast<uint32_t>(std::max(0, centre->getTotalTime()))));
    refreshSpeedupPrice(researchSpeedup_, price);
    addBtnToMenu(researchSpeedup_);
}

void QVTechnologyCenterTemplete::onTechnologyClick(int code) {
    QVBuilding* building = getBuilding();
    if (!building) return;
    switch (code) {
    case CODE_RESEARCH: {
        IQVSceneDialogs::shared()->showTechnology(building);
        break;
    }
    case CODE_CANCEL_RESEARCH:
        onBtnCancelClicked();
        break;
    case CODE_SPEEDUP_RESEARCH:
        onBtnCreditsClicked();
        break;
    default:
        break;
    }
}

void QVTechnologyCenterTemplete::onBtnCancelClicked() {
    QVItem* item = QVAcademy::shared()->getUpgradingUnit();
    if (!item) return;
    // Level 0 means the unit is not unlocked yet, so the question speaks of unlocking; from level
    // 1 on it speaks of upgrading.
    const bool upgrading = QVAcademy::shared()->getLevel(item->id, false) > 0;
    const std::string action = game(upgrading ? "upgrading_action_label" : "unlocking_action_label");
    const std::string message = QVLanguage::shared()->getText("cancel_unlocking_or_upgrading_des", "%s%s",
                                                              action.c_str(), item->name.c_str());
    QVUIFacade::shared()->showConfirm("", message.c_str(), this, game("confirm_title").c_str(),
                            static_cast<QVUIFacade::OpaqueHandler>(&QVTechnologyCenterTemplete::onBtnCancelCallBack),
                            nullptr, nullptr, false, true);
}

void QVTechnologyCenterTemplete::onBtnCancelCallBack(void*) {
    QVBuilding* centre = getBuilding();
    // The centre is read and retained before the refresh and the closing of the dialogs, since
    // either may change or drop the menu's building, and it is needed afterwards to show the menu
    // again. This happens whether or not the cancelling succeeded.
    if (centre) centre->retain();
    if (QVAcademy::shared()->cancel(QVAcademy::shared()->getUpgradingUnit())) QVUIManager::shared()->update();
    QVUIFacade::shared()->closeAllDialogs();
    if (centre) {
        QVUIManager::shared()->showMenu(centre);
        centre->release();
    }
}

void QVTechnologyCenterTemplete::onBtnCreditsClicked() {
    QVUIFacade::shared()->showSpeedup(QVAcademy::shared()->getUpgradingUnit());
}

// ---------------------------------------------------------------- resource factories

QVResourceTemplete* QVResourceTemplete::create() {
    return platform::createAutoreleased<QVResourceTemplete>();
}

QVResourceTemplete::~QVResourceTemplete() {
    if (collect_) collect_->release();
}

void QVResourceTemplete::setupBtns() {
    QVBuildingTemplete::setupBtns();
    // In the tutorial the collect button is left out along with the upgrade button.
    if (QVLoginUser::shared()->isInTutorial()) return;
    auto* factory = dynamic_cast<QVResourceFactory*>(getBuilding());
    if (!factory) return;
    if (!collect_) {
        collect_ = QVMenuBtn::create(kBtnWidth, kBtnHeight);
        collect_->retain();
        collect_->setBG("images/icon/icon_bg1.png");
        // Choosing the icon once is enough, because types 1 and 2 have separate templates and this
        // one will not meet the other type.
        collect_->setIcon(factory->getType() == 1 ? "icon_coin.png" : "icon_oil.png", 0, 0, 0);
        if (platform::Sprite* icon = collect_->getImgIcon()) {
            icon->setScale(icon->getScale() * QVGlobals::shared()->lowResScale);
        }
        collect_->setData(1);
        collect_->setCallBack(this, &QVResourceTemplete::onCollectClick);
    }
    collect_->setDesc(game("btn_bank") + QVGlobals::formatNumber(factory->getStored(), false), 0);
    const RESOURCE_DATA_2& own = QVGameWorld::shared()->getOwnResources();
    // Fullness is judged by the resource the factory produces: kind 0 compares r1 and kind 1
    // compares r2. With r1 at 5000 of 5000 a kind 0 factory counts as full; other kinds do not.
    bool full = false;
    if (factory->getKind() == 0) full = own.r1 >= own.r1max;
    if (factory->getKind() == 1) full = own.r2 >= own.r2max;
    const bool grey = factory->getStored() < 1 || full;
    // Set with both true and false, so that a greyed button regains its colours once there is
    // something to collect. Grey affects the look only, and a tap still calls collect().
    if (collect_->getImgIcon()) collect_->getImgIcon()->setGrey(grey);
    if (collect_->getImgBg()) collect_->getImgBg()->setGrey(grey);
    addBtnToMenu(collect_);
}

void QVResourceTemplete::onCollectClick(int) {
    if (auto* factory = dynamic_cast<QVResourceFactory*>(getBuilding())) factory->collect();
}

void QVResourceTemplete::setupLbls() {
    QVBuildingTemplete::setupLbls();
    auto* factory = dynamic_cast<QVResourceFactory*>(getBuilding());
    if (!factory || !factory->isPlaced()) return;
    QVItem* item = factory->getItem();
    // Capacities are listed from index 0 for level 1, so a level 3 factory reads entry 2. Without
    // an item the capacity shows as 0.
    const int capacity = item ? item->get("capacity", levelOf(factory) - 1) : 0;
    addLbl(QVLanguage::shared()->getText("resource_info", "%d%d%d", factory->getStored(), capacity,
                                         static_cast<int>(factory->getProduction(3600))),
           false);
}

// ---------------------------------------------------------------- map stores

QVMapResStoreTemplete* QVMapResStoreTemplete::create() {
    return platform::createAutoreleased<QVMapResStoreTemplete>();
}

// Replaces the state checks of the plain building: a map store has text and no buttons, so only
// emptying, labels and layout remain.
void QVMapResStoreTemplete::update(QVMenuInfoUI* menu) {
    menu_ = menu;
    reset();
    setupLbls();
    resetPos();
}

void QVMapResStoreTemplete::setupLbls() {
    auto* store = dynamic_cast<QVMapResStore*>(getBuilding());
    // An emptied store shows nothing, not even its name, so this check comes before the base class
    // adds it.
    if (!store || store->getStored() < 1) return;
    QVBuildingTemplete::setupLbls();
    addLbl(QVLanguage::shared()->getText("resource_info", "%d%d%d", store->getStored(), store->getResourceMax(),
                                         static_cast<int>(store->getProduction(3600))),
           false);
}

// ---------------------------------------------------------------- debris

QVDebrisTemplete* QVDebrisTemplete::create() {
    return platform::createAutoreleased<QVDebrisTemplete>();
}

QVDebrisTemplete::~QVDebrisTemplete() {
    if (clear_) clear_->release();
}

namespace {

// The debris entry [required base-centre level, r1 cost, credit reward]; null without one.
QVData* debrisEntry(QVBuilding* debris) {
    if (!debris) return nullptr;
    return QVConfigs::shared()->getDebrisConfig(std::to_string(debris->getType()).c_str(), levelOf(debris));
}

// Without a base centre the level is 0, so debris that requires level 1 or more stays locked.
int baseCentreLevel() {
    QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    return centre ? levelOf(centre) : 0;
}

} // namespace

void QVDebrisTemplete::setupBtns() {
    QVData* entry = debrisEntry(getBuilding());
    // Debris without a configuration entry gets no button, and onClearClick stops on the same
    // condition.
    if (!entry) return;
    const int required = entry->getInteger(0);
    const int cost = entry->getInteger(1);
    if (!clear_) {
        clear_ = QVMenuBtn::create(kBtnWidth, kBtnHeight);
        clear_->retain();
        clear_->setBG("images/icon/icon_bg2.png");
        clear_->setIcon("images/icon/icon_clear.png", 0, 0, 0);
        clear_->setBMIcon("icon_coin.png");
        clear_->setData(1);
        clear_->setCallBack(this, &QVDebrisTemplete::onClearClick);
    }
    // The cost is written on each refresh because the entry depends on the debris level too, and
    // one template serves debris of the same type at different levels.
    clear_->setBottomDesc(std::to_string(cost), 0);
    locked_ = baseCentreLevel() < required;
    // Used as a test here, where a result above 0 counts as affordable; the charge that
    // accompanies the clearing in onClearClick passes false and true instead.
    const bool affordable = QVGameWorld::shared()->charge(0, cost, true, false) > 0;
    // Locked wins over too expensive: with the centre at level 3 and level 5 required the cost is
    // grey, even if the player could not pay it either.
    if (platform::Label* text = clear_->getLblDesc()) text->setColor(locked_ ? kGrey : affordable ? kWhite : kOrange);
    for (platform::Node* part : {static_cast<platform::Node*>(clear_->getImgBg()),
                                 static_cast<platform::Node*>(clear_->getImgIcon()),
                                 static_cast<platform::Node*>(clear_->getImgBMIcon())}) {
        if (part) part->setGrey(locked_);
    }
    addBtnToMenu(clear_);
}

// Checks level and cost again at the click, since both may have changed since the button was
// drawn. The entry's three numbers are copied first, so nothing is read from it once the debris is
// being removed.
void QVDebrisTemplete::onClearClick(int) {
    QVBuilding* debris = getBuilding();
    QVData* entry = debrisEntry(debris);
    if (!entry) return;
    const int required = entry->getInteger(0);
    const int cost = entry->getInteger(1);
    const int reward = entry->getInteger(2);
    if (baseCentreLevel() < required) {
        QVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getText("need_level", "%d", required), kRefusalStyle);
        return;
    }
    QVGameWorld* world = QVGameWorld::shared();
    if (world->charge(0, cost, true, false) == 0) {
        // A lack of r1 opens the dialog for getting resources, with getResourceCallback as the way
        // back here. Both objects come from new and are released after the call.
        QVData* need = new QVData(QVData::DATA_TYPE_OBJECT);
        need->set("r1", cost);
        QVData* context = new QVData(QVData::DATA_TYPE_OBJECT);
        context->set("t", 100001);
        QVUIFacade::shared()->showGetResources(need, context, this,
                                     static_cast<QVUIFacade::ResourceHandler>(&QVDebrisTemplete::getResourceCallback));
        context->release();
        need->release();
        return;
    }
    // Hiding the menu with clearing drops its reference and removeEntity takes the debris out of
    // the base, so this extra reference keeps it valid until the last line.
    debris->retain();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "building");
    request->set("act", "clear");
    request->set("client_id", static_cast<int>(debris->getId()));
    request->set("base_id", QVLoginUser::shared()->getBaseId());
    // The request is built while the debris is still in place and queued before the save that
    // follows; removal, payment and reward come after.
    QVPreSaveRequest::shared()->addRequests(request);
    request->release();
    world->save(true);
    QVUIManager::shared()->hideMenu();
    QVMenuInfoUI::shared()->hideMenu(true);
    QVEntityManager::shared()->removeEntity(debris);
    QVInputManager::shared()->exitCurrentMode();
    world->charge(0, cost, false, true);
    QVLoginUser::shared()->addCredits(reward);
    QVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getText("clear_finish", "%d", reward), kRefusalStyle);
    debris->release();
}

// Starts the click over, so level and cost are checked afresh with what the player has now. If the
// menu was cleared meanwhile there is no entry and nothing happens.
void QVDebrisTemplete::getResourceCallback(int, void*) {
    onClearClick(1);
}

// ---------------------------------------------------------------- unit producers

namespace {

constexpr int TRIGGER_PRODUCE = 8;
// Used for both the figure on the button and the confirmation dialog, so the two agree.
constexpr int kReviveCost = 5;

// The barracks' hero, by its army container.
RTSHero* heroOf(QVBuilding* building) {
    return building ? RTSUnitManager::shared()->getHeroByContainer(building->getId()) : nullptr;
}

} // namespace

QVWeaponTemplete::~QVWeaponTemplete() {
    if (produce_) produce_->release();
}

// True for a unit in production or time left in the queue; either is enough to swap the barracks'
// normal buttons for cancel and speed-up.
bool QVWeaponTemplete::getIsProduce() {
    auto* factory = dynamic_cast<QVWeaponFactory*>(getBuilding());
    return factory && (factory->getProductionCountdown() > 0 || factory->getRemainingQueueTime() > 0);
}

void QVWeaponTemplete::addBtnProduce() {
    makeBtn(produce_, "images/icon/icon_shengchan.png", "images/icon/icon_bg1.png", 1);
    produce_->setDesc(game("produce"), 0);
    produce_->setCallBack(this, &QVWeaponTemplete::onProduceClick);
    addBtnToMenu(produce_);
}

void QVWeaponTemplete::onProduceClick(int) {
    RTSTriggersBiz* triggers = RTSTriggersBiz::shared();
    // The same protocol as in onMenuClick: store the type, send the event, and open the building
    // only if the game is not paused afterwards.
    triggers->setButtonType(TRIGGER_PRODUCE);
    RTSTriggers::notify("onButtonClick");
    if (triggers->getGameIsPaused()) return;
    if (QVBuilding* building = getBuilding()) building->open();
}

QVBarracksTemplete* QVBarracksTemplete::create() {
    return platform::createAutoreleased<QVBarracksTemplete>();
}

QVBarracksTemplete::~QVBarracksTemplete() {
    for (QVMenuBtn* button : {cancelProduction_, speedupProduction_, revive_}) {
        if (button) button->release();
    }
}

// Offers the revival only when the barracks holds a hero whose revive countdown is not 0; without
// a hero or its model no button appears.
void QVBarracksTemplete::addBtnRevive() {
    RTSHero* hero = heroOf(getBuilding());
    RTSHeroModel* model = hero ? hero->getHeroModel() : nullptr;
    if (!model || model->getReviveCD() == 0) return;
    if (!revive_) {
        makeBtn(revive_, "images/icon/icon_revive.png", "images/icon/icon_bg1.png", 4);
        revive_->setDesc(game("revival_btn3"), 0);
        revive_->setRTIcon("images/icon/money.png", 0.5f, platform::Vec2());
        // The coin is moved 10 up from the corner setRTIcon put it in. This stays within the
        // creation block, or it would climb by 10 on each refresh.
        if (platform::Sprite* coin = revive_->getImgRTIcon()) coin->setPositionY(coin->getPositionY() + 10);
        revive_->setTopDesc(std::to_string(kReviveCost), 18);
        revive_->setCallBack(this, &QVBarracksTemplete::onBarracksClick);
    }
    addBtnToMenu(revive_);
}

// Tries three sources in order: the remaining total if it is at least 1, then the building's own
// timers through speedupPrice, then the time left in the queue. The first that applies sets the
// price, and the clamp to 0 again keeps a negative time from wrapping.
int QVBarracksTemplete::productionPrice() {
    auto* factory = dynamic_cast<QVWeaponFactory*>(getBuilding());
    if (!factory) return 0;
    if (factory->getRemainingTotal() >= 1) {
        return static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(factory->getRemainingTotal()), 0));
    }
    const int own = speedupPrice(factory);
    if (own > 0) return own;
    return static_cast<int>(
        QVGlobals::timeToCredits(static_cast<uint32_t>(std::max(0, factory->getRemainingQueueTime())), 0));
}

// The revive button comes first here, so it stands at the left: at rest revive, info, upgrade,
// produce; during production revive, cancel, speed-up.
void QVBarracksTemplete::setupBtns() {
    addBtnRevive();
    if (!getIsProduce()) {
        QVBuildingTemplete::setupBtns();
        addBtnProduce();
        return;
    }
    if (!cancelProduction_) {
        makeBtn(cancelProduction_, "images/icon/icon_quxiaoshengji.png", "images/icon/icon_bg1.png", 2);
        scaleBackground(cancelProduction_, 0.8f);
        cancelProduction_->setDesc(game("btn_cancel"), 0);
        cancelProduction_->setCallBack(this, &QVBarracksTemplete::onBarracksClick);
    }
    addBtnToMenu(cancelProduction_);
    if (!speedupProduction_) {
        speedupProduction_ = QVMenuBtn::create(kBtnWidth, kBtnHeight);
        speedupProduction_->retain();
        speedupProduction_->setBG("images/icon/icon_bg2.png");
        scaleBackground(speedupProduction_, 1.1f);
        speedupProduction_->setIcon("images/icon/shandian.png", 0, 8, 90);
        speedupProduction_->setBMIcon("images/icon/money.png");
        speedupProduction_->setData(1);
        speedupProduction_->setCallBack(this, &QVBarracksTemplete::onBarracksClick);
    }
    refreshSpeedupPrice(speedupProduction_, productionPrice());
    addBtnToMenu(speedupProduction_);
}

void QVBarracksTemplete::setupBtnsIsUpgrade() {
    QVBuildingTemplete::setupBtnsIsUpgrade();
    // In the upgrade and damage rows the revive button is appended at the right, after the
    // inherited ones.
    addBtnRevive();
}

void QVBarracksTemplete::setupBtnsIsHurt() {
    QVBuildingTemplete::setupBtnsIsHurt();
    addBtnRevive();
}

// Codes of the barracks' own buttons: 1 speeds up the queue, 2 stops it and 4 revives the hero.
// Only code 1 sends a trigger event, but a paused game blocks all three.
void QVBarracksTemplete::onBarracksClick(int code) {
    auto* factory = dynamic_cast<QVWeaponFactory*>(getBuilding());
    if (!factory) return;
    RTSTriggersBiz* triggers = RTSTriggersBiz::shared();
    if (code == 1) {
        triggers->setButtonType(TRIGGER_SPEEDUP);
        RTSTriggers::notify("onButtonClick");
    }
    if (triggers->getGameIsPaused()) return;
    // The refresh and showMenu may replace the menu's building, so the factory is held until the
    // end.
    factory->retain();
    if (code == 1) {
        // Compares against the cost of finishing the queue: a player with fewer credits is sent to
        // the credits dialog, one with just enough may speed up.
        if (QVLoginUser::shared()->getCredits() < factory->costToFinishQueue()) {
            QVUIFacade::shared()->showGetCredits();
        } else {
            QVUIFacade::shared()->showSpeedup(factory->getRemainingQueueTime(), factory);
        }
        QVUIManager::shared()->update();
        // Shown again so that the buttons are chosen afresh for the queue as it now stands;
        // cancelling does the same below.
        QVUIManager::shared()->showMenu(factory);
    } else if (code == 2) {
        factory->stop();
        QVUIManager::shared()->update();
        QVUIManager::shared()->showMenu(factory);
    } else if (code == 4) {
        RTSHero* hero = heroOf(factory);
        RTSHeroModel* model = hero ? hero->getHeroModel() : nullptr;
        if (model && model->getReviveCD() >= 0) {
            QVUIFacade::shared()->showCreditsDlg(game("tip").c_str(), game("hero_revive_desc").c_str(), kReviveCost, this,
                                       static_cast<QVUIFacade::OpaqueHandler>(&QVBarracksTemplete::onReviveHero),
                                       nullptr);
        }
    }
    factory->release();
}

// Looks the hero up again when the player confirms, so a menu cleared or a hero gone in the
// meantime sends no request.
void QVBarracksTemplete::onReviveHero(void*) {
    RTSHero* hero = heroOf(getBuilding());
    if (hero && hero->getModel()) QVHeroModel::shared()->req_revive(static_cast<int>(hero->getModel()->getId()));
}

} // namespace Quarvel
