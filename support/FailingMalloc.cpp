#include "FailingMalloc.h"

#include <stddef.h>

// The linker sends the wrapped objects' calls to malloc here, and makes
// __real_malloc the true one.
extern "C" void *__real_malloc(size_t Size);
extern "C" void *__wrap_malloc(size_t Size);

static int SuccessesLeft = -1; // negative: never fail

void FailMallocAfter(int Successes) { SuccessesLeft = Successes; }

void *__wrap_malloc(size_t Size) {
  if (SuccessesLeft == 0) {
    SuccessesLeft = -1;
    return nullptr;
  }
  if (SuccessesLeft > 0)
    SuccessesLeft--;
  return __real_malloc(Size);
}
