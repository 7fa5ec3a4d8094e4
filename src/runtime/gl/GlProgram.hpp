#pragma once
// A linked shader program. Sources are written once, without a version line: the line for the
// context in use (desktop 3.3 core, or ES 3.0 with default precision) is put in front at load.
#include <string>
#include <string_view>

namespace rt::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` set when a stage does not compile or the program does not link.
    bool load(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    unsigned id() const { return program_; }
    int uniform(const char* name) const;
    void use() const;

private:
    unsigned program_ = 0;
};

}  // namespace rt::gl
