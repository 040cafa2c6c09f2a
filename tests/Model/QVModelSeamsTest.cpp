#include "Model/QVModelSeams.h"

#include <gtest/gtest.h>

#include "Engine/IQVTalkingDataModel.h"
#include "Foundation/IQVAcademy.h"
#include "Game/IQVStore.h"
#include "Game/IQVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Model/QVAcademy.h"
#include "Model/QVStore.h"
#include "Model/QVTalkingDataModel.h"
#include "Model/QVUnionModel.h"

using namespace Quarvel;

namespace {

// A restart purges the models and the next use makes them anew: the game below the model
// talks to the models of the moment, never to one that is gone.
TEST(QVModelSeamsTest, TheSeamsReachTheModelsARestartMakesAnew) {
    QVAcademy::shared()->setLevel(302, 3, false);
    EXPECT_EQ(3, IQVAcademy::shared()->getLevel(302, false));
    QVAcademy::purge();
    EXPECT_EQ(0, IQVAcademy::shared()->getLevel(302, false));
    EXPECT_EQ(static_cast<IQVAcademy*>(QVAcademy::shared()), IQVAcademy::shared());

    QVUnionModel::shared()->getMyUnion()->name = "Iron";
    ASSERT_NE(nullptr, IQVUnionModel::shared()->getMyUnion());
    EXPECT_EQ("Iron", IQVUnionModel::shared()->getMyUnion()->name);
    QVUnionModel::purge();
    EXPECT_EQ("", IQVUnionModel::shared()->getMyUnion()->name);
    EXPECT_EQ(QVUnionModel::shared()->getMyUnion(), IQVUnionModel::shared()->getMyUnion());

    QVStore::purge();
    EXPECT_EQ(static_cast<IQVStore*>(QVStore::shared()), IQVStore::shared());
    QVTalkingDataModel::purge();
    EXPECT_EQ(static_cast<IQVTalkingDataModel*>(QVTalkingDataModel::shared()), IQVTalkingDataModel::shared());
}

} // namespace
