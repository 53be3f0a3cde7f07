#include "FailingMalloc.h"

#include <stddef.h>

// The linker sends the wrapped objects' calls to malloc and calloc here, and
// makes __real_malloc and __real_calloc the true ones.
extern "C" void *__real_malloc(size_t Size);
extern "C" void *__real_calloc(size_t Count, size_t Size);
extern "C" void *__wrap_malloc(size_t Size);
extern "C" void *__wrap_calloc(size_t Count, size_t Size);

static int SuccessesLeft = -1; // negative: never fail

void FailMallocAfter(int Successes) { SuccessesLeft = Successes; }

// Returns true when the allocation being made is the one to fail.
static bool FailThisOne(void) {
  if (SuccessesLeft == 0) {
    SuccessesLeft = -1;
    return true;
  }
  if (SuccessesLeft > 0)
    SuccessesLeft--;
  return false;
}

void *__wrap_malloc(size_t Size) {
  return FailThisOne() ? nullptr : __real_malloc(Size);
}

void *__wrap_calloc(size_t Count, size_t Size) {
  return FailThisOne() ? nullptr : __real_calloc(Count, Size);
}
