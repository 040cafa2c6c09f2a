/*
 * Tests the script format from both ends: how a text becomes numbered lines with arguments, and
 * how the runner plays those lines on the game. The reader tables compare a flattened form of the
 * lines, or the exact error, without playing anything. The menu tests place buildings in an input
 * world, play taps, drags and menu presses, then look at the game's own state to see that the
 * action arrived. The seed tests write a script and its seeds into a scratch folder, because a
 * seed's path counts from the script's folder.
 */
#include "ScriptReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Foundation/QVDevice.h"

#include <fstream>
#include <string>
#include <vector>

#include "Foundation/QVStorage.h"
#include "Game/QVInputManager.h"
#include "Game/QVInputMode.h"
#include "Game/QVModeManager.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Scene/Director.h"
#include "ScriptEvents.h"
#include "ScriptEventsSeed.h"
#include "ScriptRunner.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVMainMenuUI.h"
#include "View/UI/QVWorldMap.h"
#include "support/InputWorld.h"
#include "support/ScriptPlay.h"
#include "support/TempFolder.h"

using quarvel_launcher::ScriptLine;
using quarvel_launcher::ScriptReader;
using quarvel_launcher::ScriptRunner;

namespace {

std::string play(const std::string& text) { return testsupport::playScript(text); }

// The words of every line of a script as "event|arg|arg" lines, or the reader's error.
std::string readBack(const std::string& text) {
    // One bad line makes the whole read fail, and then only the error comes back, without the
    // lines that were fine before it.
    std::vector<ScriptLine> lines;
    std::string error;
    if (!ScriptReader::read(text, lines, error)) return "error: " + error;
    std::string out;
    for (const ScriptLine& line : lines) {
        // The number is the line's place in the text, with blank and comment lines counted. An
        // empty argument leaves a bare bar at the end: force_account_login "" reads back as
        // "force_account_login|", which tells it from a missing one.
        out += std::to_string(line.number) + ":" + line.event;
        for (const std::string& arg : line.args) out += "|" + arg;
        out += "\n";
    }
    return out;
}

} // namespace

// Each event the format knows reads with its arguments; JSON and quoted texts stay whole
// and comments go.
TEST(ScriptReaderTest, EveryEventReads) {
    struct Case {
        const char* line;
        const char* read;
    };
    // The rows have no newline at the end, so they also cover a script whose last line is not
    // closed by one. A # starts a comment in "advance 0.5   # half a second" but is plain text
    // inside the JSON string "a # b", and the spaces in that JSON do not split it into several
    // arguments.
    const Case cases[] = {
        {"tap 100 200", "1:tap|100|200\n"},
        {"tap @btnCredits", "1:tap|@btnCredits\n"},
        {"tap @lblName:3", "1:tap|@lblName:3\n"},
        {"advance 301", "1:advance|301\n"},
        {"advance 0.5   # half a second", "1:advance|0.5\n"},
        {"wait idle", "1:wait|idle\n"},
        {"wait attack 20", "1:wait|attack|20\n"},
        {"wait game-scene", "1:wait|game-scene\n"},
        {"expect dialogs QVBuildingInfoDlg QVDozerBusyDlg", "1:expect|dialogs|QVBuildingInfoDlg|QVDozerBusyDlg\n"},
        {"expect dialogs none", "1:expect|dialogs|none\n"},
        {"expect shown @nodeNoshow", "1:expect|shown|@nodeNoshow\n"},
        {"expect hidden @btnDetermine", "1:expect|hidden|@btnDetermine\n"},
        {"expect text @lblDesc reconnect_msg_des", "1:expect|text|@lblDesc|reconnect_msg_des\n"},
        {"expect text @lblDesc \"two words\"", "1:expect|text|@lblDesc|two words\n"},
        {"expect tip store_item_cooldown", "1:expect|tip|store_item_cooldown\n"},
        {"expect mode build", "1:expect|mode|build\n"},
        {"expect request base/save type=build", "1:expect|request|base/save|type=build\n"},
        {"expect request store/purchase2 code=SP4 op=d", "1:expect|request|store/purchase2|code=SP4|op=d\n"},
        {"expect notify weapon_factory delay=120", "1:expect|notify|weapon_factory|delay=120\n"},
        {"dump", "1:dump\n"},
        {"seed seeds/busy_short.json   # builder busy", "1:seed|seeds/busy_short.json\n"},
        {"server base/load {\"code\": 18, \"fields\": {\"n\": \"a # b\"}}",
         "1:server|base/load|{\"code\": 18, \"fields\": {\"n\": \"a # b\"}}\n"},
        {"server user/check {\"code\":5} 3", "1:server|user/check|{\"code\":5}|3\n"},
        {"menu 7 1", "1:menu|7|1\n"},
        {"menu main 2", "1:menu|main|2\n"},
        {"dialog QVBuildingInfoDlg btnUpgrade", "1:dialog|QVBuildingInfoDlg|btnUpgrade\n"},
        {"key back", "1:key|back\n"},
        {"background", "1:background\n"},
        {"foreground", "1:foreground\n"},
        {"chat \"[replay@1@0]\"", "1:chat|[replay@1@0]\n"},
        {"tap-building 7", "1:tap-building|7\n"},
        {"tap-fort 31", "1:tap-fort|31\n"},
        {"tap-bubble", "1:tap-bubble\n"},
        {"drag 100 200 300 200.5 250", "1:drag|100|200|300|200.5|250\n"},
        {"pinch", "1:pinch\n"},
        {"pinch 0.5 400", "1:pinch|0.5|400\n"},
        {"wait battle-ended 200", "1:wait|battle-ended|200\n"},
        {"wait replay-ended", "1:wait|replay-ended\n"},
        {"new-player tutorial", "1:new-player|tutorial\n"},
        {"restart", "1:restart\n"},
        {"expect upgrading 7", "1:expect|upgrading|7\n"},
        {"expect stored 7 cU=599 l=1", "1:expect|stored|7|cU=599|l=1\n"},
        {"expect skill w_hero_barrage", "1:expect|skill|w_hero_barrage\n"},
        {"expect loot r1 r3", "1:expect|loot|r1|r3\n"},
        {"place yes", "1:place|yes\n"},
        {"expect trigger BuildCreate 1", "1:expect|trigger|BuildCreate|1\n"},
        {"expect validation 7 count=3", "1:expect|validation|7|count=3\n"},
        {"expect request base/save buildingdata", "1:expect|request|base/save|buildingdata\n"},
        {"tap @nodeBtnOk:0", "1:tap|@nodeBtnOk:0\n"},
        {"pay ok", "1:pay|ok\n"},
        {"pay fail", "1:pay|fail\n"},
        {"restart fort_owner", "1:restart|fort_owner\n"},
        {"expect no-request store/genorder", "1:expect|no-request|store/genorder\n"},
        {"expect no-request chat/load history=0", "1:expect|no-request|chat/load|history=0\n"},
        {"union 41", "1:union|41\n"},
        {"type @txtSearch \"Iron Wolves\"", "1:type|@txtSearch|Iron Wolves\n"},
        {"island scout", "1:island|scout\n"},
        {"open QVGameSettingDlg 15", "1:open|QVGameSettingDlg|15\n"},
        {"expect setting HAS_ACCOUNT_LOGINED false", "1:expect|setting|HAS_ACCOUNT_LOGINED|false\n"},
        {"expect text-contains @lblDesc \"Ann is\"", "1:expect|text-contains|@lblDesc|Ann is\n"},
        {"advance 1e-1", "1:advance|1e-1\n"},
        {"expect setting force_account_login \"\"", "1:expect|setting|force_account_login|\n"},
        {"expect protected facebook_token", "1:expect|protected|facebook_token\n"},
        {"clock +300", "1:clock|+300\n"},
        {"clock +0.5", "1:clock|+0.5\n"},
        {"web navigate http://127.0.0.1/done?code=7", "1:web|navigate|http://127.0.0.1/done?code=7\n"},
        {"web finish http://127.0.0.1/page", "1:web|finish|http://127.0.0.1/page\n"},
        {"heroes 3", "1:heroes|3\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read, readBack(c.line)) << c.line;
    // Counts the events, not the rows: the many expect rows are a single event, and so are the two
    // for pay. The check fails when an event is added, as a reminder to extend the table.
    EXPECT_EQ(quarvel_launcher::scriptEvents().size(), 29u) << "a new event needs its row above";
}

// A line that does not read stops the whole script, naming its number.
TEST(ScriptReaderTest, ABadLineNamesItsNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The errors fall into two kinds. A wrong number of arguments gets the usage, as in
    // "tap-building takes ID", while a wrong value is quoted, as in "'seven' is not an id". Former
    // names such as answer, relaunch and payment are unknown events whose error gives the present
    // name. Numbers are plain decimals: 0x10, inf and 1e999, which is too large for a double, are
    // refused, although the C library's own parser would accept the first two; 1e-1 reads well.
    const Case cases[] = {
        {"# comment\n\nfly away\n", "error: line 3: unknown event 'fly'"},
        {"advance\n", "error: line 1: advance takes S (seconds)"},
        {"dump\nadvance soon\n", "error: line 2: advance: 'soon' is not a number of seconds"},
        {"advance -1\n", "error: line 1: advance: '-1' is not a number of seconds"},
        {"tap 10\n", "error: line 1: tap: expects X Y or @NAME"},
        {"wait forever\n", "error: line 1: wait: unknown condition 'forever'"},
        {"expect colour @btn1 red\n", "error: line 1: expect: unknown expectation 'colour'"},
        {"expect validation seven\n", "error: line 1: expect: validation takes KIND [NAME=VALUE...]"},
        {"expect validation 7 count\n", "error: line 1: expect: 'count' is not NAME=VALUE"},
        {"place maybe\n", "error: line 1: place: expects yes or no"},
        {"expect trigger BuildCreate once\n", "error: line 1: expect: 'once' is not a count"},
        {"expect notify weapon_factory colour=red\n",
         "error: line 1: expect: a notification has no colour (message, title, extra, delay)"},
        {"server base/load {\"code\": 18\n", "error: line 1: a JSON argument is not closed"},
        {"server base/load [1, 2]\n", "error: line 1: server: the answer is not a JSON object"},
        {"server baseload {}\n", "error: line 1: server: 'baseload' is not MOD/ACT"},
        {"seed busy_short\n",
         "error: line 1: seed: 'busy_short' is no seed file (now 'seed seeds/busy_short.json', a path from the "
         "script's folder)"},
        {"expect text @lblDesc \"open\n", "error: line 1: a quoted text is not closed"},
        {"menu 7\n", "error: line 1: menu takes main|chat|ID CODE"},
        {"key home\n", "error: line 1: key: only the back key is known"},
        {"background now\n", "error: line 1: background takes nothing"},
        {"tap-building\n", "error: line 1: tap-building takes ID"},
        {"tap-building seven\n", "error: line 1: tap-building: 'seven' is not an id"},
        {"tap-fort -3\n", "error: line 1: tap-fort: '-3' is not an id"},
        {"tap-bubble 1\n", "error: line 1: tap-bubble takes nothing"},
        {"drag 1 2 3 4\n", "error: line 1: drag takes X1 Y1 X2 Y2 MS"},
        {"drag 1 2 3 four 100\n", "error: line 1: drag: 'four' is not a number"},
        {"drag 1 2 3 4 -100\n", "error: line 1: drag: the time cannot be negative"},
        {"pinch 0\n", "error: line 1: pinch: '0' is not a factor above 0"},
        {"new-player soon\n", "error: line 1: new-player: expects tutorial or returning"},
        {"union nine\n", "error: line 1: union: 'nine' is not a building id"},
        {"island far\n", "error: line 1: island: expects an island number, scout or attack"},
        {"expect stored seven l=1\n", "error: line 1: expect: stored takes ID NAME=VALUE..."},
        {"expect loot r1 gold\n", "error: line 1: expect: 'gold' is no resource (r1..r5)"},
        {"expect stored 7 l\n", "error: line 1: expect: 'l' is not NAME=VALUE"},
        {"pinch 2 3 4\n", "error: line 1: pinch takes [FACTOR [MS]]"},
        {"tap @imgInfo:two\n", "error: line 1: tap: expects X Y or @NAME"},
        {"expect shown @:2\n", "error: line 1: expect: shown takes @NAME"},
        {"answer base/load {}\n", "error: line 1: unknown event 'answer' (now 'server')"},
        {"relaunch\n", "error: line 1: unknown event 'relaunch' (now 'restart')"},
        {"payment ok\n", "error: line 1: unknown event 'payment' (now 'pay')"},
        {"pay cancel\n", "error: line 1: pay: expects ok or fail"},
        {"expect dialog QVMsgDlg\n", "error: line 1: expect: unknown expectation 'dialog' (now 'dialogs', the whole stack)"},
        {"expect no request a/b\n", "error: line 1: expect: unknown expectation 'no' (now 'no-request')"},
        {"expect no-request ab\n", "error: line 1: expect: 'ab' is not MOD/ACT"},
        {"expect no-request chat/load history\n", "error: line 1: expect: 'history' is not NAME=VALUE"},
        {"expect dialogs none QVMsgDlg\n", "error: line 1: expect: none stands alone"},
        {"expect setting HAS_ACCOUNT_LOGINED\n", "error: line 1: expect: setting takes KEY VALUE"},
        {"restart ../phone\n", "error: line 1: restart: a device is a plain name"},
        {"clock 300\n", "error: line 1: clock: expects +S (seconds on)"},
        {"clock +-3\n", "error: line 1: clock: expects +S (seconds on)"},
        {"web open http://a/\n", "error: line 1: web: expects navigate URL or finish URL"},
        {"type txtName Ann\n", "error: line 1: type: expects @NAME TEXT"},
        {"expect mode bogus\n", "error: line 1: expect: no mode 'bogus' (build, view, attack, replay)"},
        {"expect mode idle\n", "error: line 1: expect: no mode 'idle' (build, view, attack, replay)"},
        {"advance 0x10\n", "error: line 1: advance: '0x10' is not a number of seconds"},
        {"advance 1e999\n", "error: line 1: advance: '1e999' is not a number of seconds"},
        {"wait idle inf\n", "error: line 1: wait: 'inf' is not a number of seconds"},
        {"clock +0x10\n", "error: line 1: clock: expects +S (seconds on)"},
        {"tap 0x10 5\n", "error: line 1: tap: expects X Y or @NAME"},
        {"expect text-contains @lblDesc\n", "error: line 1: expect: text-contains takes @NAME TEXT"},
        {"open QVUnionFlagDlg\n",
         "error: line 1: open: nothing opens as 'QVUnionFlagDlg' (QVGameSettingDlg, QVGameSettingDlgOWWarning, "
         "QVGoldMineManager)"},
    };
    // Compared in full, not just by the beginning, so a change in the wording of an error has to
    // be made here too.
    for (const Case& c : cases) EXPECT_EQ(c.error, readBack(c.script)) << c.script;
}

// A wait that does not come true fails after its seconds, naming its line and condition.
TEST(ScriptReaderTest, AWaitThatTimesOutNamesItsCondition) {
    // Build mode is set and nothing in the script leaves it, so the wait for attack has to run
    // out.
    Quarvel::QVModeManager::shared()->setCurrentModeName(Quarvel::GAME_MODE_BUILD);
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ScriptReader::read("advance 0.5\nwait attack 2\nadvance 1\n", lines, error)) << error;
    ScriptRunner runner(lines, "");
    int frames = 0;
    // The cap of 1000 steps is 25 seconds of script time, far above the 2.5 the script needs. It
    // only keeps the test from hanging should the wait not time out.
    while (runner.beforeFrame(0.025) && frames < 1000) {
        platform::Director::shared().mainLoop(0.025f);
        ++frames;
    }
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ("line 2: wait attack 2: timed out after 2 s waiting for attack", runner.failure());
    // Only the first advance passed. The wait failed and the line after it was not played, since a
    // failure ends the script.
    EXPECT_EQ(1, runner.passed());
    // At 0.025 a step, half a second takes 20 frames and two seconds take 80. The count rises only
    // when the runner asks for another frame, so the call that reports the failure is not in it.
    EXPECT_EQ(100, frames) << "half a second, then two";
}

class ScriptMenuTest : public testsupport::InputWorldTest {};

// The bottom menu and the chat buttons take their click codes; away from the own base
// they are not there and the line fails.
TEST_F(ScriptMenuTest, TheOwnBasesMenusTakeTheirClickCodes) {
    Quarvel::QVModeManager::shared()->setCurrentModeName(Quarvel::GAME_MODE_BUILD);
    // Build mode alone is not enough: the menus exist only once the setup below has run, and until
    // then the press fails instead of being ignored.
    EXPECT_EQ("line 1: menu main 100001: the main menu is not on this screen", play("menu main 100001\n"));

    Quarvel::QVUIManager* huds = Quarvel::QVUIManager::shared();
    huds->setup();
    ASSERT_NE(nullptr, huds->getChatUI());
    // The header's members are found by name once no dialog is open.
    EXPECT_EQ("", play("expect shown @pNodeModeBuild\nexpect hidden @pNodeModeView\n"));
    EXPECT_EQ("", play("menu main 100001\nmenu chat 1\n"));
    // The effects are read from the game's own objects, so the two presses must have opened
    // something and not merely been accepted by the script.
    EXPECT_TRUE(Quarvel::QVWorldMap::shared()->isVisible());
    EXPECT_FALSE(huds->getMainMenuUI()->isVisible()) << "the menu made way for the map";
    EXPECT_FALSE(huds->getChatUI()->isVisible()) << "the chat panel slid in over its buttons";
}

// A menu press that changes nothing on the screen, in the stocks, the building or the
// base fails its line, naming the button: a factory's last button of code 1 collects, and
// with nothing stored that is nothing. A code the menu lacks names the codes it has.
TEST_F(ScriptMenuTest, AMenuPressThatChangesNothingFails) {
    Quarvel::QVModeManager::shared()->setCurrentModeName(Quarvel::GAME_MODE_BUILD);
    Quarvel::QVUIManager::shared()->setup();
    // This building's menu has three buttons with the codes 7, 1 and 1. Code 1 is there twice and
    // the script presses the last one, which is why the failure says "the last of 2 of that code".
    place(R"({"id": 42, "t": 1, "l": 1})", 10, 10);
    EXPECT_EQ("line 1: menu 42 1: the button 1 (the last of 2 of that code) of building 42 changed nothing: no dialog, "
              "tip, mode, stock, building or base change came",
              play("menu 42 1\n"));
    // A code that is not in the menu is a different failure from a press without effect: nothing
    // was pressed, and the codes to choose from are listed in the menu's order.
    EXPECT_EQ("line 1: menu 42 9: the menu of building 42 has no button 9 (its buttons' codes: 7, 1, 1)", play("menu 42 9\n"));
    EXPECT_EQ("line 1: menu main 2: the main menu's code 2 changed nothing: no dialog, tip, mode, stock, building or base "
              "change came",
              play("menu main 2\n"));
    // The counterpart to the failures above: a press that opens the map counts as a change, so the
    // check does not refuse each main menu code.
    EXPECT_EQ("", play("menu main 100001\n")) << "the world map opens";
}

// A building is tapped in the middle of its footprint, as a finger on the screen does.
TEST_F(ScriptMenuTest, ABuildingIsTappedWhereItStands) {
    Quarvel::QVModeManager::shared()->setCurrentModeName(Quarvel::GAME_MODE_BUILD);
    place(R"({"id": 41, "t": 3, "l": 1})", 10, 10);
    wait(1000);
    EXPECT_EQ("", play("tap-building 41\n"));
    // The default input mode remembers the last building clicked. Reading it shows that the tap
    // went through the game's input and hit the building, rather than selecting it by its ID
    // behind the scenes.
    auto* select = dynamic_cast<Quarvel::QVInputMode*>(input()->getDefaultMode());
    ASSERT_NE(nullptr, select);
    EXPECT_EQ(41u, select->getLastClickedId());
    // The dump names the building its display shows.
    EXPECT_NE(std::string::npos, ScriptRunner::dump().find(" building 41 at ")) << ScriptRunner::dump();
    // The three lines below fail for three different reasons, and each names its own: an ID that
    // is not in the base, a screen that is not open, and a bubble that is not there.
    EXPECT_EQ("line 1: tap-building 99: no building 99", play("tap-building 99\n"));
    EXPECT_EQ("line 1: tap-fort 31: the world map is not shown", play("tap-fort 31\n"));
    EXPECT_EQ("line 1: tap-bubble: no gift bubble is shown", play("tap-bubble\n"));
}

// A drag pans the base along the finger; a pinch of 2 zooms in, one of 0.5 back out.
TEST_F(ScriptMenuTest, DragsPanAndPinchesZoomTheBase) {
    Quarvel::QVModeManager::shared()->setCurrentModeName(Quarvel::GAME_MODE_BUILD);
    wait(1000);
    // Read only after the wait, so that the base has come to rest and the difference comes from
    // the drag alone.
    const float before = layer()->getPos().x;
    // The finger goes from x 600 to x 400 at the same height in 200 milliseconds. The advance lets
    // the movement run out before the position is read; at least 100 of those 200 must show in the
    // layer.
    EXPECT_EQ("", play("drag 600 250 400 250 200\nadvance 1\n"));
    EXPECT_LT(layer()->getPos().x, before - 100) << "the ground went left with the finger";
    const float scale = layer()->getScale();
    EXPECT_EQ("", play("pinch 2 300\nadvance 1\n"));
    // The bounds are looser than the factors. A pinch of 2 has to give more than 1.5 times the
    // scale, and the later one of 0.5 less than 0.75 times, which leaves room for a zoom that does
    // not land exactly on the factor.
    EXPECT_GT(layer()->getScale(), scale * 1.5f);
    const float zoomed = layer()->getScale();
    // The scale reached by the first pinch is the base of the second comparison, so the two have
    // to run in this order. This pinch leaves out its time, which the format allows.
    EXPECT_EQ("", play("pinch 0.5\nadvance 1\n"));
    EXPECT_LT(layer()->getScale(), zoomed * 0.75f);
}

namespace {

// A local notification is found by its key, with the fields it was scheduled with.
TEST_F(ScriptMenuTest, ANotificationIsExpectedByItsKeyAndFields) {
    // Key, message, delay and title are given here by position, and the script names them: "ready"
    // is message, 80 is delay, "Quarvel" is title.
    Quarvel::QVDevice::sendNotify("weapon_factory", "ready", 80, "Quarvel", nullptr);
    // Only the fields written in the line are compared; extra is not named and does not matter. A
    // field that differs fails with the value that was scheduled, as delay does next.
    EXPECT_EQ("", play("expect notify weapon_factory delay=80 message=ready title=Quarvel\n"));
    EXPECT_EQ("line 1: expect notify weapon_factory delay=20: notification weapon_factory has delay \"80\"",
              play("expect notify weapon_factory delay=20\n"));
    EXPECT_EQ("line 1: expect notify other: no notification other", play("expect notify other\n"));
}

} // namespace

// Puts files in the platform's writable folder, with the script one level down in flows. A seed
// path taken from the wrong folder would therefore not find its file.
class ScriptSeedTest : public testsupport::PlatformTest {
protected:
    // Writes a file under the scratch folder, making its folders.
    void write(const std::string& name, const std::string& text) {
        // Makes one folder per slash, the outer one first: "flows/seeds/bad.json" makes flows and
        // then flows/seeds. The result of mkdir is not looked at because a folder left by an
        // earlier write is no failure here.
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            ::mkdir((folder() + name.substr(0, slash)).c_str(), 0700);
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the next call reads it.
        std::ofstream(folder() + name) << text;
    }
    // File names are appended straight to this path, so it has to end with a slash.
    std::string folder() const { return writablePath(); }
    // The script file's lines, read as the launcher reads them.
    std::vector<ScriptLine> readScript(const std::string& text) {
        write("flows/play.txt", text);
        std::vector<ScriptLine> lines;
        std::string error;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that returns something. After a failed read the caller gets whatever lines
        // there are.
        EXPECT_TRUE(ScriptReader::readFile(folder() + "flows/play.txt", lines, error)) << error;
        return lines;
    }
};

// A seed file is found beside the script; one that is missing or is no JSON object fails
// its line at once, naming the file.
TEST_F(ScriptSeedTest, ASeedFileIsReadFromTheScriptsFolder) {
    // This one breaks off before its closing brace and does not parse. The next is valid JSON but
    // an array, so the two reach the same failure by different ways.
    write("flows/seeds/bad.json", "{\"credits\": 5");
    write("flows/seeds/list.json", "[1, 2]");
    struct Case {
        const char* line;
        const char* failure;
    };
    // The %s stands for the scratch folder, which is known only at run time; each text has exactly
    // one.
    const Case cases[] = {
        {"seed seeds/missing.json", "cannot read the seed file %sflows/seeds/missing.json"},
        {"seed seeds/bad.json", "the seed file %sflows/seeds/bad.json is no JSON object"},
        {"seed seeds/list.json", "the seed file %sflows/seeds/list.json is no JSON object"},
    };
    for (const Case& c : cases) {
        ScriptRunner runner(readScript(c.line), "");
        // The very first call already returns false, so the failure is there before a frame has
        // been drawn.
        EXPECT_FALSE(runner.beforeFrame(0.025));
        char failure[512];
        std::snprintf(failure, sizeof failure, c.failure, folder().c_str());
        EXPECT_EQ("line 1: " + std::string(c.line) + ": " + failure, runner.failure());
    }
}

// A folder is no script, and a seed that names a folder is no seed file.
TEST_F(ScriptSeedTest, AFolderIsNoFileToRead) {
    // Writing a file below dir.json makes dir.json itself a folder. Its name passes for a seed
    // file, so only a look at the disk can tell. On Linux a folder can even be opened for reading,
    // and it is the read that fails.
    write("flows/seeds/dir.json/x", "");
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(ScriptReader::readFile(folder() + "flows", lines, error));
    EXPECT_EQ("a folder, not a script file", error);
    // The script itself reads without an error: the reader judges the shape of the seed's name,
    // and the file is first touched when the seed is loaded.
    std::vector<ScriptLine> seed = readScript("seed seeds/dir.json\n");
    ASSERT_EQ(1u, seed.size());
    std::string why;
    // Null means failure, with the reason in the second argument. The line alone is enough to find
    // the file, since the path in the message already includes the script's folder.
    EXPECT_EQ(nullptr, quarvel_launcher::readSeedFile(seed[0], why));
    EXPECT_EQ("cannot read the seed file " + folder() + "flows/seeds/dir.json", why);
}

// A script that begins with its seed starts on a device holding the seed's settings.
TEST_F(ScriptSeedTest, TheFirstSeedsDeviceSettingsAreStoredBeforeTheStart) {
    // The two settings differ in type, one a JSON string and one a number, and both are read back
    // from the storage as text: the number 1 becomes "1".
    write("flows/seeds/old.json", R"({"device": {"COOKIE_tutorial_step": "3", "Rated": 1}, "credits": 7})");
    ScriptRunner runner(readScript("seed seeds/old.json\n"), "");
    // No line is played here. The settings have to come from this call alone, as the game may read
    // them while it starts, before the script's first line has its turn.
    runner.prepareDevice();
    EXPECT_EQ("3", Quarvel::QVStorage::shared()->getValue("COOKIE_tutorial_step"));
    EXPECT_EQ("1", Quarvel::QVStorage::shared()->getValue("Rated"));
}
