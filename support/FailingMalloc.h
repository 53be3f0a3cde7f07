#ifndef FAILING_MALLOC_H
#define FAILING_MALLOC_H

// Lets the next Successes allocations through malloc or calloc succeed and
// makes the one after them return null; later ones succeed again. Only code
// linked with -Wl,--wrap=malloc,--wrap=calloc is affected. Both are wrapped
// because compilers may turn malloc followed by memset into calloc.
void FailMallocAfter(int Successes);

#endif
