#include <gtest/gtest.h>

#include "View/UI/QVGameLayer.h"
#include "support/fixtures/RTSLifeEffectFixture.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

// The hit pictures of damage, on the game's own game layer.
using RTSLifeEffectTest = RTSLifeEffectFixture;

TEST_F(RTSLifeEffectTest, DamageShowsTheStruckTypesHitPicturesAtTheCentre) {
    // The soldier type strikes up two hit pictures, of an effect item with a picture.
    std::string items = itemsText();
    items.insert(items.find('[') + 1, R"({"id": 730, "category": "effect"}, {"id": 731, "category": "effect"},)");
    QVConfigs::shared()->setup(items);
    std::filesystem::create_directories(writablePath() + "assets/images");
    for (int id : {730, 731}) {
        testsupport::addFrameStrip(writablePath() + "assets/", QVConfigs::shared()->getItem(id), "static",
                                   "images/hit" + std::to_string(id) + ".png", 4);
    }
    edit([](RTSCfgFile& file) {
        for (RTSCfgUnit& unit : *file.mutable_units()) {
            if (unit.id() != "302") continue;
            unit.add_hiteffects("730");
            unit.add_hiteffects("731");
        }
    });
    platform::Layer* layer = IQVGameLayer::shared()->getUpperBuildingEffectLayer();
    struct Case {
        std::vector<float> amounts;
        bool point;        // at a point beside the target rather than on it
        bool charged;      // the target holds an absorbing charge
        size_t pictures;   // three of each of its two hit effects, or none
        const char* label;
    };
    const Case cases[] = {
        {{-10}, false, false, 6, "a hit on the unit"},
        {{-100, 50}, true, false, 6, "an area hit, at its centre"},
        {{10}, false, false, 0, "healing"},
        {{-10}, false, true, 0, "a hit the charge absorbs"},
    };
    int id = 10;
    for (const Case& c : cases) {
        layer->removeAllChildren();
        ++id;
        IRTSUnit* target = tough(100, 200.0f * id, id);
        if (c.charged) addState(target, RTSSkillStateAmount::create(), 15, 1);
        const Vec2 centre = c.point ? Vec2(110, 200.0f * id) : target->getModel()->getPosition();
        applyLife(c.amounts, c.point ? nullptr : target, c.point ? centre : RTS_POINT_NONE());
        ASSERT_EQ(c.pictures, layer->getChildrenCount()) << c.label;
        int first = 0;
        for (platform::Node* picture : layer->getChildren()) {
            EXPECT_EQ(centre, picture->getPosition()) << c.label << ": they jump from the centre";
            const QVMovieClip* clip = dynamic_cast<const QVMovieClip*>(picture->getChildByTag(1));
            ASSERT_NE(nullptr, clip);
            if (clip->getType() == 730) ++first;
        }
        if (c.pictures) {
            EXPECT_EQ(3, first) << c.label << ": three of each";
        }
    }
    layer->removeAllChildren();
}

} // namespace
