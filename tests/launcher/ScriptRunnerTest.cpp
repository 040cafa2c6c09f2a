#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVPreloadedData.h"
#include "Model/QVHeroModel.h"
#include "Platform/Scene/Director.h"
#include "ScriptReader.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/hero/QVHeroAltarDlg.h"
#include "View/Dlg/hero/QVHeroDrawDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "support/HeroDialogHarness.h"
#include "support/ScriptPlay.h"

using namespace Quarvel;
using quarvel_launcher::ScriptLine;
using quarvel_launcher::ScriptReader;
using quarvel_launcher::ScriptRunner;

namespace {

class ScriptRunnerTest : public testsupport::HeroDialogHarness {
protected:
    static std::string play(const std::string& text) { return testsupport::playScript(text); }
};

} // namespace

// "@NAME:ROW" is the member NAME of that row's cell in the front dialog's table: a row out
// of sight is scrolled into it first, and a row past the end is not there.
TEST_F(ScriptRunnerTest, ARowNamesTheMemberOfThatRowsCell) {
    std::vector<Hero> list;
    for (int i = 0; i < 12; ++i) list.push_back({i % 2 ? 6009 : 6010, i + 1, 1});
    heroes(list);
    QVHeroAltarDlg* altar = QVHeroAltarDlg::shared();
    altar->openDialog();
    frame();
    ASSERT_TRUE(tap("btnTab2"));
    ASSERT_EQ(12, altar->getRowCount());
    ASSERT_EQ(nullptr, altar->cellAt(11)) << "the last row starts out of sight";
    for (int row : {11, 0, 5}) {
        SCOPED_TRACE(row);
        EXPECT_EQ("", play("tap @imgInfo:" + std::to_string(row) + "\nexpect dialogs QVHeroAltarDlg QVHeroInfoDlg\n"));
        EXPECT_EQ(altar->getDataByIndex(row), QVHeroInfoDlg::shared()->getHero());
        QVHeroInfoDlg::shared()->closeDialog();
        frame();
    }
    EXPECT_EQ("line 1: tap @imgInfo:12: no @imgInfo:12 in QVHeroAltarDlg, whose table has 12 rows", play("tap @imgInfo:12\n"));
    EXPECT_EQ("line 1: tap @lblLvl:3: no @lblLvl:3 in QVHeroAltarDlg, whose table has 12 rows", play("tap @lblLvl:3\n"));
    // A name the dialog lacks is told the names it has.
    const std::string failure = play("tap @btnNothing\n");
    EXPECT_EQ(0u, failure.rfind("line 1: tap @btnNothing: no @btnNothing in QVHeroAltarDlg, which has btnClose, ", 0)) << failure;
    EXPECT_NE(std::string::npos, failure.find(", btnTab2,")) << failure;
}

// With no dialog in front, names are looked up in the pop-ups of the tooltip layer, only
// while they are on the screen.
TEST_F(ScriptRunnerTest, NamesAreFoundInTheTooltipsToo) {
    QVData* record = QVJson::decode("{\"id\": 6009, \"level\": 4}");
    QVPreloadedData::shared()->set("hero_one_draw", record);
    record->release();
    QVHeroModel::shared()->req_lottery(HERO::HERO_LOTTERY_ONE, nullptr, nullptr);
    QVHeroDrawDlg::shared()->show();
    frame();
    ASSERT_EQ(nullptr, topDialog());
    EXPECT_EQ("", play("expect shown @btnOk\nexpect text @lblCount X1\n"));
    QVHeroDrawDlg::shared()->hide();
    EXPECT_EQ("", play("expect hidden @btnOk\n"));
    EXPECT_EQ(nullptr, ScriptRunner::findNamed("@btnOk"));
}

// The reader takes a row only as a whole number after the name.
TEST_F(ScriptRunnerTest, AReferenceIsANameAndAWholeRow) {
    struct Case {
        const char* reference;
        bool reads;
        const char* name;
        long row;
    };
    const Case cases[] = {
        {"@btnOk", true, "btnOk", -1}, {"@imgInfo:7", true, "imgInfo", 7}, {"@imgInfo:", false, "", -1},
        {"@:3", false, "", -1},        {"@imgInfo:x", false, "", -1},      {"@", false, "", -1},
    };
    for (const Case& c : cases) {
        std::string name;
        long row = -2;
        EXPECT_EQ(c.reads, ScriptRunner::splitReference(c.reference, name, row)) << c.reference;
        if (c.reads) {
            EXPECT_EQ(c.name, name) << c.reference;
            EXPECT_EQ(c.row, row) << c.reference;
        }
    }
    EXPECT_EQ("error: line 1: tap: expects X Y or @NAME", play("tap @imgInfo:x\n"));
}
