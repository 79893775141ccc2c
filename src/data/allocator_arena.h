#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

// The C library gives each thread that allocates an arena of its own. Measured
// on a large file, every statement run on the database worker, in its own
// arena, took about 1.7 times as long as the same statement on the thread
// that started the program; with one arena for all threads the two take the
// same time. Call it first thing in main(), before any thread starts.
inline void useOneAllocatorArena()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}
