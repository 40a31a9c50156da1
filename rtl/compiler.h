#pragma once
// What the code needs of a particular compiler, in one place: everything else
// is standard C++20. The project builds with GCC and Clang; another compiler
// gets the portable form (here: no format checking). The one piece that is
// particular to an instruction set, the byte search of lines and cells, lies
// in rtl/byte_search.h, with its portable form beside it.

// Marks a printf-style function so that the compiler checks its arguments
// against the format (formatIndex is the 1-based place of the format
// argument, firstChecked that of the first argument it formats).
#if defined(__GNUC__) || defined(__clang__)
#define RTL_PRINTF_FORMAT(formatIndex, firstChecked) __attribute__((__format__(__printf__, formatIndex, firstChecked)))
#else
#define RTL_PRINTF_FORMAT(formatIndex, firstChecked)
#endif

// Inlines a function wherever it is called, whatever the compiler judges of
// its size: for a small read whose result a call would hand back through
// memory.
#if defined(__GNUC__) || defined(__clang__)
#define RTL_ALWAYS_INLINE __attribute__((__always_inline__))
#else
#define RTL_ALWAYS_INLINE
#endif

// Asks the processor to fetch the memory at address ahead of its use.
#if defined(__GNUC__) || defined(__clang__)
#define RTL_PREFETCH(address) __builtin_prefetch(address)
#else
#define RTL_PREFETCH(address) ((void)(address))
#endif

// Set in a build with AddressSanitizer, which then reports a read of freed
// memory: code that lends out views of memory it reuses may hand out copies
// it frees instead, so that a view read too late is caught in that build.
#if defined(__SANITIZE_ADDRESS__)
#define RTL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RTL_ADDRESS_SANITIZER 1
#endif
#endif
