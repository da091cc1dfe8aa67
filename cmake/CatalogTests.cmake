# The tests: the unit tests (GoogleTest), the checks of the tree, and the scripts that drive the
# built program in a real terminal (tmux) or a real print server, and check the installation.
enable_testing()
find_package(GTest REQUIRED)
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)

# The terminals the renderer is checked on, shared by its tests and its fuzz target: hand-written
# descriptions, the installed terminfo entries (read with the terminfo library the terminal layer
# links) and libvterm, an independent terminal emulator, as the model of what the bytes show.
add_library(test_terminals STATIC tests/support/hand_written_terminals.cpp
                                  tests/support/terminfo_entries.cpp tests/support/vterm_model.cpp)
target_include_directories(test_terminals PUBLIC tests)
target_link_libraries(test_terminals PUBLIC platform_render platform_screen platform_base
                                            PkgConfig::VTERM
                                     PRIVATE platform_terminal catalog_tinfo)

file(GLOB test_sources CONFIGURE_DEPENDS tests/*.cpp tests/packer/*.cpp)
add_executable(unit_tests ${test_sources} tests/support/test_support.cpp
                          tests/support/printer_devices.cpp
                          tests/support/packer_support.cpp tests/support/privileges.cpp)
target_link_libraries(unit_tests PRIVATE catalog_libraries pack_libraries test_terminals GTest::gtest_main)
target_compile_definitions(unit_tests PRIVATE
  FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
  SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  BINARY_DIR="${CMAKE_BINARY_DIR}")
include(GoogleTest)
# The print-server cases need the private scheduler that tests/printing/cups_queue.sh starts: that
# script runs them, once for each state of its queue, so CTest does not run them bare.
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER -CupsPrinting.*)

# The includes form no cycle, among the top folders and among all folders, each outside library
# is included only by its folder and the renderer only by the real terminal's; the check finds
# what is planted, and so does the build: a planted include of the renderer does not compile
# where the check refuses it.
add_test(NAME layers COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/layers/check_layers.py ${CMAKE_SOURCE_DIR})
add_test(NAME layers_check COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/layers/check_layers_test.py)
add_test(NAME layers_build COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/layers/planted_include_test.py ${CMAKE_BINARY_DIR})
# A planted include across a wall of the packer's rooms fails the check and the build.
add_test(NAME pack_walls
         COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/layers/pack_walls_test.py ${CMAKE_SOURCE_DIR}
                 ${CMAKE_CXX_COMPILER} "$<TARGET_PROPERTY:pack_texts,INCLUDE_DIRECTORIES>"
         COMMAND_EXPAND_LISTS)

# Every C++ file is formatted as .clang-format says.
add_test(NAME format COMMAND bash ${CMAKE_SOURCE_DIR}/tests/format/check_format.sh ${CMAKE_SOURCE_DIR})

# Every test has a name of its own, the same in every build.
add_test(NAME test_names COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/names/check_test_names.py ${CMAKE_BINARY_DIR})

# The tracked files hold nothing of one machine (no URL outside the documentation, no home, work or
# temporary path), and the check finds what is planted.
add_test(NAME hygiene COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/hygiene/check_hygiene.py ${CMAKE_SOURCE_DIR})
add_test(NAME hygiene_check COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/hygiene/check_hygiene_test.py)

file(GLOB script_tests CONFIGURE_DEPENDS tests/terminal/*.sh tests/printing/*.sh tests/install/*.sh
                                          tests/packer/*.sh)
foreach(script ${script_tests})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script.${name} COMMAND bash ${script} ${CMAKE_BINARY_DIR})
  set_tests_properties(script.${name} PROPERTIES TIMEOUT 300)
endforeach()

# The packing benchmark, run short so that it keeps working; its figures are not judged here.
add_test(NAME bench.pack COMMAND bash ${CMAKE_SOURCE_DIR}/bench/pack.sh --short ${CMAKE_BINARY_DIR})
