#pragma once
// A linked pair of "#version 300 es" shaders with its uniform locations looked up by name.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

namespace engine {

class ShaderProgram {
public:
    /// Compiles and links; throws std::runtime_error with the driver's log on failure.
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    /// -1 for a uniform the shader does not use (GL ignores writes to -1). `name` is a string
    /// literal: the renderer asks for the same few every frame, found again by the literal's
    /// address (then by its text, for the same name spelled in another file); the driver is asked
    /// once per name.
    GLint Uniform(const char* name);
    GLuint Id() const { return program_; }

private:
    GLuint program_ = 0;
    struct Known {
        const char* address;  // the literal first asked with
        std::string name;
        GLint location;
    };
    std::vector<Known> uniforms_;
};

}  // namespace engine
