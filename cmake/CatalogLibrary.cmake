# catalog_library(NAME FOLDER): one static library of the .cpp files of FOLDER. Its headers are
# reached only through a staged include folder of its own, and a library sees the staged folders
# of just the libraries it links (PUBLIC ones pass on), so an include across a layer's wall fails
# to build. A header is included by its path below src/ for the program's folders
# ("platform/base/text.h"), by its path from the top of the tree for any other folder
# ("pack/encode/lh5_encoder.h").
function(catalog_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  if(folder MATCHES "^src/")
    set(root ${CMAKE_SOURCE_DIR}/src)
  else()
    set(root ${CMAKE_SOURCE_DIR})
  endif()
  set(stage ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${stage})
  foreach(header ${headers})
    file(RELATIVE_PATH relative ${root} ${header})
    get_filename_component(directory ${stage}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${directory})
    file(CREATE_LINK ${header} ${stage}/${relative} SYMBOLIC)
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${stage})
endfunction()
