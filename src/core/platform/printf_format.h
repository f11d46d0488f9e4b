#pragma once
// Marks a function that formats like printf, so that the compiler checks its calls. Our formatting is
// C99's on every system (on Windows MinGW's own stdio, not the C runtime's), which GCC names gnu_printf
// on MinGW, where plain printf means the runtime's older dialect.
#ifdef __MINGW32__
#define DSPTUNE_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#else
#define DSPTUNE_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#endif
