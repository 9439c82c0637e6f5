# GoogleTest for both builds and the way a test program is registered.
# Natively the system's GoogleTest is used; for Windows the sources that the
# googletest package installs are built with the cross compiler.

if(NOT TICORA_TESTS)
  function(ticora_add_gtest)
  endfunction()
  function(ticora_add_wine_fixture)
  endfunction()
  return()
endif()

if(TICORA_WINDOWS)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# ticora_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [ENVIRONMENT <VAR=value...>]
#                  [NATIVE_ONLY] [WINDOWS_ONLY] [TIMEOUT <seconds>])
# One executable, registered as one CTest test.
function(ticora_add_gtest name)
  cmake_parse_arguments(ARG "NATIVE_ONLY;WINDOWS_ONLY" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(ARG_NATIVE_ONLY AND TICORA_WINDOWS)
    return()
  endif()
  if(ARG_WINDOWS_ONLY AND NOT TICORA_WINDOWS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gtest)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(TICORA_WINDOWS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()

# The wine prefix is made once, before any test starts (tests started in
# parallel on a fresh prefix race to create it); the wine server and a
# virtual display are kept up for the run and stopped after it.
function(ticora_add_wine_fixture)
  if(NOT TICORA_WINDOWS)
    return()
  endif()
  add_test(NAME wine_session_start
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session start ${TICORA_WINEPREFIX})
  add_test(NAME wine_session_stop
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session stop ${TICORA_WINEPREFIX})
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 600)
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 120)
endfunction()
