# Every module of the program is built the same way: one static library per
# source folder, the same Qt modules, one shared precompiled header.

set(ORVEX_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::SerialPort)
set(ORVEX_MODULES "" CACHE INTERNAL "")

# The precompiled Qt headers, built once and reused by every target.
add_library(orvex_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(orvex_pch PUBLIC ${ORVEX_QT_LIBS})
# Only the headers nearly every file uses: a whole-module header such as
# <QtWidgets> makes a precompiled header of hundreds of megabytes that costs
# more to load (and for ccache to hash) than it saves.
target_precompile_headers(orvex_pch PRIVATE
    <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime> <QObject>
    <QWidget>
    <memory> <vector> <functional> <optional> <stdexcept>)
set_target_properties(orvex_pch PROPERTIES AUTOMOC OFF)

function(orvex_use_common target)
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ORVEX_QT_LIBS} PkgConfig::SODIUM SQLite::SQLite3 ${ZINT_LIBRARY})
    target_include_directories(${target} PUBLIC ${ZINT_INCLUDE_DIR})
    target_precompile_headers(${target} REUSE_FROM orvex_pch)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# orvex_module(<name> <folder>): a static library of every source in the folder.
function(orvex_module name folder)
    file(GLOB sources CONFIGURE_DEPENDS
        ${folder}/*.cpp ${folder}/*.h)
    set(target orvex_${name})
    add_library(${target} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
    orvex_use_common(${target})
    set(ORVEX_MODULES ${ORVEX_MODULES} ${target} CACHE INTERNAL "")
endfunction()

# Links every module into a program. The modules refer to one another both
# ways (screens open screens), so they are linked as one group.
function(orvex_link_all_modules target)
    string(JOIN "," group ${ORVEX_MODULES})
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
    orvex_use_common(${target})
endfunction()
