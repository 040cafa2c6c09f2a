/*
 * Loads two shader sources and records the program's state in maps: names lead to locations, and
 * locations lead to the values set. Asking through getUniformLocation creates a missing location,
 * while the value getters use findUniform, which adds nothing.
 */
#include "Platform/Draw/GLProgram.h"

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    bool vertexOk = false, fragmentOk = false;
    std::string vertex = FileUtils::shared().getStringFromFile(vertexFile, &vertexOk);
    std::string fragment = FileUtils::shared().getStringFromFile(fragmentFile, &fragmentOk);
    // Both reads are tried before either result is checked, and the program is allocated only
    // afterwards, so a failure has nothing to release.
    if (!vertexOk || !fragmentOk) {
        log("GLProgram: cannot read %s or %s", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    auto* program = new GLProgram();
    program->vertexSource_ = std::move(vertex);
    program->fragmentSource_ = std::move(fragment);
    program->autorelease();
    return program;
}

int GLProgram::getAttribLocation(const std::string& name) const {
    auto found = attributes_.find(name);
    return found == attributes_.end() ? -1 : found->second;
}

void GLProgram::updateUniforms() {
    getUniformLocation(UNIFORM_NAME_MVP_MATRIX);
}

int GLProgram::getUniformLocation(const std::string& name) {
    auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return found->second;
    // Entries are not removed, so the map's size is the next free number: the first name gets 0,
    // the second 1.
    const int location = static_cast<int>(uniforms_.size());
    uniforms_[name] = location;
    return location;
}

int GLProgram::findUniform(const std::string& name) const {
    auto found = uniforms_.find(name);
    return found == uniforms_.end() ? -1 : found->second;
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView, const Mat4& projection) {
    mvp_ = projection * modelView;
}

bool GLProgram::getUniformInt(const std::string& name, int* value) const {
    auto found = ints_.find(findUniform(name));
    if (found == ints_.end()) return false;
    *value = found->second;
    return true;
}

// Ints and floats are kept in separate maps, so a uniform set only through
// setUniformLocationWith1i is not found here.
bool GLProgram::getUniformFloat(const std::string& name, float* value) const {
    auto found = floats_.find(findUniform(name));
    if (found == floats_.end()) return false;
    *value = found->second;
    return true;
}

} // namespace platform
