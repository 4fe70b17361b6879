# The page's tunes: js-synthesizer's FluidSynth in an audio worklet (synth/, its libfluidsynth a file of its
# own, as its licence asks), and for each of the game's tunes the soundfont cut the desktop loads at its cue,
# cut at build time by zembrak-tune-cuts (tunes/NAME.sf2) and fetched by the page when the tune is cued.
set(ZEMBRAK_WEB_SYNTH "" CACHE PATH "js-synthesizer's npm package, as scripts/web.sh installs it")
if(NOT EXISTS "${ZEMBRAK_WEB_SYNTH}/externals/libfluidsynth-2.3.0.js")
  message(FATAL_ERROR "ZEMBRAK_WEB_SYNTH (${ZEMBRAK_WEB_SYNTH}) holds no js-synthesizer: run scripts/web.sh")
endif()

add_executable(zembrak-tune-cuts TuneCuts.cpp)
target_link_libraries(zembrak-tune-cuts PRIVATE zembrak_platform_audio zembrak_soundfont_cut)
target_link_options(zembrak-tune-cuts PRIVATE "SHELL:-s ENVIRONMENT=node" "SHELL:-s NODERAWFS=1"
                    "SHELL:-s SINGLE_FILE=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1")

set(TUNES_SOUNDFONT ${PROJECT_SOURCE_DIR}/data/tunes.sf2)
file(GLOB TUNE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.mid)
set(TUNE_CUTS "")
foreach(tune ${TUNE_FILES})
  get_filename_component(name ${tune} NAME_WE)
  list(APPEND TUNE_CUTS ${CMAKE_BINARY_DIR}/site/tunes/${name}.sf2)
endforeach()
find_program(NODE node REQUIRED)
add_custom_command(OUTPUT ${TUNE_CUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/site/tunes
  COMMAND ${NODE} $<TARGET_FILE:zembrak-tune-cuts> ${TUNES_SOUNDFONT} ${CMAKE_BINARY_DIR}/site/tunes ${TUNE_FILES}
  DEPENDS zembrak-tune-cuts ${TUNES_SOUNDFONT} ${TUNE_FILES}
  COMMENT "Cutting the tunes' soundfont for each tune")
add_custom_target(zembrak_web_tune_cuts ALL DEPENDS ${TUNE_CUTS})

set(SYNTH_FILES
  ${ZEMBRAK_WEB_SYNTH}/externals/libfluidsynth-2.3.0.js
  ${ZEMBRAK_WEB_SYNTH}/dist/js-synthesizer.worklet.min.js
  ${CMAKE_CURRENT_SOURCE_DIR}/tunes-worklet.js)
set(SITE_SYNTH "")
foreach(file ${SYNTH_FILES})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${CMAKE_BINARY_DIR}/site/synth/${name} COPYONLY)
endforeach()
# Their licences beside them: FluidSynth's LGPL, js-synthesizer's BSD licence.
configure_file(${ZEMBRAK_WEB_SYNTH}/externals/LICENSE.fluidsynth.txt ${CMAKE_BINARY_DIR}/site/synth/LICENSE.fluidsynth.txt COPYONLY)
configure_file(${ZEMBRAK_WEB_SYNTH}/LICENSE ${CMAKE_BINARY_DIR}/site/synth/LICENSE.js-synthesizer.txt COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/tunes.js ${CMAKE_BINARY_DIR}/site/tunes.js COPYONLY)
