set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# In one folder, so that a program's search path for libraries has one entry for all the modules: the loader
# looks for every library that a program needs in each entry, and a path of one per module made start-up slower.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

add_compile_options(-pthread -Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # Warnings fail the build of g++, the compiler of every preset but the fuzzers'.
    add_compile_options(-Werror)
    # g++ 12 reports these inside std::string, std::vector and std::optional where nothing is wrong.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread)
endif()
# Exported symbols give native stack traces their function names.
add_link_options(-pthread -rdynamic)

# Each module as a shared library, which every program of the build loads, rather than objects that every
# program links in: the test programs then take a fraction of the room on the disk, which counts most for the
# sanitizers' presets. The release preset leaves it off, as its programs start some milliseconds sooner with
# fewer libraries to bind (docs/performance.md).
option(VELTRANE_SHARED_MODULES "Build each module as a shared library" OFF)
if(VELTRANE_SHARED_MODULES)
    # Programs too, so that every target can reuse the same precompiled headers.
    add_compile_options(-fPIC)
    # A program keeps every module it is linked with, even one whose code it never calls, as the classes that
    # only layouts name live there.
    add_link_options(-Wl,--no-as-needed)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let checkouts in different folders share one cache, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
