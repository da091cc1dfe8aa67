# How the terminal library (terminfo) and the archive library (liblhasa) are linked:
#   - from liblhasa's own sources when CATALOG_LHASA_SOURCE names them (the fuzz build), so that
#     the sanitizers watch it too;
#   - statically where both static archives exist and the build has no sanitizers: fewer shared
#     libraries to load makes the start faster and the resident memory smaller;
#   - otherwise as shared libraries.
# Defines catalog_tinfo and catalog_lhasa, the targets the terminal and archive folders link.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINFO REQUIRED IMPORTED_TARGET tinfo)
pkg_check_modules(LHASA REQUIRED IMPORTED_TARGET liblhasa)
find_library(TINFO_STATIC libtinfo.a)
find_library(LHASA_STATIC liblhasa.a)

add_library(catalog_tinfo INTERFACE)
add_library(catalog_lhasa INTERFACE)
target_include_directories(catalog_tinfo INTERFACE ${TINFO_INCLUDE_DIRS})
target_compile_options(catalog_tinfo INTERFACE ${TINFO_CFLAGS_OTHER})
target_include_directories(catalog_lhasa INTERFACE ${LHASA_INCLUDE_DIRS})
target_compile_options(catalog_lhasa INTERFACE ${LHASA_CFLAGS_OTHER})

if(CATALOG_LHASA_SOURCE)
  # The library's own sources, with its own warnings left alone.
  enable_language(C)
  file(GLOB lhasa_sources ${CATALOG_LHASA_SOURCE}/lib/*.c)
  # These are included by the decoders that use them, not built on their own.
  list(FILTER lhasa_sources EXCLUDE REGEX
       "/(bit_stream_reader|lh_new_decoder|pma_common|tree_decode|lha_arch_win32)\\.c$")
  add_library(lhasa_from_source STATIC ${lhasa_sources})
  target_include_directories(lhasa_from_source PUBLIC ${CATALOG_LHASA_SOURCE}/lib/public)
  # Its shifts report and go on, so that the three excuses of fuzz/ubsan.supp can be suppressed;
  # the program's own code still stops at the first undefined behaviour.
  target_compile_options(lhasa_from_source PRIVATE -w -fsanitize-recover=shift)
  target_link_libraries(catalog_tinfo INTERFACE PkgConfig::TINFO)
  target_link_libraries(catalog_lhasa INTERFACE lhasa_from_source)
elseif(NOT CATALOG_SANITIZE AND TINFO_STATIC AND LHASA_STATIC)
  target_link_libraries(catalog_tinfo INTERFACE ${TINFO_STATIC})
  target_link_libraries(catalog_lhasa INTERFACE ${LHASA_STATIC})
  # What the static libraries bring but the programs never call is left out, so that the code
  # they run fills fewer pages.
  add_link_options(-Wl,--gc-sections)
else()
  target_link_libraries(catalog_tinfo INTERFACE PkgConfig::TINFO)
  target_link_libraries(catalog_lhasa INTERFACE PkgConfig::LHASA)
endif()
