# Cross-builds the core, dulo and their tests for 64-bit Windows with Debian's MinGW-w64 (the
# POSIX-threads flavour, for std::thread). The libraries built for Windows (expat,
# libxlsxwriter, GoogleTest, CLI11) are looked for in DULO_WINDOWS_PREFIX, which
# scripts/windows-deps.sh fills and prints:
#   cmake -S . -B build-windows -G Ninja -DDULO_BUILD_GUI=OFF \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DDULO_WINDOWS_PREFIX=PREFIX
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DULO_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${DULO_MINGW_TRIPLE}-gcc-posix ${DULO_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${DULO_MINGW_TRIPLE}-g++-posix ${DULO_MINGW_TRIPLE}-g++
    REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${DULO_MINGW_TRIPLE}-windres)

# Passed on to the compiler checks, which configure projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DULO_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${DULO_MINGW_TRIPLE} ${DULO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config finds the .pc files of the Windows libraries alone, never the system's.
if(DULO_WINDOWS_PREFIX)
    set(ENV{PKG_CONFIG_LIBDIR} ${DULO_WINDOWS_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# One .exe with everything inside: no MinGW runtime DLLs to ship beside it or to find on PATH.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Lets CMake run the programs it builds (the tests) under Wine.
find_program(DULO_WINE NAMES wine)
if(DULO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${DULO_WINE})
endif()
