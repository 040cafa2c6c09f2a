/*
 * Checks the animated water: the grid of vertices that SpriteMap builds over its picture, the
 * buffers it fills, and the draw call that results. The layer owns the time and passes it to the
 * shader program through its map, and drawing happens only when the renderer visits the layer. The
 * recorded GLState stands in for a graphics card, so buffers, texture units and calls can be read
 * back. The last test covers a picture that cannot be found.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Draw/GLProgram.h"
#include "Platform/Draw/GLState.h"
#include "Platform/Draw/Renderer.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Draw/Texture2D.h"
#include "View/UI/RTSWaterShaderLayer.h"
#include "View/UI/SpriteMap.h"
#include "tests/support/TempFolder.h"

using namespace Quarvel;
using platform::GLState;

namespace {

class WaterTest : public testsupport::PlatformTest {};

TEST_F(WaterTest, GridSpansThePictureWithAlternatingDiagonals) {
    RTSWaterShaderLayer* water = RTSWaterShaderLayer::create(RTSWaterShaderLayer::WATER_MAP);
    ASSERT_NE(nullptr, water);
    SpriteMap* map = water->getSpriteMap();
    ASSERT_NE(nullptr, map);   // the 512 x 512 sea picture
    // The 11.9 is the node's scale. The vertices below stay in picture points and do not include
    // it.
    EXPECT_FLOAT_EQ(11.9f, map->getScale());

    // A vertex is four floats, x, y, u and v. 512 points over 32 cells put neighbouring vertices
    // 16 apart.
    const float* spacing = map->getVertex(1, 1);
    EXPECT_FLOAT_EQ(16, spacing[0]);
    EXPECT_FLOAT_EQ(16, spacing[1]);
    const float* corner = map->getVertex(32, 32);
    EXPECT_FLOAT_EQ(512, corner[0]);
    EXPECT_FLOAT_EQ(512, corner[1]);
    EXPECT_FLOAT_EQ(1, corner[2]);
    EXPECT_FLOAT_EQ(1, corner[3]);

    const uint16_t* indices = map->getIndices();
    // A row has 33 vertices, so the one below or above vertex 0 is 33. The first cell is cut from
    // 1 to 33, the second from 1 to 35, and the two cuts meet in vertex 1. The last cell, number
    // 1023, has the odd cut although its row plus column, 31 + 31, is even.
    const uint16_t evenCell[6] = {0, 33, 1, 33, 34, 1};
    const uint16_t oddCell[6] = {1, 34, 35, 35, 2, 1};
    const uint16_t lastCell[6] = {31 * 33 + 31, 32 * 33 + 31, 32 * 33 + 32, 32 * 33 + 32, 31 * 33 + 32, 31 * 33 + 31};
    EXPECT_EQ(0, std::memcmp(evenCell, indices, sizeof evenCell));
    EXPECT_EQ(0, std::memcmp(oddCell, indices + 6, sizeof oddCell));
    // 32 x 32 cells with two triangles each make 6144 indices, so the last cell starts six before
    // that.
    EXPECT_EQ(0, std::memcmp(lastCell, indices + 6144 - 6, sizeof lastCell));

    const GLState& renderer = GLState::shared();
    const GLState::VertexArray* array = renderer.getVertexArray(map->getVertexArrayObject());
    ASSERT_NE(nullptr, array);
    // 33 x 33 vertices of 16 bytes make 17424, and 6144 indices of two bytes make 12288.
    EXPECT_EQ(17424u, renderer.getBuffer(array->vertexBuffer)->size());
    EXPECT_EQ(12288u, renderer.getBuffer(array->indexBuffer)->size());
    ASSERT_EQ(2u, array->attributes.size());
    // The position fills the first 8 bytes of a vertex and the texture coordinates the rest. Their
    // slots 0 and 2 have to agree with the attribute locations of the program, which the next test
    // checks.
    EXPECT_EQ(0u, array->attributes.at(0).offset);
    EXPECT_EQ(8u, array->attributes.at(2).offset);
    EXPECT_EQ(16u, array->attributes.at(2).stride);
    EXPECT_EQ(platform::Texture2D::REPEAT, map->getTexture()->getTexParameters().wrapS);
}

TEST_F(WaterTest, DrawsTheGridThroughTheProgramWithTimeAtTwiceRealTime) {
    RTSWaterShaderLayer* water = RTSWaterShaderLayer::create(1);
    SpriteMap* map = water->getSpriteMap();
    ASSERT_NE(nullptr, map);
    // 100 ticks of 0.1 s make 10 s, which the shader has to see as 20. The check allows a small
    // error because the steps are added up as floats.
    for (int i = 0; i < 100; ++i) water->tick(0.1f);
    platform::GLProgram* program = map->getProgram();
    ASSERT_NE(nullptr, program);
    EXPECT_EQ(0, program->getAttribLocation(platform::GLProgram::ATTRIBUTE_NAME_POSITION));
    EXPECT_EQ(2, program->getAttribLocation(platform::GLProgram::ATTRIBUTE_NAME_TEX_COORD));
    int unit = -1;
    // The three samplers are bound to units 0 to 2, and the draw call below must carry the
    // matching textures in the same units.
    for (auto [name, expected] : {std::pair{"normal", 0}, std::pair{"texture0", 1}, std::pair{"texture1", 2}}) {
        ASSERT_TRUE(program->getUniformInt(name, &unit)) << name;
        EXPECT_EQ(expected, unit) << name;
    }

    EXPECT_TRUE(GLState::shared().getDrawCalls().empty());   // nothing before the drawing pass
    platform::Renderer::shared().render(water);
    float time = 0;
    ASSERT_TRUE(program->getUniformFloat("u_time", &time));
    EXPECT_NEAR(20, time, 1e-3);
    ASSERT_EQ(1u, GLState::shared().getDrawCalls().size());
    const GLState::DrawCall& call = GLState::shared().getDrawCalls().front();
    EXPECT_EQ(6144u, call.indexCount);
    EXPECT_EQ(map->getVertexArrayObject(), call.vertexArray);
    EXPECT_EQ(map->getTexture(), call.units.at(0));
    EXPECT_EQ(map->getTexture0(), call.units.at(1));
    EXPECT_EQ(map->getTexture1(), call.units.at(2));
    // Without this check, a missing second texture would pass the comparison above as null against
    // null.
    EXPECT_NE(nullptr, map->getTexture1());

    // With shareable vertex arrays switched off, the second render adds another call, read with
    // back(), that names no vertex array.
    GLState::shared().setSupportsShareableVAO(false);
    platform::Renderer::shared().render(water);
    EXPECT_EQ(0u, GLState::shared().getDrawCalls().back().vertexArray);   // from client memory
}

TEST_F(WaterTest, MissingPictureLeavesTheLayerEmpty) {
    // With no search paths the sea picture cannot be found.
    platform::FileUtils::shared().setSearchPaths({});
    RTSWaterShaderLayer* water = RTSWaterShaderLayer::create(1);
    // The layer itself is still created and only lacks its map, so tick() has to cope with a null
    // map. SpriteMap::create() gives null for a missing file.
    ASSERT_NE(nullptr, water);
    EXPECT_EQ(nullptr, water->getSpriteMap());
    water->tick(1);
    EXPECT_EQ(nullptr, SpriteMap::create("images/none.png"));
}

} // namespace
