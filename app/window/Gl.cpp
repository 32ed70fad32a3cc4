/*
 * Defines the pointers behind the header's list on desktop and fills them by name in Load; a
 * browser build skips both, so there Load just returns true. The ES flag is kept here for the
 * whole process, and CheckErrors moves GL's pending errors into the log.
 */
#include "app/window/Gl.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <cstdio>
#include <string>

#include "platform/Log.h"

namespace tessera::gl {

#ifndef __EMSCRIPTEN__
#define TESSERA_GL_DEFINE(type, name) type name = nullptr;
TESSERA_GL_FUNCTIONS(TESSERA_GL_DEFINE)
#undef TESSERA_GL_DEFINE
#endif

namespace {
bool gEs = false;
}

bool Load(const char** missing) {
#ifdef __EMSCRIPTEN__
    (void)missing;
#else
// Stops at the first absent name, so the pointers after it stay null.
#define TESSERA_GL_LOAD(type, name)                              \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!name) {                                                 \
        if (missing) *missing = #name;                           \
        return false;                                            \
    }
    TESSERA_GL_FUNCTIONS(TESSERA_GL_LOAD)
#undef TESSERA_GL_LOAD
#endif
    return true;
}

bool IsEs() {
    return gEs;
}
void SetEs(bool es) {
    gEs = es;
}

int CheckErrors(const char* where) {
    int n = 0;
    // The cap of 16 ends the loop if glGetError never returns to GL_NO_ERROR.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && n < 16; e = glGetError(), ++n) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "GL error 0x%04x in %s", unsigned(e), where);
        Log::Error(buf);
    }
    return n;
}

}  // namespace tessera::gl
