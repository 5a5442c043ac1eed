# Fails when a folder outside the Windows saver host includes one of its headers.
# cmake -DFW_SOURCE_DIR=<tree> -P check_includes.cmake
set(_folders scene gfx sprite audio install linux_host platform)
set(_bad "")
foreach(_folder ${_folders})
  file(GLOB_RECURSE _files ${FW_SOURCE_DIR}/${_folder}/*.h ${FW_SOURCE_DIR}/${_folder}/*.hpp
       ${FW_SOURCE_DIR}/${_folder}/*.c ${FW_SOURCE_DIR}/${_folder}/*.cpp)
  foreach(_file ${_files})
    file(STRINGS ${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](\\./)?host/")
    foreach(_line ${_lines})
      file(RELATIVE_PATH _rel ${FW_SOURCE_DIR} ${_file})
      string(STRIP "${_line}" _line)
      list(APPEND _bad "${_rel}: ${_line}")
    endforeach()
  endforeach()
endforeach()
if(_bad)
  list(JOIN _bad "\n  " _text)
  message(FATAL_ERROR "host/ is the Windows saver host; these files include it:\n  ${_text}\n"
                      "Shared seams belong in platform/.")
endif()
message(STATUS "No file in ${_folders} includes host/")
