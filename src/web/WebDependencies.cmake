# The browser build's libraries, from the prefix scripts/web-deps.sh built them into, under the names the
# desktop build finds them by through pkg-config, so that the platform's targets link them alike.
set(ZEMBRAK_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed SDL2, libpng, FreeType and zlib")
if(NOT EXISTS "${ZEMBRAK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ZEMBRAK_WEB_PREFIX (${ZEMBRAK_WEB_PREFIX}) holds no browser build: run scripts/web.sh")
endif()

function(zembrak_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARG_INCLUDE PREPEND "${ZEMBRAK_WEB_PREFIX}/include")
  list(TRANSFORM ARG_LIBS PREPEND "${ZEMBRAK_WEB_PREFIX}/lib/")
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDE})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
endfunction()

zembrak_web_library(PkgConfig::SDL2 INCLUDE /SDL2 LIBS libSDL2.a)
zembrak_web_library(PkgConfig::PNG INCLUDE / LIBS libpng16.a libz.a)
zembrak_web_library(ZLIB::ZLIB INCLUDE / LIBS libz.a)
zembrak_web_library(PkgConfig::FREETYPE INCLUDE /freetype2 LIBS libfreetype.a libz.a)
# The font is opened by its path in the page's files: no fontconfig.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)
# One thread in the page; FluidSynth's declarations only, as no library of it is ever opened there.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(FLUIDSYNTH_INCLUDE_DIRS "${ZEMBRAK_WEB_PREFIX}/include/fluidsynth-api")
