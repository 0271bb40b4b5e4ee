# Writes the Qt resource list of every file a generator wrote into FOLDER, each under PREFIX and
# its path in FOLDER without the extension:
#   cmake -DFOLDER=<dir> -DPREFIX=</res> -DQRC=<list.qrc> -P ResourceList.cmake
# A generator that wrote nothing is an error, not an empty resource.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "no files were generated in ${FOLDER}")
endif()
set(entries "")
foreach(file IN LISTS files)
  string(REGEX REPLACE "\\.[^./]*$" "" alias "${file}")
  string(APPEND entries "    <file alias=\"${alias}\">${FOLDER}/${file}</file>\n")
endforeach()
file(WRITE ${QRC} "<RCC>\n  <qresource prefix=\"${PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
