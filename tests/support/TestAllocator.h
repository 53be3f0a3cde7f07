#ifndef TEST_ALLOCATOR_H
#define TEST_ALLOCATOR_H

// The heap as seen by the objects linked into a test executable with
// -Wl,--wrap=malloc,--wrap=calloc,--wrap=free (the test_allocator library's
// link options): the test's own code, the code under test and GoogleTest's
// static library alike. Shared libraries, such as the C++ runtime behind
// operator new, keep the true functions.

// Lets the next Successes allocations through malloc or calloc succeed and
// makes the one after them return null; later ones succeed again. Both are
// wrapped because compilers may turn malloc followed by memset into calloc.
void FailMallocAfter(int Successes);

// Returns how many times free has been called so far.
long FreeCount(void);

// Returns the pointer most recently passed to free; null before the first.
void *LastFreed(void);

#endif
