# One call describes a folder. Each takes the sources that lie directly in the calling folder, unless SOURCES names
# them. WIDGETS adds Qt Widgets and the meta-object compiler.
#
#   sorvan_library(name [WIDGETS] [USES library...] [SOURCES file...])
#   sorvan_program(name [WIDGETS] [USES library...] [SOURCES file...])
#   sorvan_test(name [WIDGETS [DESKTOP]] [USES library...] [NEEDS target...])
# DESKTOP runs the test's windows on an X server of its own (tests/support/real_display.h).

# Where the build gathers what is installed beside the programs.
set(SORVAN_DEPLOY_DIR ${PROJECT_BINARY_DIR}/deploy)

set(standard_headers <algorithm> <array> <filesystem> <functional> <map> <memory> <optional> <string> <unordered_map>
    <vector> <fmt/core.h>)
set(qt_headers <QApplication> <QAbstractButton> <QAbstractScrollArea> <QBoxLayout> <QComboBox> <QDialog> <QLabel>
    <QMainWindow> <QMenu> <QMouseEvent> <QPainter>)

function(_sorvan_precompiled name)
    cmake_parse_arguments(arg "" "" "USES;HEADERS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE fmt::fmt ${arg_USES})
    target_precompile_headers(${name} PRIVATE ${standard_headers} ${arg_HEADERS})
endfunction()

_sorvan_precompiled(pch_plain)
_sorvan_precompiled(pch_widgets USES Qt6::Widgets HEADERS ${qt_headers})
_sorvan_precompiled(pch_plain_test USES GTest::gmock HEADERS <gmock/gmock.h>)
_sorvan_precompiled(pch_widgets_test USES GTest::gmock Qt6::Widgets Qt6::Test
    HEADERS ${qt_headers} <QTest> <gmock/gmock.h>)

macro(_sorvan_arguments)
    cmake_parse_arguments(arg "WIDGETS;DESKTOP" "" "USES;SOURCES;NEEDS" ${ARGN})
    if(NOT arg_SOURCES)
        file(GLOB arg_SOURCES CONFIGURE_DEPENDS *.cpp *.h *.qrc)
        if(WIN32)
            list(FILTER arg_SOURCES EXCLUDE REGEX "_posix\\.(cpp|h)$")
        else()
            list(FILTER arg_SOURCES EXCLUDE REGEX "_windows\\.(cpp|h)$")
        endif()
    endif()
    set(kind plain)
    if(arg_WIDGETS)
        set(kind widgets)
    endif()
endmacro()

macro(_sorvan_configure target precompiled)
    target_link_libraries(${target} PUBLIC fmt::fmt ${arg_USES})
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    if(arg_WIDGETS)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    endif()
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()
endmacro()

function(sorvan_library name)
    _sorvan_arguments(${ARGN})
    add_library(${name} STATIC ${arg_SOURCES})
    _sorvan_configure(${name} pch_${kind})
endfunction()

function(sorvan_program name)
    _sorvan_arguments(${ARGN})
    add_executable(${name} ${arg_SOURCES})
    _sorvan_configure(${name} pch_${kind})
endfunction()

# Tests carry the label "plain" or "widgets"; the targets plain_tests and widgets_tests build each sort.
add_custom_target(plain_tests)
add_custom_target(widgets_tests)
include(GoogleTest)

function(sorvan_test name)
    _sorvan_arguments(${ARGN})
    add_executable(${name} ${arg_SOURCES})
    _sorvan_configure(${name} pch_${kind}_test)
    if(arg_DESKTOP)
        target_link_libraries(${name} PRIVATE test_main_desktop)
    else()
        target_link_libraries(${name} PRIVATE test_main_${kind})
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test-bin)
    add_dependencies(${kind}_tests ${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${kind} TIMEOUT 600)
endfunction()

# Adds every folder at any depth below `folder` that has a CMakeLists.txt.
function(sorvan_add_subdirectories folder)
    cmake_path(ABSOLUTE_PATH folder NORMALIZE)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
    list(REMOVE_ITEM lists ${CMAKE_CURRENT_LIST_FILE})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH room)
        add_subdirectory(${room})
    endforeach()
endfunction()
