# catalog-pack, the catalogue packer: one static library per room of pack/, each using only the
# rooms above it, and the command itself (pack/main.cpp).
#   encode: the lh5 encoder (the standard library only)
#   jobs: independent jobs side by side on a few threads
#   archive: member headers and the archive, written beside its target and renamed into place
#   texts: the catalogue's texts from an author's sources, named files or an archive, in the
#          catalogue's form and back, screens as the program lays them out, and findings
#   check: the check that follows the catalogue as the program does
#   command: the command line, and the way back from an archive (--list, --unpack)
catalog_library(pack_encode pack/encode)
# The packer's time goes into the encoder's loops: they are optimised for speed, not size.
target_compile_options(pack_encode PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O2>)
catalog_library(pack_jobs pack/jobs)
target_link_libraries(pack_jobs PRIVATE platform_base Threads::Threads)
catalog_library(pack_archive pack/archive)
target_link_libraries(pack_archive PRIVATE pack_encode pack_jobs catalogue platform_files
                                           platform_base)
catalog_library(pack_texts pack/texts)
target_link_libraries(pack_texts PUBLIC catalogue platform_archive
                      PRIVATE pack_jobs platform_files platform_base)
catalog_library(pack_check pack/check)
target_link_libraries(pack_check PUBLIC pack_texts PRIVATE catalogue platform_base)
catalog_library(pack_command pack/command)
target_link_libraries(pack_command PUBLIC pack_texts
                      PRIVATE platform_archive platform_files platform_base)

# The packer's libraries, for every program that runs the packer's code: catalog-pack, the unit
# tests and the fuzz targets.
add_library(pack_libraries INTERFACE)
target_link_libraries(pack_libraries INTERFACE pack_command pack_check pack_archive pack_texts
                                               pack_jobs pack_encode)

add_executable(catalog-pack pack/main.cpp)
target_link_libraries(catalog-pack PRIVATE pack_command pack_check pack_archive pack_texts)
target_compile_definitions(catalog-pack PRIVATE CATALOG_VERSION="${PROJECT_VERSION}")
