# Gathers the program, the Qt and MinGW runtime it needs and the licences
# into STAGE, writes the NSIS script from TEMPLATE with one line for each
# file, and runs makensis. Run by the installer target in script mode.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/licenze)

# MINGW_RUNTIME: the runtime DLLs, "|" between them.
string(REPLACE "|" ";" mingw_runtime "${MINGW_RUNTIME}")
file(COPY ${PROGRAM} ${mingw_runtime} DESTINATION ${STAGE})
foreach(module Core Gui Widgets PrintSupport)
  file(COPY ${QT_PREFIX}/bin/Qt6${module}.dll DESTINATION ${STAGE})
endforeach()
file(COPY ${QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION ${STAGE}/plugins/platforms)
file(COPY ${QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll DESTINATION ${STAGE}/plugins/styles)
# The Italian translation of Qt's own texts that the Windows Qt carries.
file(COPY ${QT_PREFIX}/translations/qtbase_it.qm DESTINATION ${STAGE}/translations)
# Qt finds its plugins and translations beside the program.
file(WRITE ${STAGE}/qt.conf "[Paths]\r\nPrefix=.\r\nPlugins=plugins\r\nTranslations=translations\r\n")

file(COPY_FILE ${SOURCE_DIR}/LICENSE "${STAGE}/licenze/Vultero2 - GPL-3.0.txt")
file(COPY_FILE ${QT_PREFIX}/licenses/LGPL-3.0-only.txt "${STAGE}/licenze/Qt - LGPL-3.0.txt")
file(COPY_FILE ${QT_PREFIX}/licenses/GPL-3.0-only.txt "${STAGE}/licenze/Qt - GPL-3.0.txt")
file(COPY_FILE /usr/share/doc/gcc-mingw-w64-base/copyright
     "${STAGE}/licenze/MinGW-w64 GCC - GPL-3.0 con eccezione per le librerie di runtime.txt")

# One File line a file, and the same files removed again on uninstalling.
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(INSTALL_COMMANDS "")
set(UNINSTALL_COMMANDS "")
set(folders "")
set(current "")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(NOT folder STREQUAL current OR INSTALL_COMMANDS STREQUAL "")
    if(folder)
      string(APPEND INSTALL_COMMANDS "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
    else()
      string(APPEND INSTALL_COMMANDS "  SetOutPath \"$INSTDIR\"\n")
    endif()
    set(current "${folder}")
  endif()
  string(APPEND INSTALL_COMMANDS "  File \"${STAGE}/${file}\"\n")
  string(APPEND UNINSTALL_COMMANDS "  Delete \"$INSTDIR\\${windows_file}\"\n")
  while(folder)
    if(folder IN_LIST folders)
      break()
    endif()
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
# The deepest folders first.
list(SORT folders ORDER DESCENDING)
set(REMOVE_DIRECTORIES "")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND REMOVE_DIRECTORIES "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()

configure_file(${TEMPLATE} ${STAGE}/../installer.nsi @ONLY)
execute_process(COMMAND ${MAKENSIS} -V2 ${STAGE}/../installer.nsi RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "makensis failed")
endif()
