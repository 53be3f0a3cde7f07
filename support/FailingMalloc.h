#ifndef FAILING_MALLOC_H
#define FAILING_MALLOC_H

// Lets the next Successes calls to malloc succeed and makes the one after
// them return null; later calls succeed again. Only code linked with
// -Wl,--wrap=malloc is affected.
void FailMallocAfter(int Successes);

#endif
