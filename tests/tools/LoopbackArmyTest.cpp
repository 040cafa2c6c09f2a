#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVGameWorld.h"
#include "Game/QVResourceValidation.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

constexpr int kRifleman = 302;   // 50 metal a unit at research level 1

// The own base with a barracks (8) against the loopback server, which checks the army's
// entries of each save's resource log against its own unit costs.
class LoopbackArmyTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        // The saves name player 7's base.
        QVData* player = QVJson::decode(R"({"userid": 7, "baseid": 8})");
        QVGameWorld::shared()->setup(player);
        player->release();
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                          {"id": 8, "t": 56, "l": 1, "x": 30, "y": 10}])");
        stocks(10000, 10000, 100);
        QVAcademy::shared()->setLevel(kRifleman, 1, false);
    }
    // The resource-log texts the server kept for player 7, joined.
    std::string keptLog() {
        QVData* record = stored();
        QVData* texts = record ? record->getItem("resourcevalidation") : nullptr;
        std::string joined;
        for (int i = 0; texts && i < texts->count(); ++i) joined += std::string(texts->getString(i)) + "\n";
        if (record) record->release();
        return joined;
    }
};

} // namespace

// Training that charged count x the unit's cost is kept; an entry that does not add up
// refuses its save, so nothing of it is kept.
TEST_F(LoopbackArmyTest, TheServerKeepsOnlyTrainingThatAddsUp) {
    auto* barracks = dynamic_cast<QVBarracksFactory*>(building(8));
    ASSERT_NE(nullptr, barracks);
    QVChangeArmyDlg::queueUnits(barracks, QVConfigs::shared()->getItem(kRifleman), 3, "LoopbackArmyTest");
    QVGameWorld::shared()->save(true);
    seconds(3);
    const std::string kept = keptLog();
    EXPECT_NE(std::string::npos, kept.find("7,-150,0,0,")) << kept;

    QVResourceValidation::shared()->addUnitsProduceRequest(kRifleman, 0, 3, 10, 0, 0);
    QVGameWorld::shared()->save(true);
    seconds(3);
    EXPECT_EQ(std::string::npos, keptLog().find("7,-10,0,0,")) << "the save that does not add up is refused";
}
