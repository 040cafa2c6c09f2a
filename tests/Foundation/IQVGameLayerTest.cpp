#include "Foundation/IQVGameLayer.h"

#include <gtest/gtest.h>

#include "Foundation/IQVLoginUser.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Platform/Draw/Layer.h"
#include "support/TempFolder.h"

namespace Quarvel {
namespace {

// Below the UI nothing installs a game layer or a player: the layers there see none and
// carry on (the tests' reset installs the game's again afterwards).
class IQVGameLayerTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        testsupport::PlatformTest::SetUp();
        IQVGameLayer::installFactory(nullptr);
        IQVGameLayer::purge();
        IQVLoginUser::install(nullptr);
    }
};

TEST_F(IQVGameLayerTest, WithoutTheUIThereIsNoGameLayerAndNodesKeepTheirScale) {
    EXPECT_EQ(nullptr, IQVGameLayer::shared());
    platform::Layer* node = platform::Layer::create();
    node->setScale(1.5f);
    QVCommUtil::adjustUIScale(node, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(1.5f, node->getScale());
}

TEST_F(IQVGameLayerTest, WithNobodySignedInWaitingIsPricedForNobody) {
    const IQVLoginUser* nobody = IQVLoginUser::shared();
    ASSERT_NE(nullptr, nobody);
    EXPECT_EQ(0, nobody->getUserId());
    EXPECT_EQ(0, nobody->getServerId());
    EXPECT_FALSE(nobody->isInTutorial());
    EXPECT_EQ(5u, QVGlobals::timeToCredits(600, 0));
    EXPECT_NE(std::string::npos, QVGlobals::shared()->getUserInfo(';').find("uid:0,sid:0"));
}

} // namespace
} // namespace Quarvel
