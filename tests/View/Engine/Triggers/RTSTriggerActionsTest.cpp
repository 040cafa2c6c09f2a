/*
 * Checks the trigger script keywords one by one: a row of a table gives script lines, and the
 * state they leave behind is rendered as one string and compared with an expected one. Small
 * helpers write the script as text, and the fixture's run() puts a row's lines into the trigger
 * "hello", starts the script and fires "Startup", which executes them. The results are read back
 * from shared singletons, so rows would see each other's leftovers without restart(). The order
 * for a row is therefore fixed: restart, clear the log, prepare the world, run the lines, observe.
 * The observers also drive the clock where a keyword takes time to finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/RTSAudio.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Triggers/IRTSTriggerFunction.h"
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Engine/Triggers/RTSTriggersVariables.h"
#include "Engine/UI/RTSCurtain.h"
#include "Engine/UI/RTSDialogCanvas.h"
#include "View/Core/RTSNpcTalk.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVRetryUtil.h"
#include "Game/REQ_DATA.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "View/Dlg/RTSCustomDialog.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVMaskBlackLayer.h"
#include "View/UI/QVMenuInfoUI.h"
#include "support/TutorialScreens.h"

using namespace Quarvel;

namespace {

// --- script lines written as text ---
std::string param(const std::string& text) {
    // The text goes in unescaped, so a double quote inside it would end the data string early and
    // spoil the script. The trailing blank lets the pieces be joined without separators.
    return "params { type: RTS_TRIGGERS_PARAM_CONSTANT data: \"" + text + "\" } ";
}
// The value comes from a function looked up by name when the script needs it; "Count" has to match
// the name run() registers.
std::string counted() { return "params { type: RTS_TRIGGERS_PARAM_FUNCTION data: \"Count\" } "; }
// Turns a keyword and its values into one action, with the parameters in the order given:
// line("SetVariable", {"a", "b"}) yields an actions block with key "SetVariable" and two constant
// params, a then b. A row that needs a function parameter has to write the block by hand with
// counted().
std::string line(const std::string& key, std::initializer_list<std::string> params = {}) {
    std::string text = "actions { key: \"" + key + "\" ";
    for (const std::string& p : params) text += param(p);
    return text + "} ";
}
// An empty group leaves the group field out of the text altogether instead of writing an empty
// one. The body may hold events and actions in any number, since it is pasted in as it is.
std::string trigger(const std::string& id, const std::string& body, const std::string& group = "") {
    std::string text = "triggers { id: \"" + id + "\" ";
    if (!group.empty()) text += "group: \"" + group + "\" ";
    return text + body + "} ";
}

// A function the game does not have: it counts how often the script evaluates it.
struct CountFunction : IRTSTriggerFunction {
    // Lives in the fixture and so survives a restart of the world, which is why restart() sets it
    // back to zero.
    int calls = 0;
    std::string getValue(const RTSConfig::RTSCfgTriggerParam*) override {
        ++calls;
        return "1";
    }
};

// Each id is followed by a blank, the last one too, so expected strings end in a blank ("hello
// other ") and no active trigger gives an empty string. The order is the one the trigger list
// reports.
std::string activeIds() {
    std::string ids;
    for (const RTSConfig::RTSCfgTrigger* t : RTSTriggers::shared()->getActiveTriggers()) ids += t->id() + " ";
    return ids;
}

// The conversion to int cuts towards zero, so 99.99 would read 99. Positions that come out of
// camera arithmetic have to be rounded before they get here.
std::string pos(const platform::Vec2& p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

// Adds the script and the read-back helpers to the tutorial screens. The observers in the table
// are lambdas without captures, so whatever they call from here has to be static.
class RTSTriggerActionsTest : public testsupport::TutorialScreensTest {
public:
    // For the cases of a table, which set their world up from outside.
    void battle() { buildBattle(); }
    // Public because a row's setup gets a plain pointer to this class, and C++ does not let the
    // derived test class reach an inherited protected member through such a pointer.
    platform::Scene* scene() const { return scene_; }

protected:
    // The script: "hello" runs the lines on "Startup"; "other" and the group "g" are
    // there to be activated, run or delayed.
    void run(const std::string& lines) {
        // Only "hello" carries an event. "other" and "second" stay inactive until a keyword names
        // them or their group, and each leaves a variable behind that tells whether it ran.
        startScript("version: 1 " + trigger("hello", "events { key: \"Startup\" } " + lines) +
                    trigger("other", line("SetVariable", {"other", "ran"}), "g") +
                    trigger("second", line("SetVariable", {"second", "ran"}), "g"));
        // Has to come before the notify below, because the lines run during it and ask for "Count"
        // by name. The registry receives the address of a fixture member, not an object of its
        // own.
        RTSTriggersConfiguration::shared()->addFunction("Count", &count);
        RTSTriggers::notify("Startup");
    }
    // Back to the world as SetUp left it, for the next case of a table.
    void restart() {
        // The test framework has already called SetUp before the test body and will call TearDown
        // after it, so tearing down first and setting up last keeps the two paired however many
        // rows run.
        TearDown();
        testsupport::resetProcessState();
        SetUp();
        // Without this the count would add up over the rows: TraceNumber would find 2 after the 1
        // of TraceBool.
        count.calls = 0;
    }
    static std::string variable(const std::string& name) {
        // The "-" stands for a variable that is not set, which keeps it apart from one set to an
        // empty text.
        return RTSTriggersVariables::shared()->getVariable(name, "-");
    }
    static QVGameLayer* gameLayer() { return QVGameLayer::shared(); }
    static unsigned events(const char* name) { return RTSTriggers::shared()->getNotifyCount(name); }
    static platform::Layer* canvas() { return RTSDialogCanvas::shared()->getDisplayLayer(); }
    // Whether the script's dialog is open, its title, its buttons and the dialog type.
    static std::string customDialog() {
        // Puts the whole state of the dialog into one string, so a row checks the wrong button as
        // well as the right one. A dialog that never opened has an empty title, hence the two
        // blanks in "shut  return hidden".
        RTSCustomDialog* dialog = RTSCustomDialog::shared();
        // A button that does not exist counts as hidden; the null check comes first because a
        // dialog that was not opened may have none.
        return std::string(dialog->isRunning() ? "open " : "shut ") + dialog->getDialogTitle() + " return " +
               (dialog->getReturnButton() && dialog->getReturnButton()->isVisible() ? "shown" : "hidden") +
               " close " + (dialog->getCloseButton() && dialog->getCloseButton()->isVisible() ? "shown" : "hidden") +
               " type " + std::to_string(RTSTriggersBiz::shared()->getDialogType()) + " opened " +
               std::to_string(events("onDialogOpen"));
    }

    // Shared by all the rows of the table; run() registers it anew for each script.
    CountFunction count;
};

// One row of the table. The two strings are finished when the table is built, before any world of
// a row exists, so anything that depends on the world belongs in the two functions.
struct Case {
    // Up to its first blank this is the name looked up in the registry; what follows is only a
    // remark for the failure message.
    const char* keyword;
    std::string lines;
    std::function<void(RTSTriggerActionsTest*)> before;   // may be null
    // Called once, after the lines have run. It may move the clock on itself, so calling it a
    // second time could give another answer.
    std::function<std::string()> observe;
    std::string expected;
};

} // namespace

// Every keyword of the script against the battle world, the board and the screen: what
// a line of it changes. Each case starts from a fresh world.
TEST_F(RTSTriggerActionsTest, EveryKeywordChangesWhatItNames) {
    // Rows for the same keyword have to stand next to each other, because the count at the end
    // only compares a keyword with the one before it. Flags are passed as the script spells them:
    // the SetAllowOrderPosition row writes "true" in lower case and expects 0, not 1.
    const std::vector<Case> cases = {
        {"AddImageFileToCanvas", line("AddImageFileToCanvas", {"arrow", "arrow.png", "10", "20", "2", "3", "45"}),
         nullptr,
         [] {
             // A failed expectation does not stop the loop, so a wrong number of children is
             // reported as text here, before at(0) could reach into an empty list.
             if (canvas()->getChildrenCount() != 1) return std::string("children ") + std::to_string(canvas()->getChildrenCount());
             platform::Node* holder = canvas()->getChildren().at(0);
             const platform::Size size = holder->getContentSize();
             return pos(holder->getPosition()) + " scale " + std::to_string(int(holder->getScaleX())) + "x" +
                    std::to_string(int(holder->getScaleY())) + " rot " + std::to_string(int(holder->getRotation())) +
                    " size " + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
         },
         "10,20 scale 2x3 rot 45 size 64x32"},
        {"AddImageFileToCanvas (no such image)", line("AddImageFileToCanvas", {"a", "none.png", "0", "0", "1", "1", "0"}),
         nullptr,
         [] {
             // Two things are checked at once: no half-made node stays on the canvas, and the log
             // names the trigger "hello" that asked for the image.
             return std::to_string(canvas()->getChildrenCount()) + " " +
                    (platform::LogBuffer::contains("hello: AddImageFileToCanvas: no image or sprite frame") ? "logged"
                                                                                                          : "silent");
         },
         "0 logged"},
        {"AddImageToCanvas (no clip for the effect)", line("AddImageToCanvas", {"a", "999", "0", "0", "1", "1", "0"}),
         nullptr,
         [] {
             return std::to_string(canvas()->getChildrenCount()) + " " +
                    (platform::LogBuffer::contains("AddImageToCanvas: no movie clip of effect 999") ? "logged"
                                                                                                  : "silent");
         },
         "0 logged"},
        {"AddTextToCanvas", line("AddTextToCanvas", {"t", "tut_hint", "5", "6", "30", "3", "3"}), nullptr,
         [] {
             // An empty canvas turns into a null pointer, which dynamic_cast passes through, so a
             // missing child and a child of another type both end in "no label".
             auto* label = dynamic_cast<platform::Label*>(canvas()->getChildren().empty() ? nullptr
                                                                                            : canvas()->getChildren().at(0));
             if (!label) return std::string("no label");
             const platform::Color3B c = label->getColor();
             return label->getString() + " " + label->getSystemFontName() + " " +
                    std::to_string(int(label->getSystemFontSize())) + " " + std::to_string(c.r) + "/" +
                    std::to_string(c.g) + "/" + std::to_string(c.b) + " anchor " +
                    std::to_string(label->getAnchorPoint().x) + " at " + pos(label->getPosition()) + " rot " +
                    std::to_string(int(label->getRotation()));
         },
         "Drag to move Helvetica-Bold 30 255/204/0 anchor 1.000000 at 5,6 rot 30"},
        {"AddTextToCanvas (colour and alignment fallbacks)", line("AddTextToCanvas", {"t", "tut_hint", "0", "0", "0", "9", "9"}),
         nullptr,
         [] {
             // The two nines match no known choice; the row expects size 20, white and anchor 0 in
             // their place, with the label still created.
             auto* label = dynamic_cast<platform::Label*>(canvas()->getChildren().at(0));
             const platform::Color3B c = label->getColor();
             return std::to_string(int(label->getSystemFontSize())) + " " + std::to_string(c.r) + "/" +
                    std::to_string(c.g) + "/" + std::to_string(c.b) + " anchor " +
                    std::to_string(label->getAnchorPoint().x);
         },
         "20 255/255/255 anchor 0.000000"},
        {"ClearCanvas", line("AddTextToCanvas", {"t", "tut_hint", "0", "0", "0", "1", "1"}) + line("ClearCanvas"),
         nullptr, [] { return std::to_string(canvas()->getChildrenCount()); }, "0"},
        {"OpenCustomDialog", line("OpenCustomDialog", {"tut_title", "False", "True"}), nullptr,
         [] { return customDialog(); },
         "open Your army return hidden close shown type 8 opened 1"},
        {"OpenCustomDialog without buttons", line("OpenCustomDialog", {"tut_title", "False", "False"}), nullptr,
         [] { return customDialog(); },
         "open Your army return hidden close hidden type 8 opened 1"},
        {"OpenCustomDialog with two parameters", line("OpenCustomDialog", {"tut_title", "False"}), nullptr,
         [] { return customDialog(); },
         "shut  return hidden close hidden type 0 opened 0"},
        {"TraceBool", "actions { key: \"TraceBool\" " + param("l") + counted() + "} ", nullptr,
         [] { return variable("other"); }, "-"},
        {"TraceNumber", "actions { key: \"TraceNumber\" " + param("l") + counted() + "} ", nullptr,
         [] { return variable("other"); }, "-"},
        {"TraceString", "actions { key: \"TraceString\" " + param("l") + counted() + "} ", nullptr,
         [] { return variable("other"); }, "-"},
        {"SetVariable", line("SetVariable", {"a", "b"}), nullptr, [] { return variable("a"); }, "b"},
        {"DeleteVariable", line("SetVariable", {"a", "b"}) + line("DeleteVariable", {"a"}), nullptr,
         [] { return variable("a"); }, "-"},
        {"ClearVariable", line("SetVariable", {"a", "b"}) + line("ClearVariable", {"x", "y", "z"}), nullptr,
         [] { return variable("a"); }, "-"},
        {"AddTrigger", line("AddTrigger", {"other"}), nullptr, [] { return activeIds(); }, "hello other "},
        {"RemoveTrigger", line("RemoveTrigger", {"hello"}), nullptr, [] { return activeIds(); }, ""},
        {"AddTriggerGroup", line("AddTriggerGroup", {"g"}), nullptr, [] { return activeIds(); },
         "hello other second "},
        {"RemoveTriggerGroup", line("AddTriggerGroup", {"g"}) + line("RemoveTriggerGroup", {"g"}), nullptr,
         [] { return activeIds(); }, "hello "},
        {"NotifyTrigger", line("NotifyTrigger", {"other"}), nullptr, [] { return variable("other") + " " + activeIds(); },
         "ran hello "},
        {"DelayCallTrigger", line("DelayCallTrigger", {"1.9", "other"}), nullptr,
         [] {
             // The delay counts in whole seconds: 1.9 is cut to 1, which makes the trigger due
             // 1000 ms from now. The exact comparison holds only while the test clock stands still
             // between running the line and this read.
             auto* delayed = RTSTriggerActionDelayCallTrigger::shared();
             return delayed->getTriggerIds().at(0) + " in " +
                    std::to_string(delayed->getDueTimes().at(0) - QVCommUtil::millSecondNow());
         },
         "other in 1000"},
        {"To", line("To", {"100", "50", "True"}), nullptr,
         [] {
             // Taken before the clock moves, to show that the begin event fires at once and the
             // end event does not. After 1.1 s the movement is over and the counts go from 1/0 to
             // 1/1.
             const std::string begun = std::to_string(events("onToBegin")) + "/" + std::to_string(events("onToEnd"));
             seconds(1.1f);
             return begun + " then " + std::to_string(events("onToBegin")) + "/" + std::to_string(events("onToEnd"));
         },
         "1/0 then 1/1"},
        {"To (at once)", line("To", {"100", "50", "False"}), nullptr,
         [] {
             // Asks which point of the world lies under screen point 512,384 after the jump. It
             // should be the target 100,50, give or take float error, hence the rounding before
             // pos() cuts the decimals.
             const platform::Vec2 centre = RTSDirector::getInstance()->convertToGL(platform::Vec2(512, 384), nullptr);
             return pos(platform::Vec2(std::round(centre.x), std::round(centre.y))) + " events " +
                    std::to_string(events("onToBegin"));
         },
         "100,50 events 0"},
        {"ToUnit", line("ToUnit", {"303", "True"}) + line("ToUnit", {"999", "True"}),
         [](RTSTriggerActionsTest* t) { t->battle(); },
         [] { return std::to_string(events("onToBegin")); }, "1"},
        {"Scale", line("Scale", {"1.5", "False"}), nullptr, [] { return std::to_string(gameLayer()->getScale()); },
         "1.500000"},
        {"Scale (animated)", line("Scale", {"1.5", "True"}), nullptr,
         [] {
             // Read before the clock moves, while the animation is still under way.
             const bool tagged = gameLayer()->getActionByTag(2) != nullptr;
             // The screen point of the world's origin before the zoom has advanced; both distances
             // below are measured from it.
             const platform::Vec2 before = RTSDirector::getInstance()->convertToUI(platform::Vec3(0, 0, 0));
             seconds(0.6f);
             const platform::Vec2 after = RTSDirector::getInstance()->convertToUI(platform::Vec3(0, 0, 0));
             // The pan never takes the origin further from its screen point than the
             // zoom alone would (the headless camera does not let it come all the way).
             gameLayer()->setPosition(platform::Vec2(0, 0));
             // With the layer put back to 0,0 and the scale still at 1.5, this is where the zoom
             // alone would leave the origin.
             const platform::Vec2 unpanned = RTSDirector::getInstance()->convertToUI(platform::Vec3(0, 0, 0));
             const float panned = std::hypot(after.x - before.x, after.y - before.y);
             const float alone = std::hypot(unpanned.x - before.x, unpanned.y - before.y);
             // The 0.01 absorbs float error when the two distances are equal.
             return std::string(tagged ? "tagged " : "untagged ") + std::to_string(gameLayer()->getScale()) +
                    (panned <= alone + 0.01f ? " no further" : " further");
         },
         "tagged 1.500000 no further"},
        {"CreateUnit", line("CreateUnit", {"2", "2", "303", "100", "-100"}), nullptr,
         [] {
             // Lists all the units of the world, so a unit too many or too few shows up as well as
             // a wrong type or owner.
             std::string made;
             for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
                 const platform::Vec2 p = unit->getModel()->getPosition();
                 // Accepts ten units either way of the requested 100,-100: x from 90 to below 110,
                 // y from -110 to below -90. The exact spot is not part of the expectation.
                 const bool near = p.x >= 90 && p.x < 110 && p.y >= -110 && p.y < -90;
                 made += unit->getModel()->getType() + (unit->getOwnerPlayer() == defender() ? " defender" : " attacker") +
                         (near ? " near " : " far ");
             }
             return made;
         },
         "303 defender near 303 defender near "},
        {"CreateUnitGroup", line("CreateUnitGroup", {"3", "6009", "2", "302"}), nullptr,
         [] {
             // The group holds one hero 6009 and two units 302, and the total counts the hero too.
             // The leading 3 in the expected text is that total, not the group number, which
             // happens to be 3 as well.
             RTSAttack* army = RTSAttack::shared();
             std::string text = std::to_string(army->getTotalCount(3)) + " hero " +
                                std::to_string(army->getSpawnUnitType(3, true)) + " unit " +
                                std::to_string(army->getSpawnUnitType(3, false)) + " levels";
             for (const ENTITY_DATA& e : army->getEntityLists().at(3)) text += " " + std::to_string(e.l);
             return text;
         },
         "3 hero 6009 unit 302 levels 1 10 10"},
        {"RemoveUnit", line("RemoveUnit", {"1", "2", "x"}), [](RTSTriggerActionsTest* t) { t->battle(); },
         [] { return std::to_string(RTSUnitManager::shared()->getUnits().size()); }, "7"},
        {"ClearAttackerUnits", line("CreateUnitGroup", {"1", "302", "1", "302"}) + line("ClearAttackerUnits", {"x"}) +
                                   "actions { key: \"SetVariable\" " + param("kept") + param("yes") + "} " +
                                   line("ClearAttackerUnits"),
         nullptr, [] { return std::to_string(RTSAttack::shared()->getTotalCount(1)) + " " + variable("kept"); },
         "0 yes"},
        {"AttackPve (tutorial)", line("AttackPve", {"77"}),
         [](RTSTriggerActionsTest*) {
             // The tutorial flag decides which way the attack goes. The fog layer has to be in
             // place beforehand, because the observer reads its setup count through the game
             // layer.
             QVLoginUser::shared()->setInTutorial(true);
             gameLayer()->setMaskBlackLayer(QVMaskBlackLayer::create());
         },
         [] {
             // In the tutorial the attack mode is entered directly, and the count of
             // attackViewBase calls stays 0; the next row, without the flag, expects 1.
             QVBaseObject* target = QVAttack::shared()->getTarget();
             return std::to_string(target->getBaseId()) + " bt " + std::to_string(target->getBattleType()) + " mode " +
                    std::to_string(QVModeManager::shared()->getCurrentModeName()) + " fog " +
                    std::to_string(gameLayer()->getMaskBlackLayer()->getSetupCount()) + " charged " +
                    std::to_string(QVAttack::shared()->getAttackViewBaseCount());
         },
         "77 bt 2 mode 3 fog 1 charged 0"},
        {"AttackPve (after the tutorial)", line("AttackPve", {"78"}), nullptr,
         [] {
             // Outside the tutorial the line goes through attackViewBase once, and as a real
             // attack, not as a mere look at the base.
             return std::to_string(QVAttack::shared()->getTarget()->getBaseId()) + " charged " +
                    std::to_string(QVAttack::shared()->getAttackViewBaseCount()) + " view " +
                    (QVAttack::shared()->wasLastViewOnly() ? "yes" : "no");
         },
         "78 charged 1 view no"},
        {"SetResource", line("SetResource", {"2", "1", "500"}) + line("SetResource", {"2", "2", "20"}) +
                            line("SetResource", {"2", "3", "5"}) + line("SetResource", {"2", "9", "1000"}) +
                            line("SetResource", {"10", "1", "99"}) + line("SetResource", {"7", "1", "99"}),
         nullptr,
         [] {
             // The second parameter picks the operation: 500 is set, 20 added to make 520, 5 taken
             // away to leave 515, and the unknown operation 9 changes nothing. Resource 2 of the
             // script is read back at index 1, and the lines for 10 and 7 touch neither value read
             // here.
             return std::to_string(QVGameWorld::shared()->getResource(0)) + " " +
                    std::to_string(QVGameWorld::shared()->getResource(1));
         },
         "0 515"},
        {"SetEnergy", line("SetEnergy", {"1", "50"}), [](RTSTriggerActionsTest* t) { t->battle(); },
         [] {
             // Unit 13 comes from battle(), so this row needs that setup. The script gives a
             // percentage: 50 % of a maximum of 100 is 50, and the row below expects 250 % to stop
             // at 100.
             IRTSUnitModel* hero = RTSUnitManager::shared()->getUnit(13)->getModel();
             return std::to_string(int(hero->getEnergy())) + "/" + std::to_string(int(hero->getMaxEnergy()));
         },
         "50/100"},
        {"SetEnergy (above 100 %)", line("SetEnergy", {"1", "250"}), [](RTSTriggerActionsTest* t) { t->battle(); },
         [] { return std::to_string(int(RTSUnitManager::shared()->getUnit(13)->getModel()->getEnergy())); }, "100"},
        {"OrderCommand", line("OrderCommand", {"2", "0", "0"}), [](RTSTriggerActionsTest* t) { t->battle(); },
         [] { return std::to_string(RTSAudio::shared()->getNotifyCount()) + " " + RTSAudio::shared()->getLastNotifiedType(); },
         "1 303"},
        {"OrderCommand (every container)", line("OrderCommand", {"-1", "0", "0"}),
         [](RTSTriggerActionsTest* t) { t->battle(); },
         [] { return std::to_string(RTSAudio::shared()->getNotifyCount()); }, "4"},
        {"PromptUI", line("PromptUI", {"20001", "7"}), nullptr,
         [] {
             auto* prompt = RTSTriggerActionPromptUI::shared();
             return std::to_string(prompt->getCurrentTarget()) + " " + prompt->getCurrentTargetData();
         },
         "20001 7"},
        {"PromptRect", line("PromptRect", {"100", "200", "128"}), nullptr,
         [] {
             const auto& rects = RTSTriggersBiz::shared()->getPromptRects();
             // Reports a wrong count as text, because rects[0] on an empty list would be
             // undefined.
             if (rects.size() != 1) return std::string("markers ") + std::to_string(rects.size());
             platform::Sprite* marker = rects[0];
             const platform::Vec3 p = marker->getPosition3D();
             // The second script coordinate becomes the depth: 100,200 lands at x 100, height 0, z
             // 200. The size 128 gives a width scale of 2, and the height scale 1.2 is 0.6 of
             // that.
             return std::string(marker->getParent() == gameLayer()->getAirLayer() ? "air " : "elsewhere ") +
                    std::to_string(marker->getScaleX()) + " " + std::to_string(marker->getScaleY()) + " at " +
                    std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," + std::to_string(int(p.z)) +
                    (marker->getNumberOfRunningActions() == 1 ? " pulsing" : " still");
         },
         "air 2.000000 1.200000 at 100,0,200 pulsing"},
        {"PromptRect (no marker picture)", line("PromptRect", {"100", "200", "128"}),
         [](RTSTriggerActionsTest*) { platform::SpriteFrameCache::shared().removeSpriteFrameByName("selected_128.png"); },
         [] {
             // Without its picture the marker must appear neither in the list of rects nor as a
             // child of the air layer; checking only one of them would miss a marker left behind
             // in the other.
             return std::to_string(RTSTriggersBiz::shared()->getPromptRects().size()) + " " +
                    std::to_string(gameLayer()->getAirLayer()->getChildrenCount()) + " " +
                    (platform::LogBuffer::contains("hello: PromptRect: no sprite frame \"selected_128.png\", skipped")
                         ? "logged"
                         : "silent");
         },
         "0 0 logged"},
        {"PromptRectByUnitType", line("PromptRectByUnitType", {"302"}),
         [](RTSTriggerActionsTest* t) { t->battle(); },
         [] {
             const auto& rects = RTSTriggersBiz::shared()->getPromptRects();
             // The count comes first, then the x of each marker, so "2 600 620" reads as two
             // markers, one for each rifle unit of the battle world.
             std::string text = std::to_string(rects.size());
             for (platform::Sprite* r : rects) text += " " + std::to_string(int(r->getPosition3D().x));
             return text;
         },
         "2 600 620"},
        {"PromptRectByUnitType (a structure, 30 times)", line("PromptRectByUnitType", {"14"}),
         [](RTSTriggerActionsTest* t) { t->battle(); },
         [] { return std::to_string(RTSTriggersBiz::shared()->getPromptRects().at(0)->getScaleX()); },
         std::to_string(4 * 30 / 64.0f)},
        {"PromptRectClear", line("PromptRect", {"0", "0", "64"}) + line("PromptRectClear"), nullptr,
         [] { return std::to_string(RTSTriggersBiz::shared()->getPromptRects().size()); }, "0"},
        {"GamePause", line("GamePause"), nullptr,
         [] { return std::to_string(RTSTriggersBiz::shared()->getGameIsPaused()); }, "1"},
        {"GameResume", line("GamePause") + line("GameResume"), nullptr,
         [] { return std::to_string(RTSTriggersBiz::shared()->getGameIsPaused()); }, "0"},
        {"NPCTalk", line("NPCTalk", {"1", "step_1"}), nullptr,
         [] {
             // The parent tells whether the box really reached the tooltip layer. The text is the
             // translated one, which shows that the key was looked up and not displayed itself.
             RTSNpcTalk* box = RTSNpcTalk::shared();
             return std::string(box->getParent() == QVUILayers::shared()->tooltipLayer() ? "tooltip " : "nowhere ") +
                    box->getCurrentKey() + " " + box->lblTalkContent->getString() + " " +
                    (box->isShowing() ? "showing" : "closed");
         },
         "tooltip step_1 Tap the mine to collect metal. showing"},
        {"CloseNpcTalk", line("NPCTalk", {"1", "step_1"}) + line("CloseNpcTalk"), nullptr,
         [] { return std::string(RTSNpcTalk::shared()->isClosing() ? "closing" : "open"); }, "closing"},
        {"LockNpcTalk", line("LockNpcTalk", {"True"}), nullptr,
         [] { return std::to_string(RTSNpcTalk::shared()->getIsLocked()); }, "1"},
        {"CurtainFadeIn", line("CurtainFadeIn", {"2"}), nullptr,
         [] {
             // Stops just short of the two seconds, where the event must not have fired yet; 0.2 s
             // later, at 2.1 s, it has fired once and the veil is fully opaque.
             seconds(1.9f);
             const std::string early = std::to_string(events("onCurtainFadeIn"));
             seconds(0.2f);
             return early + " " + std::to_string(events("onCurtainFadeIn")) + " " +
                    std::to_string(RTSCurtain::shared()->getVeil()->getOpacity());
         },
         "0 1 255"},
        {"CurtainFadeOut", line("CurtainFadeIn", {"0"}) + line("CurtainFadeOut", {"1"}), nullptr,
         [] {
             // The fade-in of 0 seconds in the script makes the veil opaque first, so an opacity
             // of 0 after 1.1 s is the work of the fade-out.
             seconds(1.1f);
             return std::to_string(events("onCurtainFadeOut")) + " " +
                    std::to_string(RTSCurtain::shared()->getVeil()->getOpacity());
         },
         "1 0"},
        {"SetBattleTimerEnabled", line("SetBattleTimerEnabled", {"False"}), nullptr,
         [] { return std::to_string(RTSTriggersBiz::shared()->getBattleTimerEnabled()); }, "0"},
        {"SetUIComponentVisible", line("SetUIComponentVisible", {"btnExitBattle", "False"}), nullptr,
         [] {
             // The second digit is a component the script did not name; it has to stay visible, so
             // "01" shows that the setting is kept by name.
             return std::to_string(RTSTriggersBiz::shared()->getUIComponentVisibled("btnExitBattle")) +
                    std::to_string(RTSTriggersBiz::shared()->getUIComponentVisibled("btnWorldMap"));
         },
         "01"},
        {"SetAllowSwitchUnitGroup", line("SetAllowSwitchUnitGroup", {"False"}), nullptr,
         [] { return std::to_string(RTSTriggersBiz::shared()->getAllowSwitchUnitGroup()); }, "0"},
        {"SetAllowOrderPosition", line("SetAllowOrderPosition", {"true"}), nullptr,
         [] { return std::to_string(RTSTriggersBiz::shared()->getAllowOrderPosition()); }, "0"},
        {"SetAllowMoveBuilding", line("SetAllowMoveBuilding", {"False"}), nullptr,
         [] { return std::to_string(RTSTriggersBiz::shared()->getAllowMoveBuilding()); }, "0"},
        {"SetAllowClickUnit (leaves the placing of a building)", line("SetAllowClickUnit", {"False"}),
         [](RTSTriggerActionsTest* t) {
             // Created with one reference, which release() gives up once the input manager has the
             // mode, so that the manager decides how long it lives.
             QVAbstractMode* place = new QVAbstractMode(INPUT_MODE_PLACE);
             QVInputManager::shared()->addMode(place);
             place->release();
             // The menu goes on the scene beforehand, so that finding it hidden later is the
             // effect of the keyword.
             t->scene()->addChild(QVMenuInfoUI::shared());
         },
         [] {
             // Forbidding clicks must also end what a click had begun: the placing mode is left
             // and the menu goes away. "none" stands for any mode other than placing.
             return std::to_string(RTSTriggersBiz::shared()->getAllowClickUnit()) + " mode " +
                    (QVInputManager::shared()->getCurrent()->getType() == INPUT_MODE_PLACE ? "placing" : "none") + " menu " +
                    (QVMenuInfoUI::shared()->isShow() ? "shown" : "hidden");
         },
         "0 mode none menu hidden"},
        {"CloseAllDialogs", line("OpenCustomDialog", {"tut_title", "True", "True"}) + line("CloseAllDialogs"), nullptr,
         [] {
             // A dialog that was taken off the screen has no parent. The close event is counted as
             // well, as other triggers may wait for it.
             return std::string(RTSCustomDialog::shared()->getParent() ? "open" : "closed") + " " +
                    std::to_string(events("onDialogClose"));
         },
         "closed 1"},
        {"OpenFog", line("OpenFog", {"10", "20", "300"}),
         [](RTSTriggerActionsTest*) { gameLayer()->setMaskBlackLayer(QVMaskBlackLayer::create()); },
         [] {
             // The count guards against fog being opened twice with the same centre and radius,
             // which the last values alone would not show.
             QVMaskBlackLayer* fog = gameLayer()->getMaskBlackLayer();
             return std::to_string(fog->getOpenFogCount()) + " " + pos(fog->getLastOpenedCenter()) + " " +
                    std::to_string(int(fog->getLastOpenedRadius()));
         },
         "1 10,20 300"},
        {"statistics", line("statistics", {"tutorial_start", "4"}), nullptr,
         [] {
             std::string text;
             // Other events may be in the list, so only "newbie" counts. The entries are joined
             // without a separator, and a second one would therefore break the comparison.
             for (const auto& e : platform::AnalyticsSdk::shared().events()) {
                 if (e.name == "newbie") text += e.parameters.at("stepName") + " " + e.parameters.at("step");
             }
             return text;
         },
         "tutorial_start 4"},
        {"PlayAudio", line("PlayAudio", {"snd_victory"}), nullptr,
         [] { return std::to_string(RTSAudio::shared()->getPlayCount()) + " " + RTSAudio::shared()->getLastPlayed(); },
         "1 snd_victory"},
        {"SetCookie", line("SetCookie", {"step", "2.5"}), nullptr,
         [] { return QVStorage::shared()->getValue("COOKIE_step"); }, "2.500000"},
        {"TutorialComplete", line("TutorialComplete"),
         [](RTSTriggerActionsTest*) { QVLoginUser::shared()->setInTutorial(true); },   // its saves stay local
         [] {
             // The queue may be empty, in which case there is no head and the row reads "nothing"
             // instead of crashing.
             const REQ_DATA* head = QVGateway::shared()->getHead();
             return std::to_string(QVRetryUtil::shared()->getRetryType()) + " " +
                    (head ? head->mod + "/" + head->act : std::string("nothing")) + " saved " +
                    std::to_string(QVGameWorld::shared()->getSaveNowCount());
         },
         "2 user/create saved 1"},
    };
    std::vector<std::string> keywords;
    for (const Case& c : cases) {
        // Adds the row's name to any failure up to the end of the loop body, including those
        // raised inside the fixture.
        SCOPED_TRACE(c.keyword);
        restart();
        // Comes after the restart and before the setup, so that the log checks only see messages
        // of this row and not of an earlier one.
        platform::LogBuffer::clear();
        // Has to precede run(), because the script's lines are executed inside it and need units,
        // layers and flags to be there already.
        if (c.before) c.before(this);
        run(c.lines);
        // An expectation and not an assertion, so one broken keyword does not hide the results of
        // the rows after it.
        EXPECT_EQ(c.expected, c.observe()) << c.keyword;
        // Tracing leaves nothing in the world to observe, so these rows prove themselves by the
        // parameter function: it must be evaluated, and exactly once.
        if (std::string(c.keyword).find("Trace") == 0) {
            EXPECT_EQ(1, count.calls) << c.keyword;
        }
        // "PromptRect (no marker picture)" becomes "PromptRect". A keyword without a blank is
        // taken whole, since find() then returns npos and substr() runs to the end.
        const std::string keyword = std::string(c.keyword).substr(0, std::string(c.keyword).find(' '));
        // Catches a misspelt keyword in the table, which could otherwise pass when the expected
        // result is that nothing changes.
        EXPECT_NE(nullptr, RTSTriggersConfiguration::shared()->getAction(keyword)) << keyword;
        // Only the last entry is compared, so a keyword whose rows are split up would be counted
        // twice. The total checked below is written by hand: a new keyword needs a row of its own
        // and that number raised by one.
        if (keywords.empty() || keywords.back() != keyword) keywords.push_back(keyword);
    }
    // The table holds every keyword the registry binds.
    EXPECT_EQ(51u, keywords.size());
}
