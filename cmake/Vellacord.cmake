# Shared build helpers.
#
# Every folder of code is an "area": an object library that names the areas it builds on. The
# production binaries take the areas whole (the shared platform and runtime libraries, the server
# and the host); a test links exactly the objects of the areas it needs, and of those they need
# in turn, so an area can be built and tested before the areas above it exist. An executable
# takes either objects or the shared libraries, never both, so every piece of state exists once.

include(GoogleTest)

# vc_area(NAME SOURCES ... [AREAS ...] [LIBS ...])
function(vc_area name)
  cmake_parse_arguments(ARG "" "" "SOURCES;AREAS;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    # An area whose folder has no code yet still exists, so that the areas above it configure.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_placeholder.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet.\n")
    set(ARG_SOURCES ${placeholder})
  endif()
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_AREAS} ${ARG_LIBS})
  set_property(TARGET ${name} PROPERTY VC_AREAS ${ARG_AREAS})
  set_property(GLOBAL APPEND PROPERTY VC_ALL_AREAS ${name})
endfunction()

# vc_area_closure(OUT area ...): the areas named and everything they build on.
function(vc_area_closure out)
  set(result)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue t)
    if(NOT t IN_LIST result)
      list(APPEND result ${t})
      get_property(deps TARGET ${t} PROPERTY VC_AREAS)
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vc_link_areas(TARGET area ...): links the objects of the areas' closure into TARGET.
function(vc_link_areas target)
  vc_area_closure(all ${ARGN})
  target_link_libraries(${target} PRIVATE ${all})
endfunction()

# vc_test(NAME SOURCES ... [AREAS ...] [LIBS ...])
# One GoogleTest executable; its cases are listed to CTest one by one.
function(vc_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;AREAS;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  vc_link_areas(${name} ${ARG_AREAS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main
                        Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT
                       "VELLACORD_REGISTRY=${CMAKE_BINARY_DIR}/test-registry.reg;VELLACORD_SOURCE=${PROJECT_SOURCE_DIR}")
endfunction()

# vc_fuzz(NAME SOURCES ... [AREAS ...] [SEEDS dir])
# A fuzz target (LLVMFuzzerTestOneInput) linked with the project's bounded mutation driver. It
# runs as a test in the sanitizer configuration.
function(vc_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;AREAS;LIBS;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/driver.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  vc_link_areas(${name} ${ARG_AREAS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Threads::Threads)
  if(VELLACORD_SANITIZE)
    add_test(NAME fuzz.${name} COMMAND ${name} --seconds 8 ${ARG_SEEDS})
  endif()
endfunction()

# vc_bench(NAME SOURCES ... [AREAS ...] [LIBS ...])
function(vc_bench name)
  if(NOT VELLACORD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;AREAS;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  vc_link_areas(${name} ${ARG_AREAS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
