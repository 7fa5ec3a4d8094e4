#pragma once
// The GL functions the renderer calls, all within OpenGL ES 3.0: through the desktop loader, or
// in the browser straight from WebGL 2.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
