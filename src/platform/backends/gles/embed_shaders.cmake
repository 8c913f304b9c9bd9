# Writes every file of SHADER_DIR into OUTPUT as C++ string literals, so the renderer finds
# its shaders wherever the program runs from.
file(GLOB files RELATIVE ${SHADER_DIR} ${SHADER_DIR}/*.glsl ${SHADER_DIR}/*.vert ${SHADER_DIR}/*.frag)
list(SORT files)
set(body "// Generated from assets/shaders at build time.\n#include \"platform/backends/gles/shader_sources.h\"\n\nnamespace platform {\n\nnamespace {\nconst ShaderSource kSources[] = {\n")
foreach(name ${files})
  file(READ ${SHADER_DIR}/${name} text)
  string(APPEND body "    {\"${name}\", R\"skrivo_glsl(${text})skrivo_glsl\"},\n")
endforeach()
string(APPEND body "};\n}  // namespace\n\nstd::span<const ShaderSource> EmbeddedShaderSources() { return kSources; }\n\n}  // namespace platform\n")
file(WRITE ${OUTPUT}.tmp "${body}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
