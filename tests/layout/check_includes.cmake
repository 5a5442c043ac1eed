# Fails when a file includes a header of a folder that its own folder must not reach: the
# core (seams, then gfx, sprite, audio, scene) reaches no OpenGL and no host, OpenGL (gl)
# no host, each host no other (X11 and Wayland only the shared Linux program's seams), and
# benchmarks no test or tool.
# cmake -DFW_SOURCE_DIR=<tree> -P check_includes.cmake
set(_core_bans "gl/ hosts/ tools/ tests/ bench/")
set(_rules
    "seams|gfx/ sprite/ audio/ scene/ ${_core_bans}"
    "gfx|sprite/ audio/ scene/ ${_core_bans}"
    "sprite|audio/ scene/ ${_core_bans}"
    "audio|sprite/ scene/ ${_core_bans}"
    "scene|${_core_bans}"
    "gl|sprite/ audio/ scene/ hosts/ tools/ tests/ bench/"
    "hosts/windows|hosts/linux/ hosts/x11/ hosts/wayland/ hosts/offscreen/ tools/ tests/ bench/"
    "hosts/offscreen|hosts/windows/ hosts/linux/ hosts/x11/ hosts/wayland/ tools/ tests/ bench/"
    "hosts/linux|hosts/windows/ hosts/offscreen/ hosts/x11/ hosts/wayland/ tools/ tests/ bench/"
    "hosts/x11|hosts/windows/ hosts/offscreen/ hosts/wayland/ tools/ tests/ bench/"
    "hosts/wayland|hosts/windows/ hosts/offscreen/ hosts/x11/ tools/ tests/ bench/"
    "bench|tools/ tests/")
set(_bad "")
foreach(_rule ${_rules})
  string(REPLACE "|" ";" _parts "${_rule}")
  list(GET _parts 0 _folder)
  list(GET _parts 1 _bans)
  string(REPLACE " " ";" _bans "${_bans}")
  file(GLOB_RECURSE _files ${FW_SOURCE_DIR}/${_folder}/*.h ${FW_SOURCE_DIR}/${_folder}/*.hpp
       ${FW_SOURCE_DIR}/${_folder}/*.c ${FW_SOURCE_DIR}/${_folder}/*.cpp)
  foreach(_file ${_files})
    file(STRINGS ${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(_line ${_lines})
      foreach(_ban ${_bans})
        if(_line MATCHES "#[ \t]*include[ \t]*\"(\\./)?${_ban}")
          file(RELATIVE_PATH _rel ${FW_SOURCE_DIR} ${_file})
          string(STRIP "${_line}" _line)
          list(APPEND _bad "${_rel}: ${_line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(_bad)
  list(JOIN _bad "\n  " _text)
  message(FATAL_ERROR "includes across the layers:\n  ${_text}")
endif()
message(STATUS "No include runs across the layers")
