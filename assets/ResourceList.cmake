# Writes the Qt resource list of every file generators wrote into FOLDERS, each under PREFIX
# and its path in its folder without the extension:
#   cmake -DFOLDERS=<dir>[,<dir>...] -DQRC=<list.qrc> [-DPREFIX=</res>] [-DONLY=<TYPE>]
#         [-DSKIP=<TYPE>] [-DEXTRA=<file>] -P ResourceList.cmake
# ONLY takes the files of one type (the folder TYPE/) alone, SKIP leaves that type out, EXTRA
# adds a file under its own name. Folders that together hold nothing are an error, not an empty
# resource.
if(NOT PREFIX)
  set(PREFIX /)
endif()
string(REPLACE "," ";" folders "${FOLDERS}")
set(entries "")
set(count 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
  list(SORT files)
  foreach(file IN LISTS files)
    if((ONLY AND NOT file MATCHES "^${ONLY}/") OR (SKIP AND file MATCHES "^${SKIP}/"))
      continue()
    endif()
    string(REGEX REPLACE "\\.[^./]*$" "" alias "${file}")
    string(APPEND entries "    <file alias=\"${alias}\">${folder}/${file}</file>\n")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no files were generated in ${FOLDERS}")
endif()
if(EXTRA)
  get_filename_component(name ${EXTRA} NAME)
  string(APPEND entries "    <file alias=\"${name}\">${EXTRA}</file>\n")
endif()
file(WRITE ${QRC} "<RCC>\n  <qresource prefix=\"${PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
