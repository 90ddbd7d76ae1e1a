include(GoogleTest)

# Every source file needs these headers, and parsing them is most of its compile time.
function(veltrane_precompiled_headers name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE fmt::fmt)
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <chrono> <coroutine> <filesystem> <functional> <map> <memory> <mutex>
        <optional> <span> <string> <thread> <unordered_map> <unordered_set> <variant> <vector>
        <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
endfunction()

add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)
veltrane_precompiled_headers(source_headers)
veltrane_precompiled_headers(test_headers <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(test_headers PRIVATE GTest::gmock)

# veltrane_module(<name> [USES <module>...] [PUBLIC <library>...] [PRIVATE <library>...])
#
# Makes the current folder one target. It may include the headers of the modules it USES, directly or
# through others, and no more. A module is a set of objects that each program links in whole, or with
# VELTRANE_SHARED_MODULES a shared library, which the build links once, however many programs use it; either
# way a process holds one copy of its static state. An archive would not do, since it drops a class that only
# layouts name and no code refers to.
function(veltrane_module name)
    cmake_parse_arguments(arg "" "" "USES;PUBLIC;PRIVATE" ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS *.cpp *.h)
    file(RELATIVE_PATH visible ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(used ${arg_USES})
        if(NOT TARGET ${used})
            message(FATAL_ERROR "${name} may not use ${used}, which comes after it")
        endif()
        get_target_property(folders ${used} VISIBLE_FOLDERS)
        list(APPEND visible ${folders})
    endforeach()
    list(REMOVE_DUPLICATES visible)

    add_custom_command(OUTPUT includes.checked
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR} "-DVISIBLE=${visible}"
                -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch includes.checked
        DEPENDS ${files} COMMENT "Checking the includes of ${name}" VERBATIM)

    if(VELTRANE_SHARED_MODULES)
        add_library(${name} SHARED ${files} includes.checked ${CMAKE_BINARY_DIR}/source_headers.cpp)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME veltrane_${name})
    else()
        add_library(${name} OBJECT ${files} includes.checked ${CMAKE_BINARY_DIR}/source_headers.cpp)
        target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}>)
    endif()
    set_target_properties(${name} PROPERTIES VISIBLE_FOLDERS "${visible}")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM source_headers)
endfunction()

# veltrane_test_discovery(<program> <prefix> <label>)
#
# Each case of the test program runs in a process of its own, since much state is process-wide. The test
# <prefix>whole also runs them all in one process, as a developer does, so that no case leans on what
# another leaves behind; it is labelled "whole", and the sanitizer presets leave it out.
function(veltrane_test_discovery program prefix label)
    # Tests find their data relative to the root of the repository.
    gtest_discover_tests(${program} TEST_PREFIX ${prefix} DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES LABELS ${label})
    add_test(NAME ${prefix}whole COMMAND ${program} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${prefix}whole PROPERTIES LABELS whole TIMEOUT 600)
endfunction()

# veltrane_tests(<name> [THREADED] USES <target>...)
#
# Makes the current folder the test program <name>_tests. THREADED programs also run under the thread
# sanitizer.
function(veltrane_tests name)
    cmake_parse_arguments(arg "THREADED" "" "USES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *_test.cpp)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE test_main ${arg_USES})
    target_precompile_headers(${name}_tests REUSE_FROM test_headers)
    set(label plain)
    if(arg_THREADED)
        set(label threaded)
        add_dependencies(threaded_tests ${name}_tests)
    endif()
    veltrane_test_discovery(${name}_tests ${name}. ${label})
endfunction()

# Adds every folder below the current one that has a build file.
function(veltrane_add_subfolders)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
