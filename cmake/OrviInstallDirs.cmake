# Where the install puts what is the project's own. The defaults suit any prefix; a
# distribution whose games live apart from other programs (Debian's /usr/games and
# /usr/share/games) sets the two game folders, and the program still finds its data relative
# to itself. Each may be relative to the prefix or absolute.
include(GNUInstallDirs)

set(ORVI_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Folder of the game's program")
set(ORVI_GAME_DATADIR ${CMAKE_INSTALL_DATADIR}/orvi3d CACHE STRING
    "Folder of the game's data: the language modules and their pages")
set(ORVI_SYSTEMD_UNITDIR lib/systemd/system CACHE STRING "Folder of the score server's unit")

foreach(dir GAME_BINDIR GAME_DATADIR)
  cmake_path(ABSOLUTE_PATH ORVI_${dir} BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} NORMALIZE
             OUTPUT_VARIABLE ORVI_FULL_${dir})
endforeach()
