# Run by CTest before the tests of one GoogleTest program (zol_discover_suites
# in cmake/Zol.cmake): lists the program's test suites and registers each as
# one CTest test that runs all the suite's tests in one process. A program
# started once for each of its thousands of tests spends much of the run
# loading its libraries; once a suite, it loads them a fifth as often, and
# the locale pass still runs every program whole.
#
# A start costs a program 60-90 ms of CPU (most of it the dynamic loader
# binding the kernel's and the toolkit's shared libraries), more than many
# suites take to run: a program whose suites are cheap asks for a few of them,
# consecutive in its listing, to be one CTest test, named after all of them
# ("prefix.A+B+C"), which runs them in one process as the locale pass does.
#
# Variables: ZOL_EXE (the program), ZOL_PREFIX (the tests' name prefix),
# ZOL_LABELS, ZOL_WORKING_DIR, ZOL_TESTS_FILE (the registrations written),
# ZOL_SUITES_PER_TEST (suites run together in one CTest test; 1 if unset).

execute_process(
  COMMAND "${ZOL_EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${ZOL_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE listed)

if(NOT listed EQUAL 0)
  # The program's own failure shows as a failing test, not as a CTest error
  # that hides every other program's tests.
  file(WRITE "${ZOL_TESTS_FILE}"
    "add_test([==[${ZOL_PREFIX}listing_its_tests]==] [==[${ZOL_EXE}]==] --gtest_list_tests)\n"
    "set_tests_properties([==[${ZOL_PREFIX}listing_its_tests]==] PROPERTIES LABELS [==[${ZOL_LABELS}]==]"
    " WORKING_DIRECTORY [==[${ZOL_WORKING_DIR}]==])\n")
  return()
endif()

# One line a suite ("Name." with a comment on typed suites), its tests below
# it indented by two.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(enabled_${suite} 0)
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR enabled_${suite} "${enabled_${suite}} + 1")
    endif()
  endif()
endforeach()

if(NOT ZOL_SUITES_PER_TEST GREATER 1)
  set(ZOL_SUITES_PER_TEST 1)
endif()

set(script "")
function(zol_register_suites group)
  list(JOIN group "+" joined)
  list(TRANSFORM group APPEND ".*")
  list(JOIN group ":" filter)
  set(name "${ZOL_PREFIX}${joined}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${ZOL_EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${ZOL_LABELS}]==]"
    " WORKING_DIRECTORY [==[${ZOL_WORKING_DIR}]==]"
    " ENVIRONMENT ZOL_TEST_ALL_SKIPPED_STATUS=77 SKIP_RETURN_CODE 77")
  if(ARGN)
    string(APPEND script " DISABLED TRUE")
  endif()
  string(APPEND script ")\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# A suite with no test to run stays a test of its own, shown as disabled.
set(group)
foreach(suite IN LISTS suites)
  if(suite MATCHES "^DISABLED_|/DISABLED_" OR enabled_${suite} EQUAL 0)
    zol_register_suites("${suite}" DISABLED)
    continue()
  endif()
  list(APPEND group "${suite}")
  list(LENGTH group grouped)
  if(grouped EQUAL ZOL_SUITES_PER_TEST)
    zol_register_suites("${group}")
    set(group)
  endif()
endforeach()
if(group)
  zol_register_suites("${group}")
endif()
file(WRITE "${ZOL_TESTS_FILE}" "${script}")
