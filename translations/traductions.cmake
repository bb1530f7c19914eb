# SPDX-License-Identifier: GPL-3.0-or-later
# The program's translations: one trazel_<language>.ts per language here,
# French being the source's own. lrelease compiles them at build time into
# the program's resources (":/i18n/trazel_<language>.qm"); the target
# update_translations brings every .ts up to date with the sources
# (lupdate), the test traductions.a_jour checks that this leaves nothing
# new and nothing untranslated. Included from src/app, where trazel_app is.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(traductions_dir ${PROJECT_SOURCE_DIR}/translations)
file(GLOB traductions_ts CONFIGURE_DEPENDS ${traductions_dir}/trazel_*.ts)
# Every source: the pure parts mark their messages with TEXTE_FR.
file(GLOB_RECURSE traductions_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
# No line numbers: a .ts changes only where a text does.
set(traductions_options -tr-function-alias QT_TRANSLATE_NOOP+=TEXTE_FR -locations none -no-obsolete
                        -source-language fr)

qt_add_translations(trazel_app
  TS_FILES ${traductions_ts}
  SOURCES ${traductions_sources}
  LUPDATE_OPTIONS ${traductions_options}
  RESOURCE_PREFIX /i18n)

# The same lupdate on copies of the .ts files must change nothing.
set(traductions_liste ${CMAKE_CURRENT_BINARY_DIR}/traductions_sources.lst)
list(JOIN traductions_sources "\n" traductions_lignes)
string(PREPEND traductions_lignes "-I${PROJECT_SOURCE_DIR}/src\n")
file(WRITE ${traductions_liste} "${traductions_lignes}\n")
add_test(NAME traductions.a_jour
         COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DLISTE=${traductions_liste}
                 "-DOPTIONS=${traductions_options}" "-DTS=${traductions_ts}"
                 -DDOSSIER=${CMAKE_CURRENT_BINARY_DIR}/traductions_a_jour
                 -P ${traductions_dir}/a_jour.cmake)
