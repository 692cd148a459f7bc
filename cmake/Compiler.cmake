# Language, warnings and libraries for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

if(MSVC)
    add_compile_options(/W4 /WX /utf-8 /fp:strict)
else()
    # Figures and scores must come out the same on every machine, so no multiply-add is fused.
    add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
    set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)  # false alarms inside std::string
endif()
if(UNIX)
    add_compile_options(-fPIC)  # Qt needs it, and a precompiled header needs the same flags everywhere
    find_program(MOLD mold)
    if(MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()
if(SORVAN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

include_directories(${PROJECT_SOURCE_DIR})

find_package(fmt REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Svg Test)
# Qt would define each test folder as a macro, which a shared precompiled header cannot bear.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
# Nor can it bear the macro that announces Qt Network.
set_target_properties(Qt6::Network PROPERTIES INTERFACE_COMPILE_DEFINITIONS "")
# The browser engine, linked only into the module that the program loads when it needs a browser.
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
