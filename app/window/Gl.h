/*
 * One list of functions drives this module: it is expanded here to declare the pointers, and twice
 * in Gl.cpp, to define them and to look them up, so the three cannot drift apart. On desktop every
 * pointer is null until Load has filled it, so a context has to be current and Load has to return
 * true before other GL calls, CheckErrors included, since it calls glGetError itself. Whether the
 * context is OpenGL ES is separate state: Load does not detect it, and the code that creates the
 * context reports it through SetEs.
 */
#pragma once
// OpenGL entry points, loaded through SDL at start-up (no loader library on this platform). In the browser build
// they are WebGL 2's own functions, linked directly.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace tessera::gl {

// The caller passes a macro as X, which receives each pointer type with its function name. For
// example, X(PFNGLCLEARPROC, glClear) becomes "extern PFNGLCLEARPROC glClear;" here, then a
// definition set to nullptr, then a lookup of the string "glClear". The name therefore has to be
// spelled exactly as GL exports it, and the type has to match its signature, because the looked-up
// address is cast without a check. Every entry is mandatory: one that cannot be found makes Load
// return false. A new entry needs a trailing backslash unless it is the last, or the list ends
// early.
#define TESSERA_GL_FUNCTIONS(X)                                                            \
    X(PFNGLGETERRORPROC, glGetError)                                                       \
    X(PFNGLGETSTRINGPROC, glGetString)                                                     \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                 \
    X(PFNGLVIEWPORTPROC, glViewport)                                                       \
    X(PFNGLSCISSORPROC, glScissor)                                                         \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                   \
    X(PFNGLCLEARPROC, glClear)                                                             \
    X(PFNGLENABLEPROC, glEnable)                                                           \
    X(PFNGLDISABLEPROC, glDisable)                                                         \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                     \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                     \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                     \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                     \
    X(PFNGLCULLFACEPROC, glCullFace)                                                       \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                                     \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                             \
    X(PFNGLFINISHPROC, glFinish)                                                           \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                 \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                   \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                                   \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                 \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                           \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                 \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                             \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                   \
    X(PFNGLTEXIMAGE3DPROC, glTexImage3D)                                                   \
    X(PFNGLTEXSUBIMAGE3DPROC, glTexSubImage3D)                                             \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                             \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                   \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                             \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                   \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                   \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                             \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                         \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                   \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                         \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                 \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                 \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                           \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                               \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                             \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                   \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)                                 \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                               \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                               \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                               \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                             \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                 \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                       \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                             \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                             \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                               \
    X(PFNGLDETACHSHADERPROC, glDetachShader)                                               \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                 \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                               \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                     \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                   \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                     \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                     \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                     \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                                     \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                         \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                   \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                               \
    X(PFNGLFRAMEBUFFERTEXTURELAYERPROC, glFramebufferTextureLayer)                         \
    X(PFNGLCOPYTEXSUBIMAGE3DPROC, glCopyTexSubImage3D)                                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                           \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, glGetFramebufferAttachmentParameteriv) \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                 \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)

#ifndef __EMSCRIPTEN__
// The extern matters because this header is included by several source files: without it each
// would define its own set of pointers and the link would fail on duplicates. The semicolon
// belongs to the macro, as the list puts no separator between entries. The pointers are called
// with ordinary function syntax, so glClear(mask) reads the same in both builds.
#define TESSERA_GL_DECLARE(type, name) extern type name;
// Left out in the browser build, where GLES3/gl3.h already declares these names as real functions.
// Pointers of the same names in this namespace would compete with them and would have no
// definition, because Gl.cpp leaves its definitions out under the same condition. The two guards
// have to change together.
TESSERA_GL_FUNCTIONS(TESSERA_GL_DECLARE)
#undef TESSERA_GL_DECLARE
#endif

// Loads every entry point of the current context; false (with the missing name in *missing) when one is absent.
bool Load(const char** missing);
// True when the current context is OpenGL ES (the shaders get an ES header).
bool IsEs();
// Only stores the flag that IsEs returns; the context itself is not queried. The flag starts
// false, meaning desktop OpenGL, so an ES context has to be announced before anything asks IsEs.
// The browser start-up does this once its context is current and before it constructs the
// Renderer. There is one flag for the process, not one per context, and a later change reaches
// only later IsEs calls.
void SetEs(bool es);
// Logs and clears pending errors; returns how many there were.
int CheckErrors(const char* where);

}  // namespace tessera::gl
