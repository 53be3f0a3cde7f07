#ifndef TEST_ALLOCATOR_H
#define TEST_ALLOCATOR_H

// The heap as seen by code linked with -Wl,--wrap=malloc,--wrap=calloc,
// --wrap=free (the test_allocator library's link options). Code compiled
// elsewhere, such as the C++ runtime's operator new, is not affected.

// Lets the next Successes allocations through malloc or calloc succeed and
// makes the one after them return null; later ones succeed again. Both are
// wrapped because compilers may turn malloc followed by memset into calloc.
void FailMallocAfter(int Successes);

// Returns how many times free has been called so far.
long FreeCount(void);

// Returns the pointer most recently passed to free; null before the first.
void *LastFreed(void);

#endif
