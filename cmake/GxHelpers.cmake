# gx_module_sources(<out> <folder>)
# The .cpp files of a folder and of its module folders, leaving out the ui/ folder, which is a
# library (or test suite) of its own.
function(gx_module_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER found EXCLUDE REGEX "^${folder}/ui/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# gx_append_forms(<sources variable>)
# A dialog's form is resources/forms/<name>.ui beside the class file <name>.cpp; listing the
# form as a source lets the ui generator see it from the first build on.
function(gx_append_forms var)
  set(sources ${${var}})
  foreach(src ${${var}})
    get_filename_component(base ${src} NAME_WE)
    if(EXISTS ${PROJECT_SOURCE_DIR}/resources/forms/${base}.ui)
      list(APPEND sources ${PROJECT_SOURCE_DIR}/resources/forms/${base}.ui)
    endif()
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# gx_subsystem_library(<target> <folder> [LINKS ...])
# One static library per subsystem folder; its sources are the .cpp files of the folder and of
# its module folders, so adding a file needs no edit here. The ui/ subfolder is a library of
# its own.
function(gx_subsystem_library target folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  gx_module_sources(sources ${folder})
  if(NOT sources)
    # A subsystem whose first file has not been written yet still gives a target to link.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// No sources yet.\n")
    set(sources ${stub})
  endif()
  gx_append_forms(sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# gx_test_suite(<target> <folder> [LINKS ...])
# One GoogleTest executable per test folder and its module folders, every test registered with
# ctest. The suite's helpers lie in the folder itself and are included by their bare names.
function(gx_test_suite target folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  gx_module_sources(sources ${folder})
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/scratchtempmain.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${folder})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    GX_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    GX_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# gx_embed_files(<target> <symbol> <files...>)
# Compiles data files into the target as a table of (name, bytes) so that resources need
# no installed copy. The name is the file's path relative to resources/.
function(gx_embed_files target symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  set(body "// Generated from the files under resources/.\n#include \"platform/embeddedresources.h\"\nnamespace {\n")
  set(table "")
  set(i 0)
  foreach(f ${ARGN})
    file(READ ${f} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/resources ${f})
    string(APPEND body "const unsigned char data${i}[] = {${hex} 0};\n")
    file(SIZE ${f} size)
    string(APPEND table "  {\"${rel}\", data${i}, ${size}},\n")
    math(EXPR i "${i}+1")
  endforeach()
  string(APPEND body "}\nconst EmbeddedFile ${symbol}[] = {\n${table}  {nullptr, nullptr, 0}\n};\n")
  file(GENERATE OUTPUT ${out} CONTENT "${body}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
  target_sources(${target} PRIVATE ${out})
endfunction()
