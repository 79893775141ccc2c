# tellivan_test_environment(name): runs the test headless with UTF-8 output,
# and with a settings store, data folder and cache of its own under the build
# folder (never the user's, never another test's), so that ctest may run the
# tests in parallel.
function(tellivan_test_environment name)
  set(home ${CMAKE_CURRENT_BINARY_DIR}/${name}-home)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache")
endfunction()

# tellivan_test_headers(name ui|data): the test reads the shared headers
# compiled once for the interface's or the data layer's tests (see
# tests/CMakeLists.txt). Its moc file is empty (each test includes its own
# moc output) and is built without them: loading them costs more than it saves.
function(tellivan_test_headers name kind)
  target_precompile_headers(${name} REUSE_FROM tellivan_test_headers_${kind})
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# tellivan_add_test(NAME name SOURCES ... [LIBS ...]): a QtTest executable
# registered with ctest, in the environment above.
function(tellivan_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  qt_add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  if("tellivan_ui" IN_LIST T_LIBS)
    tellivan_test_headers(${T_NAME} ui)
  else()
    tellivan_test_headers(${T_NAME} data)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  tellivan_test_environment(${T_NAME})
endfunction()
