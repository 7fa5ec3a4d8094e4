#pragma once
// Shader sources, written once for desktop GL 3.3 core and GL ES 3.0 (GlProgram adds the version).
namespace rt::gl::shaders {

extern const char* const kPlainDefine;
extern const char* const kPictureDefine;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace rt::gl::shaders
