#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Platform/Scene/Director.h"
#include "View/UI/QVMapFloatingBox.h"
#include "tests/support/UIWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class QVMapFloatingBoxTest : public testsupport::UITest {
protected:
    QVMapFloatingBox* boxFor(const std::string& record) {
        QVData* data = QVJson::decode(record);
        QVMapFloatingBox* box = QVMapFloatingBox::shared();
        box->init(data, Vec2(0, 0));
        data->release();
        return box;
    }
};

TEST_F(QVMapFloatingBoxTest, NameFallsBackToTheBaseIdAndViewedLootIsHalved) {
    QVMapFloatingBox* box = boxFor(R"({"ld": 31, "st": 0, "l": 3, "id": 7001, "n": "", "bt": 1})");
    EXPECT_NE(std::string::npos, box->getNameText().find("7001")) << box->getNameText();
    EXPECT_FALSE(box->isLootShown());

    QVStorage::shared()->setValue("view_look7002", "true");
    box = boxFor(R"({"ld": 32, "st": 0, "id": 7002, "n": "Rival", "bt": 2, "rr1": 1001, "rr2": 40, "rr3": 1})");
    EXPECT_NE(std::string::npos, box->getNameText().find("Rival"));
    ASSERT_TRUE(box->isLootShown());
    EXPECT_EQ(500, box->getLoot()[0]);
    EXPECT_EQ(20, box->getLoot()[1]);
    EXPECT_EQ(0, box->getLoot()[2]);
    EXPECT_FALSE(box->isUraniumShown()) << "half of 1 is no uranium, and no base centre above level 4";
    EXPECT_EQ(200, box->getExtraWidth());

    box = boxFor(R"({"ld": 32, "st": 1, "id": 7002, "bt": 2})");
    EXPECT_EQ("world_base_captured", box->getTipKey());
    EXPECT_FALSE(box->isLootShown());
}

TEST_F(QVMapFloatingBoxTest, BoxStaysInTheWindowAndItsArrowPointsAtTheFort) {
    platform::Director::shared().setWinSize(platform::Size(1000, 500));
    QVMapFloatingBox* box = boxFor(R"({"ld": 31, "st": 0, "id": 7001, "n": "Rival", "bt": 1})");
    const int half = box->getBoxWidth() / 2;
    const int height = box->getBoxHeight();

    box->place(Vec2(500, 100));
    EXPECT_FALSE(box->isHangingBelow());
    EXPECT_EQ(Vec2(500, 118), box->getStoredPosition());

    box->place(Vec2(500, 480));   // near the top: below the fort, turned
    EXPECT_TRUE(box->isHangingBelow());
    EXPECT_TRUE(box->isArrowFlippedY());
    EXPECT_FLOAT_EQ(480.0f - (height + 18), box->getStoredPosition().y);

    box->place(Vec2(990, 100));   // near the right edge: clamped, the arrow within 20 of the side
    EXPECT_FLOAT_EQ(1000.0f - half, box->getStoredPosition().x);
    EXPECT_FLOAT_EQ(static_cast<float>(half - 20), box->getArrowPosition().x);

    box->place(Vec2(5, 100));   // near the left edge: the arrow turned the other way
    EXPECT_FLOAT_EQ(static_cast<float>(half), box->getStoredPosition().x);
    EXPECT_TRUE(box->isArrowFlippedX());
    EXPECT_FLOAT_EQ(static_cast<float>(-half + 20), box->getArrowPosition().x);
}

} // namespace
