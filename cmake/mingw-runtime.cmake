# The Windows program's MinGW runtime, found where this compiler keeps it
# (the folder names its GCC version), and a Wine that finds those DLLs and
# Qt's: programs built here, the tests among them, run through it.
get_filename_component(QT_PREFIX ${Qt6_DIR}/../../.. ABSOLUTE)
set(MINGW_RUNTIME "")
set(folders ${QT_PREFIX}/bin)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
  endif()
  file(REAL_PATH "${found}" found)
  list(APPEND MINGW_RUNTIME ${found})
  get_filename_component(folder ${found} DIRECTORY)
  list(APPEND folders ${folder})
endforeach()
list(REMOVE_DUPLICATES folders)
list(TRANSFORM folders PREPEND "Z:")
list(JOIN folders ";" wine_path)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-with-runtime
     CONTENT "#!/bin/sh\nWINEPATH='${wine_path}' exec wine \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/wine-with-runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-with-runtime)
