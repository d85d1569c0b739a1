#pragma once
// A linked pair of "#version 300 es" shaders with its uniform locations looked up by name.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    /// Compiles and links; throws std::runtime_error with the driver's log on failure.
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    /// -1 for a uniform the shader does not use (GL ignores writes to -1).
    GLint Uniform(const char* name);
    GLuint Id() const { return program_; }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
