include(GoogleTest)

# Unity builds: each batch of a target's sources is compiled as one file, so
# Qt's, gtest's and our widest headers are parsed once a batch instead of once
# a source. gcc takes a source included by the batch file for a header and
# warns of every class deriving from one in the source's anonymous namespace
# (each TEST_F of a fixture kept there); within a batch no such header is
# shared between files, so that one warning is off inside the batch's sources.
set(VL_UNITY_BATCH_SIZE 16)
set(VL_UNITY_BEFORE "")
set(VL_UNITY_AFTER "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(VL_UNITY_BEFORE "#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"")
    set(VL_UNITY_AFTER "#pragma GCC diagnostic pop")
endif()

# Compile options shared by every target of ours: warnings are errors in our own code.
function(vl_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE ${VL_UNITY_BATCH_SIZE}
        UNITY_BUILD_CODE_BEFORE_INCLUDE "${VL_UNITY_BEFORE}"
        UNITY_BUILD_CODE_AFTER_INCLUDE "${VL_UNITY_AFTER}")
endfunction()

# One GoogleTest executable per test folder; CTest runs it offscreen so no display is needed.
function(vl_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    vl_target_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()
