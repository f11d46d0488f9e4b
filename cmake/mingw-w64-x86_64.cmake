# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads variant, which has
# std::thread). The executables carry libstdc++, libgcc and winpthread inside, so they run alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Windows 8 and later: CancelIoEx, WSAPoll, inet_pton, GetFinalPathNameByHandleW.
# C99 printf formatting from MinGW's own stdio, as on Linux.
add_compile_definitions(_WIN32_WINNT=0x0602 WIN32_LEAN_AND_MEAN NOMINMAX __USE_MINGW_ANSI_STDIO=1)
# Tests and checks run the executables under Wine.
find_program(DSPTUNE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(DSPTUNE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${DSPTUNE_WINE})
endif()
