# Project helpers: one static library per subsystem folder, one test
# executable per folder's tests/, labelled with the subsystem's name.

set(ZOL_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/modeling)
set(ZOL_DATA_SOURCE_DIR ${PROJECT_SOURCE_DIR}/data)
# The installed folder tree as it appears while developing.
set(ZOL_STAGE_DIR ${PROJECT_BINARY_DIR}/stage)

# Test code is compiled without optimisation: a test program spends its time
# in the libraries it tests. The libraries keep the build type's flags, so
# what is tested is what the program runs.
set(ZOL_TEST_COMPILE_OPTIONS -O0)
# How many test files are compiled as one (see zol_tests), and how many bytes
# of test source one batch holds at most: a batch's compile time grows with
# its bytes, and one slow batch holds up the end of a two-core build.
set(ZOL_TEST_UNITY_BATCH 16 CACHE STRING "Test files compiled as one at most")
set(ZOL_TEST_BATCH_BYTES 128000 CACHE STRING "Bytes of test source compiled as one at most")
# Off: every test suite is a CTest test of its own (zol_tests SUITES_PER_TEST).
option(ZOL_SUITES_GROUPED "Run a program's cheap suites a few to a CTest test where it asks" ON)
# The libraries' files are compiled a few at a time as well: most of a small
# file's time goes to loading the precompiled header and parsing the headers
# it shares with its neighbours. Optimised code takes longer per byte, so a
# library batch holds fewer bytes. Names at file level must then differ
# between the files of one library (a build with both figures set very high
# compiles each library as one and shows every clash). Off, each file is
# compiled alone (as scripts/fuzz-unreached.sh needs, to see which files a
# target links).
option(ZOL_LIBRARY_BATCHES "Compile each library's files a few at a time" ON)
# A build folder configured while the figures were 8 files or 64 KB keeps
# them in its cache: it takes the new ones once, so that it batches the files
# as a fresh clone does (and shows the same clashes of names).
if(EXISTS ${CMAKE_BINARY_DIR}/CMakeCache.txt AND NOT ZOL_LIBRARY_BATCH_FIGURES_16
   AND "${ZOL_LIBRARY_UNITY_BATCH}/${ZOL_LIBRARY_BATCH_BYTES}" STREQUAL "8/64000")
  unset(ZOL_LIBRARY_UNITY_BATCH CACHE)
  unset(ZOL_LIBRARY_BATCH_BYTES CACHE)
endif()
set(ZOL_LIBRARY_BATCH_FIGURES_16 ON CACHE INTERNAL "The library batches' figures were raised to 16 files or 128 KB")
set(ZOL_LIBRARY_UNITY_BATCH 16 CACHE STRING "Library files compiled as one at most")
set(ZOL_LIBRARY_BATCH_BYTES 128000 CACHE STRING "Bytes of library source compiled as one at most")

# Precompiled headers with GCC, and in the fuzz build: clang's options for
# them carry the build folder's path where ccache cannot make it relative, so
# that the fuzz build's objects do not serve another checkout; but the fuzz
# build is most often built from nothing (a fresh clone's test run), where
# parsing the standard and kernel headers once per library halves its time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR ZOL_FUZZ)
  set(ZOL_PRECOMPILE ON)
else()
  set(ZOL_PRECOMPILE OFF)
endif()

# The standard headers most files include: parsing them is most of the time
# a file of the program takes to compile. The libraries parse them once,
# into the precompiled header of target zol_library_pch, whose flags they
# share (a library with its own, like the kernel layer's of Open CASCADE
# headers, names it to zol_library).
set(ZOL_STD_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <limits> <map> <memory> <new> <numbers> <optional> <set> <sstream> <string>
  <string_view> <unordered_map> <unordered_set> <utility> <vector>)
set(ZOL_LIBRARY_PCH_HEADERS ${ZOL_STD_PCH_HEADERS} <cctype> <charconv> <deque> <fstream> <span>)
# The test framework and the standard headers, compiled once for all test
# programs (target zol_test_main, whose flags they share).
set(ZOL_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> ${ZOL_STD_PCH_HEADERS})

# Where the tests find the data folder and the staged tree. A header, not
# compiler definitions: paths of this checkout on every test file's command
# line would keep the compiler cache from serving another checkout, while
# only the few files that include the header differ between them.
file(WRITE ${PROJECT_BINARY_DIR}/testing/test_paths.h.new
  "#pragma once\n"
  "#define ZOL_DATA_SOURCE_DIR \"${ZOL_DATA_SOURCE_DIR}\"\n"
  "#define ZOL_STAGE_DIR \"${ZOL_STAGE_DIR}\"\n")
file(COPY_FILE ${PROJECT_BINARY_DIR}/testing/test_paths.h.new ${PROJECT_BINARY_DIR}/testing/test_paths.h ONLY_IF_DIFFERENT)

function(zol_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()

if(ZOL_PRECOMPILE)
  file(WRITE ${PROJECT_BINARY_DIR}/precompiled/library_pch.cpp.new
    "// Holds the libraries' precompiled header (cmake/Zol.cmake).\n")
  file(COPY_FILE ${PROJECT_BINARY_DIR}/precompiled/library_pch.cpp.new
       ${PROJECT_BINARY_DIR}/precompiled/library_pch.cpp ONLY_IF_DIFFERENT)
  add_library(zol_library_pch OBJECT ${PROJECT_BINARY_DIR}/precompiled/library_pch.cpp)
  target_precompile_headers(zol_library_pch PRIVATE ${ZOL_LIBRARY_PCH_HEADERS})
  zol_warnings(zol_library_pch)
endif()

# zol_precompiled(<target> [<header> ...]): the target's files start from a
# precompiled header, of the headers given or else the libraries' shared one.
function(zol_precompiled target)
  if(NOT ZOL_PRECOMPILE)
    return()
  endif()
  if(ARGN)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM zol_library_pch)
  endif()
endfunction()

# zol_without_precompiled(<file> ...): files of the current folder compiled
# without the precompiled header. Through one, GCC 12 loses the standard
# library's own silencing of its known false alarms (array bounds, string
# reads and overflows inside char_traits.h) and reports them as if they were
# the program's, in the few files whose strings set them off.
function(zol_without_precompiled)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The fuzz build compiles only the library files some fuzz target or seed
# writer links: the others are listed in cmake/fuzz-unreached.txt
# (scripts/fuzz-unreached.sh writes it). A file a target comes to need while
# still listed leaves a symbol undefined: scripts/fuzz.sh then builds every
# file and says so.
if(ZOL_FUZZ)
  option(ZOL_FUZZ_EVERY_SOURCE "Fuzz build: compile the files no fuzz target links too" OFF)
  # zol_fuzz_file_list(<variable> <list>): the files cmake/<list> names (one
  # a line, from the source root; # starts a comment), none with every file
  # compiled; the list is a configure input.
  function(zol_fuzz_file_list variable list)
    set(files)
    if(NOT ZOL_FUZZ_EVERY_SOURCE)
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                   ${PROJECT_SOURCE_DIR}/cmake/${list})
      file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/${list} lines REGEX "^[^#]")
      foreach(line IN LISTS lines)
        list(APPEND files ${ZOL_SOURCE_ROOT}/${line})
      endforeach()
    endif()
    set(${variable} ${files} PARENT_SCOPE)
  endfunction()
  zol_fuzz_file_list(ZOL_FUZZ_UNREACHED fuzz-unreached.txt)
  # The library files the targets link but never run on the bytes they read
  # (the modelling operations a designer asks for: blends, sweeps, lofts...),
  # listed in cmake/fuzz-uninstrumented.txt, go without the sanitizers, the
  # coverage counters and optimisation, at a seventh of the compile time. They
  # are compiled into zol_fuzz_plain, an archive every program links last
  # (CMakeLists.txt), so that a function a reader's file shares with them (a
  # template, an inline function) comes from the reader's own instrumented
  # object: lld takes a function defined in several objects from the first it
  # loads. Off with every file compiled.
  zol_fuzz_file_list(ZOL_FUZZ_UNINSTRUMENTED fuzz-uninstrumented.txt)
  if(ZOL_FUZZ_UNINSTRUMENTED AND ZOL_PRECOMPILE)
    add_library(zol_library_pch_plain OBJECT ${PROJECT_BINARY_DIR}/precompiled/library_pch.cpp)
    target_precompile_headers(zol_library_pch_plain PRIVATE ${ZOL_LIBRARY_PCH_HEADERS})
    target_compile_options(zol_library_pch_plain PRIVATE -fno-sanitize=all -O0)
  endif()
endif()

# zol_library(<name> [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...] [PRECOMPILE ...])
# Without SOURCES every *.cpp of the current folder is compiled. PRECOMPILE
# names the headers of a precompiled header of the library's own, in place of
# the shared one.
function(zol_library name)
  cmake_parse_arguments(Z "" "" "SOURCES;DEPS;PRIVATE_DEPS;PRECOMPILE" ${ARGN})
  if(NOT Z_SOURCES)
    file(GLOB Z_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(ZOL_FUZZ_UNREACHED)
    list(TRANSFORM Z_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/$]")
    set(reached ${Z_SOURCES})
    list(REMOVE_ITEM reached ${ZOL_FUZZ_UNREACHED})
    if(reached)
      set(Z_SOURCES ${reached})
    endif()
  endif()
  set(plain)
  if(ZOL_FUZZ_UNINSTRUMENTED)
    list(TRANSFORM Z_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/$]")
    set(plain ${Z_SOURCES})
    list(REMOVE_ITEM Z_SOURCES ${ZOL_FUZZ_UNINSTRUMENTED})
    if(Z_SOURCES)
      list(REMOVE_ITEM plain ${Z_SOURCES})
    else()
      set(Z_SOURCES ${plain})
      set(plain)
    endif()
  endif()
  add_library(${name} STATIC)
  zol_library_sources(${name} ${Z_SOURCES})
  target_include_directories(${name} PUBLIC ${ZOL_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${Z_DEPS} PRIVATE ${Z_PRIVATE_DEPS})
  zol_warnings(${name})
  zol_precompiled(${name} ${Z_PRECOMPILE})
  if(plain)
    # The same includes, definitions and precompiled headers as the
    # library's own files (the ones the folder adds later too).
    add_library(${name}_plain OBJECT)
    zol_library_sources(${name}_plain ${plain})
    target_include_directories(${name}_plain PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name}_plain PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_link_libraries(${name}_plain PRIVATE ${Z_DEPS} ${Z_PRIVATE_DEPS})
    target_compile_options(${name}_plain PRIVATE -fno-sanitize=all -O0)
    zol_warnings(${name}_plain)
    if(ZOL_PRECOMPILE AND Z_PRECOMPILE)
      target_precompile_headers(${name}_plain PRIVATE ${Z_PRECOMPILE})
    elseif(ZOL_PRECOMPILE)
      target_precompile_headers(${name}_plain REUSE_FROM zol_library_pch_plain)
    endif()
    set_property(GLOBAL APPEND PROPERTY ZOL_FUZZ_PLAIN_OBJECTS $<TARGET_OBJECTS:${name}_plain>)
  endif()
  zol_record_layer(${name} ${Z_DEPS} ${Z_PRIVATE_DEPS})
endfunction()

# zol_library_sources(<target> <source> ...): gives a library target its
# sources, compiled in batches as zol_library's are (ZOL_LIBRARY_BATCHES), for
# a library that zol_library cannot make (an object or module library).
function(zol_library_sources target)
  if(ZOL_LIBRARY_BATCHES)
    cmake_language(EVAL CODE
      "cmake_language(DEFER CALL zol_source_batches [[${target}]] ${ZOL_LIBRARY_UNITY_BATCH} ${ZOL_LIBRARY_BATCH_BYTES} [[${ARGN}]])")
  else()
    target_sources(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# The layering check (scripts/check-layers.py) reads what each library links,
# where its archive is, and what each test program links from these records.
function(zol_record_layer name)
  string(JOIN ";" deps ${ARGN})
  file(WRITE ${PROJECT_BINARY_DIR}/layers/${name}.deps "${deps}")
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/layers/${name}.lib CONTENT "$<TARGET_FILE:${name}>")
endfunction()

# zol_tests(<label> [DIR tests] [NAME exe] [LIBS ...] [GL] [SEPARATE]
#           [SUITES_PER_TEST n])
# Builds every *.cpp of DIR into one GoogleTest executable and registers its
# tests with CTest under the label. GL tests also get the label "gl" and need
# a display (the test script runs them under Xvfb). The files are compiled a
# few at a time (zol_source_batches); SEPARATE compiles each on its own, for a
# folder whose test files still share names at file level. SUITES_PER_TEST
# runs that many consecutive suites as one CTest test (cmake/ZolSuites.cmake),
# for a program whose suites cost less than its start; ZOL_SUITES_GROUPED=OFF
# registers every suite alone again.
function(zol_tests label)
  cmake_parse_arguments(Z "GL;SEPARATE" "DIR;NAME;SUITES_PER_TEST" "LIBS" ${ARGN})
  if(NOT Z_SUITES_PER_TEST OR NOT ZOL_SUITES_GROUPED)
    set(Z_SUITES_PER_TEST 1)
  endif()
  if(NOT Z_DIR)
    set(Z_DIR tests)
  endif()
  if(NOT Z_NAME)
    set(Z_NAME ${label}_tests)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${Z_DIR}/*.cpp)
  # The sources come once the folder is read, when their properties are known
  # (zol_source_batches).
  if(Z_SEPARATE)
    add_executable(${Z_NAME} ${srcs})
  else()
    add_executable(${Z_NAME})
    cmake_language(EVAL CODE
      "cmake_language(DEFER CALL zol_source_batches [[${Z_NAME}]] ${ZOL_TEST_UNITY_BATCH} ${ZOL_TEST_BATCH_BYTES} [[${srcs}]])")
  endif()
  target_link_libraries(${Z_NAME} PRIVATE ${Z_LIBS} zol_test_main GTest::gtest GTest::gmock)
  target_compile_options(${Z_NAME} PRIVATE ${ZOL_TEST_COMPILE_OPTIONS})
  if(ZOL_PRECOMPILE)
    target_precompile_headers(${Z_NAME} REUSE_FROM zol_test_main)
  endif()
  target_include_directories(${Z_NAME} PRIVATE ${PROJECT_BINARY_DIR}/testing)
  zol_warnings(${Z_NAME})
  file(RELATIVE_PATH folder ${ZOL_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  string(JOIN ";" libs ${Z_LIBS})
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/layers/${Z_NAME}.test
       CONTENT "${folder};$<TARGET_FILE:${Z_NAME}>;${libs}")
  set(labels ${label})
  if(Z_GL)
    list(APPEND labels gl)
  endif()
  zol_discover_suites(${Z_NAME} "${label}." "${labels}" ${Z_SUITES_PER_TEST})
endfunction()

# zol_discover_suites(<target> <prefix> <labels> [<suites per test>]): registers each test suite
# of the GoogleTest program as one CTest test named <prefix><suite>, listed
# when CTest starts (cmake/ZolSuites.cmake), so that a changed program needs
# no new configure. Each test runs as the suite's tests run together; one
# test alone runs as `<program> --gtest_filter=<suite>.<test>`.
function(zol_discover_suites target prefix labels)
  set(per_test 1)
  if(ARGN)
    set(per_test ${ARGN})
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites)
  string(CONCAT content
    "if(EXISTS [==[$<TARGET_FILE:${target}>]==])\n"
    "  if(NOT EXISTS [==[${base}.cmake]==] OR\n"
    "     NOT [==[${base}.cmake]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR\n"
    "     NOT [==[${base}.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR\n"
    "     NOT [==[${base}.cmake]==] IS_NEWER_THAN [==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ZolSuites.cmake]==])\n"
    "    set(ZOL_EXE [==[$<TARGET_FILE:${target}>]==])\n"
    "    set(ZOL_PREFIX [==[${prefix}]==])\n"
    "    set(ZOL_LABELS [==[${labels}]==])\n"
    "    set(ZOL_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
    "    set(ZOL_TESTS_FILE [==[${base}.cmake]==])\n"
    "    set(ZOL_SUITES_PER_TEST ${per_test})\n"
    "    include([==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ZolSuites.cmake]==])\n"
    "  endif()\n"
    "  include([==[${base}.cmake]==])\n"
    "else()\n"
    "  add_test([==[${prefix}not_built]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# zol_source_batches(<target> <files> <bytes> <source> ...): gives a library
# or test program its sources, a few files compiled as one: most of a small
# file's compile time goes to headers (for tests, the test framework's
# templates), which are then parsed and instantiated once for the few. Names
# at file level in a file must therefore differ from those of the other files
# of its target. A file with compile options or definitions of its own,
# without the precompiled header, marked SKIP_UNITY_BUILD_INCLUSION, or
# outside the source tree (generated), is compiled alone. The files go
# <files> at a time in the folder's order; a group of more than <bytes> is
# cut, in the same order, into parts of about equal size. The batches include
# their files by paths relative to the source root, so that the compiler
# cache serves them to another checkout.
function(zol_source_batches target per_batch batch_bytes)
  set(alone)
  set(batched)
  foreach(src IN LISTS ARGN)
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(options ${src} COMPILE_OPTIONS)
    get_source_file_property(definitions ${src} COMPILE_DEFINITIONS)
    get_source_file_property(no_pch ${src} SKIP_PRECOMPILE_HEADERS)
    get_filename_component(path ${src} ABSOLUTE)
    file(RELATIVE_PATH relative ${ZOL_SOURCE_ROOT} ${path})
    if(skip OR options OR definitions OR no_pch OR relative MATCHES "^\\.\\./" OR NOT path MATCHES "\\.cpp$")
      list(APPEND alone ${src})
    else()
      list(APPEND batched ${relative})
    endif()
  endforeach()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches)
  set(batch_files)
  list(LENGTH batched count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST batched ${first} ${per_batch} members)
    set(sizes)
    set(total 0)
    foreach(member IN LISTS members)
      file(SIZE ${ZOL_SOURCE_ROOT}/${member} size)
      list(APPEND sizes ${size})
      math(EXPR total "${total} + ${size}")
    endforeach()
    math(EXPR parts "(${total} + ${batch_bytes} - 1) / ${batch_bytes}")
    # Each file goes to the part that holds the middle of its bytes.
    set(part 1)
    set(done 0)
    set(content "")
    foreach(member size IN ZIP_LISTS members sizes)
      math(EXPR middle "${done} + ${size} / 2")
      math(EXPR share "${total} * ${part} / ${parts}")
      if(content AND middle GREATER share)
        zol_write_batch(${folder} "${content}" batch_files)
        set(content "")
        math(EXPR part "${part} + 1")
      endif()
      string(APPEND content "#include \"${member}\"\n")
      math(EXPR done "${done} + ${size}")
    endforeach()
    zol_write_batch(${folder} "${content}" batch_files)
    math(EXPR first "${first} + ${per_batch}")
  endwhile()
  target_sources(${target} PRIVATE ${alone} ${batch_files})
endfunction()

# zol_write_batch(<folder> <includes> <list>): writes the next batch of the
# folder and appends its path to the list.
function(zol_write_batch folder includes list)
  set(files ${${list}})
  list(LENGTH files number)
  set(batch ${folder}/batch_${number}.cpp)
  file(WRITE ${batch}.new "// Generated by zol_source_batches (cmake/Zol.cmake).\n${includes}")
  file(COPY_FILE ${batch}.new ${batch} ONLY_IF_DIFFERENT)
  list(APPEND files ${batch})
  set(${list} ${files} PARENT_SCOPE)
endfunction()

# zol_benchmark(<name> SOURCES ... LIBS ...): built, never run by CI.
# Each benchmark links its own copy of the libraries it measures; without
# their line tables (ZOL_BENCH_DEBUG_INFO OFF) that copy is a quarter of the
# size and links faster. Profiles still name every function; a build folder
# for reading a profile line by line turns the option on.
option(ZOL_BENCH_DEBUG_INFO "Benchmarks keep the line tables of what they link" OFF)
function(zol_benchmark name)
  cmake_parse_arguments(Z "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${Z_SOURCES})
  target_link_libraries(${name} PRIVATE ${Z_LIBS} benchmark::benchmark_main)
  if(NOT ZOL_BENCH_DEBUG_INFO)
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
  zol_warnings(${name})
  zol_precompiled(${name})
endfunction()

# zol_rendered_pictures(<target> <folder> <output .cpp> <what> [<script option>])
# Renders the SVG drawings of a folder into a source of the target when it is
# built (scripts/render-pictures.py; the option chooses the kind of pictures).
function(zol_rendered_pictures target folder output what)
  find_program(ZOL_RSVG_CONVERT rsvg-convert REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB drawings CONFIGURE_DEPENDS ${folder}/*.svg)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/render-pictures.py ${ARGN} ${ZOL_RSVG_CONVERT}
            ${folder} ${output}
    # The folder too: a picture renamed or taken away leaves every file older than the output.
    DEPENDS ${drawings} ${folder} ${PROJECT_SOURCE_DIR}/scripts/render-pictures.py
    COMMENT "Rendering the ${what}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

# zol_executables(<variable> <folder>): every program defined in the folder
# and the folders below it.
function(zol_executables variable folder)
  set(found)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below IN LISTS folders)
    zol_executables(more ${below})
    list(APPEND found ${more})
  endforeach()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()
