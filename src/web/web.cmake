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
foreach(page_file index.html page.js page_fit.js)
  add_custom_command(OUTPUT ${WEB_SITE}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/web/${page_file} ${WEB_SITE}/${page_file}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/web/${page_file}
    VERBATIM)
  list(APPEND WEB_PAGE_FILES ${WEB_SITE}/${page_file})
endforeach()
add_custom_target(web_page_files ALL DEPENDS ${WEB_PAGE_FILES})
