# The build's options and the compiler flags they set.

# The program spends its time waiting for keys: its optimised builds are optimised for size, which
# keeps the code it runs in fewer pages, and so its start and resident memory small.
foreach(config RELEASE RELWITHDEBINFO)
  string(REGEX REPLACE "-O[23]" "-Os" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
endforeach()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The unit tests, the checks, the scripts and the fuzz targets; ./run builds without them.
option(CATALOG_TESTS "Build the tests and the fuzz targets (GoogleTest, libvterm)" ON)
option(CATALOG_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The fuzz targets as libFuzzer programs (clang); everything is built with the sanitizers and with
# libFuzzer's coverage. fuzz/run makes such a build.
option(CATALOG_FUZZ "Build the fuzz targets for libFuzzer (clang), with the sanitizers" OFF)
# liblhasa's unpacked source, built into the program with the same instrumentation, so that the
# sanitizers also watch the archive library; fuzz/run fetches Debian's source of the installed one.
set(CATALOG_LHASA_SOURCE "" CACHE PATH "liblhasa source to build in place of the installed library")

add_compile_options(-Wall -Wextra -Wpedantic -Werror)
if(CATALOG_FUZZ)
  set(CATALOG_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(CATALOG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
else()
  # A static C++ run time keeps the program's start and resident memory small.
  add_link_options(-static-libstdc++ -static-libgcc)
endif()
