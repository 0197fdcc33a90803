# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, so that
# std::thread and Qt's threads share one runtime).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MELDINA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MELDINA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MELDINA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MELDINA_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot (and from the prefixes the Qt
# toolchain adds); programs run at build time come from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MELDINA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
