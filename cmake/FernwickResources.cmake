# The "IMAGE" content: every file in resources/ whose name starts with a resource id
# followed by "_" or "." and ends in .png or .ogg (120_background.png, 130_music.ogg).
file(GLOB FW_IMAGE_FILES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/resources/*.png ${CMAKE_SOURCE_DIR}/resources/*.ogg)
list(SORT FW_IMAGE_FILES)

set(FW_IMAGE_IDS "")
foreach(_f ${FW_IMAGE_FILES})
  get_filename_component(_n ${_f} NAME)
  if(_n MATCHES "^([0-9]+)[_.]")
    list(APPEND FW_IMAGE_IDS ${CMAKE_MATCH_1})
    set(FW_IMAGE_FILE_${CMAKE_MATCH_1} ${_f})
  endif()
endforeach()

# What fernwick.rc takes in besides the IMAGE list: the icon and the manifest.
set(FW_RC_INPUTS ${CMAKE_SOURCE_DIR}/resources/fernwick.ico ${CMAKE_SOURCE_DIR}/resources/fernwick.manifest)

set(FW_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${FW_GEN_DIR})

if(WIN32)
  # Resource script lines for the Windows build; all IMAGE resources are language 1049.
  set(_rc "LANGUAGE 0x19, 0x01\n")
  foreach(_id ${FW_IMAGE_IDS})
    string(APPEND _rc "${_id} IMAGE \"${FW_IMAGE_FILE_${_id}}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${FW_GEN_DIR}/image_resources.rc CONTENT "${_rc}")
else()
  # The native build links the same bytes in with .incbin and a lookup table.
  # (The web build too: WebAssembly objects want a section and a size for each.)
  set(_asm "")
  set(_tab "#include \"gfx/embedded_resources.h\"\n\n")
  foreach(_id ${FW_IMAGE_IDS})
    if(EMSCRIPTEN)
      file(SIZE ${FW_IMAGE_FILE_${_id}} _size)
      string(APPEND _asm ".section .rodata.fw_res_${_id},\"\",@\n.globl fw_res_${_id}_begin\n"
                         "fw_res_${_id}_begin:\n.incbin \"${FW_IMAGE_FILE_${_id}}\"\n"
                         ".size fw_res_${_id}_begin, ${_size}\n")
      string(APPEND _tab "extern \"C\" const unsigned char fw_res_${_id}_begin[];\n")
    else()
      string(APPEND _asm ".section .rodata\n.balign 16\n.global fw_res_${_id}_begin\n.global fw_res_${_id}_end\n"
                         "fw_res_${_id}_begin:\n.incbin \"${FW_IMAGE_FILE_${_id}}\"\nfw_res_${_id}_end:\n")
      string(APPEND _tab "extern \"C\" const unsigned char fw_res_${_id}_begin[], fw_res_${_id}_end[];\n")
    endif()
  endforeach()
  if(NOT EMSCRIPTEN)
    string(APPEND _asm ".section .note.GNU-stack,\"\",@progbits\n")
  endif()
  string(APPEND _tab "\nconst EmbeddedResource embeddedResources[] = {\n")
  foreach(_id ${FW_IMAGE_IDS})
    if(EMSCRIPTEN)
      file(SIZE ${FW_IMAGE_FILE_${_id}} _size)
      string(APPEND _tab "    {${_id}, fw_res_${_id}_begin, ${_size}ul},\n")
    else()
      string(APPEND _tab "    {${_id}, fw_res_${_id}_begin, static_cast<unsigned long>(fw_res_${_id}_end - fw_res_${_id}_begin)},\n")
    endif()
  endforeach()
  string(APPEND _tab "    {-1, nullptr, 0},\n};\n")
  file(CONFIGURE OUTPUT ${FW_GEN_DIR}/embedded_resources.S CONTENT "${_asm}")
  file(CONFIGURE OUTPUT ${FW_GEN_DIR}/embedded_resources_table.cpp CONTENT "${_tab}")
  enable_language(ASM)
  add_library(fw_embedded STATIC ${FW_GEN_DIR}/embedded_resources.S
                                 ${FW_GEN_DIR}/embedded_resources_table.cpp)
  target_include_directories(fw_embedded PRIVATE ${CMAKE_SOURCE_DIR})
  set_source_files_properties(${FW_GEN_DIR}/embedded_resources.S PROPERTIES OBJECT_DEPENDS "${FW_IMAGE_FILES}")
endif()
