# The web page (make web): the core, the pixels, the speaker's renderer and the browser's edge,
# compiled by emscripten into one .js and one .wasm beside the page's own files in site/.
# No terminal, no SDL and no tests here: those are the native build's.
add_subdirectory(src/pixels)

add_library(sommen_web_speaker STATIC src/speaker/speaker_render.cpp src/speaker/speaker_backlog.cpp)
target_link_libraries(sommen_web_speaker PUBLIC sommen_core)

# C++ exceptions end the program and carry its faults; emscripten drops them unless asked.
# (-fwasm-exceptions would be smaller, but wasm-opt cannot combine it with Asyncify.)
target_compile_options(sommen_core PUBLIC -fexceptions)
target_compile_options(sommen_pixels PUBLIC -fexceptions)

set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_LIBRARY ${CMAKE_SOURCE_DIR}/src/web/web_library.js)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
add_executable(sommen-raster ${WEB_SOURCES})
target_link_libraries(sommen-raster PRIVATE sommen_core sommen_pixels sommen_web_speaker)
set_target_properties(sommen-raster PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE}
  LINK_DEPENDS ${WEB_LIBRARY})
# Asyncify lets the program's waits hand the thread to the browser; only the page's waits
# sleep, which keeps its cost to the functions that can reach them.
target_link_options(sommen-raster PRIVATE
  -fexceptions
  -Os
  --js-library ${WEB_LIBRARY}
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=[web_wait,web_sleep]"
  -sASYNCIFY_STACK_SIZE=65536
  "-sEXPORTED_FUNCTIONS=[_main,_web_key_event,_web_touch_event,_web_pointer_event,_web_start_sound,_web_pump_audio]"
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=4MB
  -sTOTAL_STACK=1MB
  -sALLOW_MEMORY_GROWTH=1
  -sFILESYSTEM=0)

# The page's own files beside what emcc writes.
set(WEB_PAGE_FILES)
foreach(page_file index.html page.js page_fit.js loader.js manifest.webmanifest)
  add_custom_command(OUTPUT ${WEB_SITE}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/web/${page_file} ${WEB_SITE}/${page_file}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/web/${page_file}
    VERBATIM)
  list(APPEND WEB_PAGE_FILES ${WEB_SITE}/${page_file})
endforeach()

# The icons for the tab, the home screen and the installed app, drawn by the script that draws
# the desktop's.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(WEB_ICON_SCRIPT ${CMAKE_SOURCE_DIR}/data/make_icon.py)
set(WEB_ICONS)
foreach(icon icon.svg icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png
        favicon.ico)
  list(APPEND WEB_ICONS ${WEB_SITE}/${icon})
endforeach()
add_custom_command(OUTPUT ${WEB_ICONS}
  COMMAND ${Python3_EXECUTABLE} ${WEB_ICON_SCRIPT} --web ${WEB_SITE}
  DEPENDS ${WEB_ICON_SCRIPT}
  COMMENT "Drawing the page's icons"
  VERBATIM)
add_custom_target(web_page_files ALL DEPENDS ${WEB_PAGE_FILES} ${WEB_ICONS})

# Last, once every file is there: the service worker, which carries the site's version and
# file list, and the compressed copies of every file.
find_program(BROTLI brotli REQUIRED)
set(WEB_FINISH ${CMAKE_SOURCE_DIR}/src/web/finish_site.py)
set(WEB_WORKER ${CMAKE_SOURCE_DIR}/src/web/service-worker.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND ${Python3_EXECUTABLE} ${WEB_FINISH} ${WEB_SITE} ${WEB_WORKER} ${BROTLI}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS ${WEB_FINISH} ${WEB_WORKER} ${WEB_PAGE_FILES} ${WEB_ICONS} sommen-raster
  COMMENT "Compressing the site and writing its service worker"
  VERBATIM)
add_custom_target(web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
