# Finds a library that Debian describes to pkg-config, as
#   pkg_check_modules(PREFIX REQUIRED IMPORTED_TARGET GLOBAL module)
# does, and where pkg-config or the library's .pc file is missing (a Windows or macOS build with
# Qt's own kit and the libraries of vcpkg or Homebrew) by its header and its library's name.
# Either way the target is PkgConfig::PREFIX:
#   dulo_find_library(XLSXWRITER xlsxwriter HEADER xlsxwriter.h NAMES xlsxwriter)
function(dulo_find_library prefix module)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "HEADER" "NAMES")
    if(TARGET PkgConfig::${prefix})
        return()
    endif()
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
        pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${module})
        if(TARGET PkgConfig::${prefix})
            return()
        endif()
    endif()
    find_path(${prefix}_INCLUDE_DIR ${ARG_HEADER})
    find_library(${prefix}_LIBRARY NAMES ${ARG_NAMES})
    if(NOT ${prefix}_INCLUDE_DIR OR NOT ${prefix}_LIBRARY)
        message(FATAL_ERROR "${module} was not found: pkg-config does not know it, and there is "
            "no ${ARG_HEADER} and library ${ARG_NAMES} (CMAKE_PREFIX_PATH says where to look)")
    endif()
    add_library(PkgConfig::${prefix} UNKNOWN IMPORTED GLOBAL)
    set_target_properties(PkgConfig::${prefix} PROPERTIES
        IMPORTED_LOCATION ${${prefix}_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${${prefix}_INCLUDE_DIR})
    message(STATUS "Found ${module}: ${${prefix}_LIBRARY}")
endfunction()
