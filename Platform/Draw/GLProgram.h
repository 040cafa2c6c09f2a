#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {

// A shader program built from a vertex and a fragment shader file. Record-only: the
// sources are read and kept, attribute bindings, uniform locations and the values set
// are stored for the game's tests; nothing is compiled.
class GLProgram : public Ref {
public:
    // The engine's built-in attribute names and their usual locations.
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "CC_MVPMatrix";

    // Null (with a log line) when either file cannot be read.
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    void bindAttribLocation(const std::string& name, int location) { attributes_[name] = location; }
    int getAttribLocation(const std::string& name) const;
    bool link() { linked_ = true; return true; }
    bool isLinked() const { return linked_; }
    // Gives the built-in uniforms their locations.
    void updateUniforms();
    // A location per name, handed out in the order asked; the same name keeps its location.
    int getUniformLocation(const std::string& name);
    void use() { ++useCount_; }
    int getUseCount() const { return useCount_; }

    void setUniformLocationWith1i(int location, int value) { ints_[location] = value; }
    void setUniformLocationWith1f(int location, float value) { floats_[location] = value; }
    // The model-view-projection matrix from a model-view matrix and a projection.
    void setUniformsForBuiltins(const Mat4& modelView, const Mat4& projection);

    // What was set, by uniform name; false when the uniform has no such value.
    bool getUniformInt(const std::string& name, int* value) const;
    bool getUniformFloat(const std::string& name, float* value) const;
    const Mat4& getMvpMatrix() const { return mvp_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

private:
    GLProgram() = default;
    int findUniform(const std::string& name) const;

    std::string vertexSource_;
    std::string fragmentSource_;
    std::map<std::string, int> attributes_;
    std::map<std::string, int> uniforms_;
    std::map<int, int> ints_;
    std::map<int, float> floats_;
    Mat4 mvp_;
    bool linked_ = false;
    int useCount_ = 0;
};

} // namespace platform
