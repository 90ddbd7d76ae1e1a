find_package(PkgConfig REQUIRED)

find_package(benchmark REQUIRED)
find_package(Boost 1.81 REQUIRED CONFIG)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(ffmpeg REQUIRED libavcodec libavformat libavutil libswresample libswscale)
pkg_check_modules(freetype REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(gles REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(lzma REQUIRED IMPORTED_TARGET liblzma)
pkg_check_modules(qrencode REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(re2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(zbar REQUIRED IMPORTED_TARGET zbar)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)

# Only the headers of these two: the libraries are loaded when a video or Java is first needed.
add_library(ffmpeg_headers INTERFACE)
target_include_directories(ffmpeg_headers SYSTEM INTERFACE ${ffmpeg_INCLUDE_DIRS})
set(java_home /usr/lib/jvm/default-java)
add_library(jni_headers INTERFACE)
target_include_directories(jni_headers SYSTEM INTERFACE ${java_home}/include ${java_home}/include/linux)
target_compile_definitions(jni_headers INTERFACE JAVA_HOME="${java_home}")

set(v8_root ${CMAKE_SOURCE_DIR}/build/deps/v8/usr)
if(NOT EXISTS ${v8_root})
    message(FATAL_ERROR "V8 is not unpacked yet: run scripts/setup.sh")
endif()
add_library(v8 SHARED IMPORTED)
set_target_properties(v8 PROPERTIES
    IMPORTED_LOCATION ${v8_root}/lib/${CMAKE_LIBRARY_ARCHITECTURE}/libnode.so.108
    INTERFACE_INCLUDE_DIRECTORIES ${v8_root}/include/nodejs/deps/v8/include)
