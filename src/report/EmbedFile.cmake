# Turns a file into a C++ source that defines its bytes, so the core carries resources such as
# the report's page background without reading anything at run time.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAMESPACE=ns -DSYMBOL=name -P EmbedFile.cmake
# defines  const char ns::name[]  and  const std::size_t ns::nameSize.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," body "${bytes}")
# Sixteen bytes a line keeps the generated file readable in a debugger.
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n    " body "${body}")
get_filename_component(inputName "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${inputName} by EmbedFile.cmake; do not edit.\n"
"#include <cstddef>\n\n"
"namespace ${NAMESPACE} {\n"
"extern const char ${SYMBOL}[];\n"
"extern const std::size_t ${SYMBOL}Size;\n"
"const char ${SYMBOL}[] = {\n    ${body}'\\0'};\n"
"const std::size_t ${SYMBOL}Size = ${size};\n"
"} // namespace ${NAMESPACE}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
