# Third-party libraries as interface targets, the same names in every build:
# fw::png, fw::oggz (with libogg), fw::vorbis, fw::boost, fw::gl.
# The cross builds (Windows, the web) link the static libraries scripts/setup builds into
# its cache (FERNWICK_DEPS, by default ~/.cache/fernwick-deps), each in a folder of its own.
# ZLIB: how libpng's users link zlib there: a library's name, or an archive in the folder.
function(fw_cached_libraries folder what zlib)
  if(DEFINED ENV{FERNWICK_DEPS})
    set(_deps $ENV{FERNWICK_DEPS})
  else()
    set(_deps $ENV{HOME}/.cache/fernwick-deps)
  endif()
  set(_lib ${_deps}/${folder}/lib)
  set(_inc ${_deps}/${folder}/include)
  if(zlib MATCHES "\\.a$")
    set(zlib ${_lib}/${zlib})
  endif()
  foreach(_a libpng16 libogg liboggz libvorbis libvorbisfile)
    if(NOT EXISTS ${_lib}/${_a}.a)
      message(FATAL_ERROR "${what} libraries missing in ${_deps}/${folder}: run scripts/setup first")
    endif()
  endforeach()

  add_library(fw_png INTERFACE)
  target_include_directories(fw_png SYSTEM INTERFACE ${_inc})
  target_link_libraries(fw_png INTERFACE ${_lib}/libpng16.a ${zlib})

  add_library(fw_oggz INTERFACE)
  target_link_libraries(fw_oggz INTERFACE ${_lib}/liboggz.a ${_lib}/libogg.a)
  target_include_directories(fw_oggz SYSTEM INTERFACE ${_inc})

  add_library(fw_vorbis INTERFACE)
  target_link_libraries(fw_vorbis INTERFACE ${_lib}/libvorbis.a ${_lib}/libogg.a)
  target_include_directories(fw_vorbis SYSTEM INTERFACE ${_inc})

  add_library(fw_vorbisfile INTERFACE)
  target_link_libraries(fw_vorbisfile INTERFACE ${_lib}/libvorbisfile.a ${_lib}/libvorbis.a ${_lib}/libogg.a)
  target_include_directories(fw_vorbisfile SYSTEM INTERFACE ${_inc})

  add_library(fw_boost INTERFACE)
  target_include_directories(fw_boost SYSTEM INTERFACE ${_deps}/boost-include)
endfunction()

if(WIN32)
  # zlib comes with Debian's MinGW packages.
  fw_cached_libraries(mingw64 MinGW z)

  # OPENGL32.dll and DSOUND.dll are not KnownDLLs: imported the normal way, the loader would
  # look for them in the program's own folder before the system one. Delay-loaded, they are
  # bound on first use, after WinMain has loaded the system folder's copies, which a load by
  # name then finds. The delay-import libraries are made from MinGW's own import libraries.
  if(NOT CMAKE_DLLTOOL)
    find_program(CMAKE_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool REQUIRED)
  endif()
  function(fw_delay_import_library var dll)
    find_library(FW_IMPLIB_${dll} NAMES lib${dll}.a REQUIRED)
    execute_process(COMMAND ${CMAKE_NM} ${FW_IMPLIB_${dll}} OUTPUT_VARIABLE _symbols
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL " I __imp_[A-Za-z0-9_@]+" _imports "${_symbols}")
    list(REMOVE_DUPLICATES _imports)
    string(TOUPPER ${dll} _upper)
    set(_def "LIBRARY ${_upper}.dll\nEXPORTS\n")
    foreach(_i ${_imports})
      string(REPLACE " I __imp_" "" _i "${_i}")
      string(APPEND _def "${_i}\n")
    endforeach()
    set(_dir ${CMAKE_BINARY_DIR}/delay-import)
    file(MAKE_DIRECTORY ${_dir})
    file(CONFIGURE OUTPUT ${_dir}/${dll}.def CONTENT "${_def}")
    set(_lib ${_dir}/lib${dll}_delay.a)
    if(NOT EXISTS ${_lib} OR ${_dir}/${dll}.def IS_NEWER_THAN ${_lib})
      # Relative names: dlltool makes symbol names from the output path, and the release
      # must not depend on where it was built.
      execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dll}.def --dllname ${_upper}.dll
                              --output-delaylib lib${dll}_delay.a
                      WORKING_DIRECTORY ${_dir} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(${var} ${_lib} PARENT_SCOPE)
  endfunction()
  fw_delay_import_library(FW_OPENGL32_DELAY opengl32)
  fw_delay_import_library(FW_DSOUND_DELAY dsound)

  add_library(fw_gl INTERFACE)
  target_link_libraries(fw_gl INTERFACE ${FW_OPENGL32_DELAY} gdi32)
  add_library(fw_dsound INTERFACE)
  target_link_libraries(fw_dsound INTERFACE ${FW_DSOUND_DELAY} dxguid uuid)

  # Everything static: the saver is one file that needs only the DLLs Windows ships.
  add_link_options(-static -static-libgcc -static-libstdc++)
elseif(EMSCRIPTEN)
  fw_cached_libraries(wasm WebAssembly libz.a)

  # The GLES2 headers are Emscripten's own; its GL library maps the calls onto WebGL.
  add_library(fw_gl INTERFACE)
  target_link_libraries(fw_gl INTERFACE GL)
else()
  find_package(PkgConfig REQUIRED)
  find_package(PNG REQUIRED)
  pkg_check_modules(OGGZ REQUIRED IMPORTED_TARGET oggz)
  pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis)
  pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
  pkg_check_modules(OSMESA REQUIRED IMPORTED_TARGET osmesa)
  pkg_check_modules(CAIRO IMPORTED_TARGET cairo)
  find_package(Boost REQUIRED)
  find_package(Threads REQUIRED)

  add_library(fw_png INTERFACE)
  target_link_libraries(fw_png INTERFACE PNG::PNG)
  add_library(fw_oggz INTERFACE)
  target_link_libraries(fw_oggz INTERFACE PkgConfig::OGGZ)
  add_library(fw_vorbis INTERFACE)
  target_link_libraries(fw_vorbis INTERFACE PkgConfig::VORBIS)
  add_library(fw_vorbisfile INTERFACE)
  target_link_libraries(fw_vorbisfile INTERFACE PkgConfig::VORBISFILE)
  add_library(fw_vorbisenc INTERFACE)
  target_link_libraries(fw_vorbisenc INTERFACE PkgConfig::VORBISENC)
  add_library(fw_boost INTERFACE)
  target_link_libraries(fw_boost INTERFACE Boost::boost)
  # The subsystems compile against the GL headers alone; each program links one GL:
  # OSMesa, which carries the GL entry points itself, for tests and tools drawing
  # offscreen, and libGL with GLX and Xlib for the Linux host.
  add_library(fw_gl INTERFACE)
  add_library(fw_gl_osmesa INTERFACE)
  target_link_libraries(fw_gl_osmesa INTERFACE PkgConfig::OSMESA)
  pkg_check_modules(GLX REQUIRED IMPORTED_TARGET gl x11)
  add_library(fw_gl_glx INTERFACE)
  target_link_libraries(fw_gl_glx INTERFACE PkgConfig::GLX)
  pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
  add_library(fw_alsa INTERFACE)
  target_link_libraries(fw_alsa INTERFACE PkgConfig::ALSA Threads::Threads)
endif()

foreach(_t png oggz vorbis vorbisfile boost gl)
  add_library(fw::${_t} ALIAS fw_${_t})
endforeach()
if(NOT WIN32 AND NOT EMSCRIPTEN)
  add_library(fw::vorbisenc ALIAS fw_vorbisenc)
endif()
