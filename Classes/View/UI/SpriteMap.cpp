/*
 * Spreads a picture over a fixed grid of triangles and draws it with two further textures through
 * a shader. Setup runs once, in initWithTexture: buildGrid fills the arrays, setupBuffers uploads
 * them and setupProgram fixes the attribute and texture slots, so the grid has to be built before
 * the upload. For each frame update moves time_ on and draw queues a command; onDraw runs later
 * from that command and reads time_ and the textures as they are then.
 */
#include "View/UI/SpriteMap.h"

#include "Foundation/QVTextureController.h"
#include "Platform/Draw/GLProgram.h"
#include "Platform/Draw/GLState.h"
#include "Platform/Draw/Renderer.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

namespace {
// Shared by setupBuffers and setupProgram: the vertex layout and the shader have to agree on these
// slots.
constexpr int kPositionLocation = 0;
constexpr int kTexCoordLocation = 2;
constexpr size_t kStride = 4 * sizeof(float);
}

SpriteMap* SpriteMap::create(const std::string& file) {
    platform::Texture2D* texture = platform::TextureCache::shared().addImage(file);
    if (!texture) return nullptr;
    auto* sprite = new SpriteMap();
    if (!sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

SpriteMap::~SpriteMap() {
    platform::GLState& renderer = platform::GLState::shared();
    // A sprite whose init failed in create gets here with its ids still 0, and those are skipped.
    if (vao_) renderer.deleteVertexArray(vao_);
    for (unsigned buffer : buffers_)
        if (buffer) renderer.deleteBuffer(buffer);
    platform::releaseAndNull(texture0_);
    platform::releaseAndNull(texture1_);
    platform::releaseAndNull(program_);
}

bool SpriteMap::initWithTexture(platform::Texture2D* texture) {
    platform::Texture2D::TexParams params;
    params.minFilter = params.magFilter = platform::Texture2D::LINEAR;
    // REPEAT wraps coordinates outside 0 to 1 round to the other side instead of holding the edge
    // colour.
    params.wrapS = params.wrapT = platform::Texture2D::REPEAT;
    texture->setTexParameters(params);
    const platform::Size size = texture->getContentSize();
    if (!platform::Sprite::init(texture, platform::Rect(0, 0, size.width, size.height), false)) return false;
    buildGrid();
    setupBuffers();
    setupProgram();
    QVTextureController* textures = QVTextureController::shared();
    setTexture0(textures->createTexture("images/worldmap_water_light.png"));
    setTexture1(textures->createTexture("images/worldmap_water_dark.png"));
    return true;
}

void SpriteMap::buildGrid() {
    const platform::Size& size = getContentSize();
    for (int i = 0; i <= kGrid; ++i) {
        for (int j = 0; j <= kGrid; ++j) {
            // Rows of 33 vertices, four floats each: row 1, column 2 is vertex 35 and starts at
            // float 140, with u = 2/32 and v = 1/32. getVertex relies on the same formula.
            float* v = &vertices_[(i * (kGrid + 1) + j) * 4];
            v[0] = j * size.width / kGrid;
            v[1] = i * size.height / kGrid;
            v[2] = static_cast<float>(j) / kGrid;
            v[3] = static_cast<float>(i) / kGrid;
        }
    }
    int n = 0;
    for (int r = 0; r < kGrid; ++r) {
        for (int c = 0; c < kGrid; ++c) {
            // a and b are the cell's first corners on rows r and r + 1: cell (1, 2) has a = 35 and
            // b = 68. The largest index, 1088, fits in 16 bits.
            const uint16_t a = static_cast<uint16_t>(r * (kGrid + 1) + c);
            const uint16_t b = static_cast<uint16_t>(a + kGrid + 1);
            // The diagonal alternates from cell to cell so that the ripple does not lean one way.
            const uint16_t even[6] = {a, b, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(b + 1),
                                      static_cast<uint16_t>(a + 1)};
            const uint16_t odd[6] = {a, b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 1),
                                     static_cast<uint16_t>(a + 1), a};
            // The column alone decides the diagonal. In row 0, column 0 gives 0, 33, 1 and 33, 34,
            // 1, while column 1 gives 1, 34, 35 and 35, 2, 1.
            for (uint16_t index : (c % 2 == 0 ? even : odd)) indices_[n++] = index;
        }
    }
}

void SpriteMap::setupBuffers() {
    platform::GLState& renderer = platform::GLState::shared();
    if (vao_) renderer.deleteVertexArray(vao_);
    for (unsigned& buffer : buffers_) {
        if (buffer) renderer.deleteBuffer(buffer);
        buffer = 0;
    }
    vao_ = renderer.genVertexArray();
    buffers_[0] = renderer.genBuffer();
    buffers_[1] = renderer.genBuffer();
    renderer.bufferData(vao_, buffers_[0], false, vertices_, kVertexBytes);
    renderer.vertexAttribPointer(vao_, kPositionLocation, 2, kStride, 0);
    // The position fills the first 8 of a vertex's 16 bytes, so u and v start at byte 8.
    renderer.vertexAttribPointer(vao_, kTexCoordLocation, 2, kStride, 2 * sizeof(float));
    renderer.bufferData(vao_, buffers_[1], true, indices_, kIndexBytes);
}

void SpriteMap::setupProgram() {
    platform::GLProgram* program =
        platform::GLProgram::createWithFilenames("images/shader_map.vsh", "images/shader_map.fsh");
    if (!program) return;   // the sea stays a plain picture
    // Attribute slots take effect at the next link, so both are bound before it; uniform locations
    // can be asked for only after it.
    program->bindAttribLocation(platform::GLProgram::ATTRIBUTE_NAME_POSITION, kPositionLocation);
    program->bindAttribLocation(platform::GLProgram::ATTRIBUTE_NAME_TEX_COORD, kTexCoordLocation);
    program->link();
    program->updateUniforms();
    timeLocation_ = program->getUniformLocation("u_time");
    texture0Location_ = program->getUniformLocation("texture0");
    texture1Location_ = program->getUniformLocation("texture1");
    normalLocation_ = program->getUniformLocation("normal");
    program->use();
    // The sampler numbers are the texture units that onDraw binds: 0 for the picture itself, 1 for
    // texture0_ and 2 for texture1_.
    program->setUniformLocationWith1i(normalLocation_, 0);
    program->setUniformLocationWith1i(texture0Location_, 1);
    program->setUniformLocationWith1i(texture1Location_, 2);
    platform::assignRetained(program_, program);
}

void SpriteMap::setTexture0(platform::Texture2D* texture) {
    platform::assignRetained(texture0_, texture);
}

void SpriteMap::setTexture1(platform::Texture2D* texture) {
    platform::assignRetained(texture1_, texture);
}

void SpriteMap::update(float seconds) {
    time_ += 2 * seconds;
}

void SpriteMap::draw(platform::Renderer& renderer, const platform::Mat4& transform) {
    platform::CustomCommand command;
    command.globalZOrder = getGlobalZOrder();
    command.transform = transform;
    command.aerialProjection = true;
    command.owner = this;
    // The transform is copied because the command runs after draw has returned; the sprite is
    // captured by pointer and has to live until then.
    command.func = [this, transform] { onDraw(transform); };
    renderer.addCommand(std::move(command));
}

void SpriteMap::onDraw(const platform::Mat4& modelView) {
    if (!program_) return;
    platform::GLState& renderer = platform::GLState::shared();
    renderer.setBlendFunc(getBlendFunc());
    renderer.bindTexture(0, getTexture());
    renderer.bindTexture(1, texture0_);
    renderer.bindTexture(2, texture1_);
    renderer.useProgram(program_);
    // GL sets uniforms on the program in use, so this comes before them.
    program_->use();
    program_->setUniformsForBuiltins(modelView, platform::Director::shared().getAerialViewProjection());
    program_->setUniformLocationWith1f(timeLocation_, time_);
    renderer.drawElements(renderer.supportsShareableVAO() ? vao_ : 0, kIndexCount);
}

} // namespace Quarvel
