#include "TestAllocator.h"

#include <stddef.h>

// The linker sends the wrapped objects' calls to malloc, calloc and free
// here, and makes __real_malloc, __real_calloc and __real_free the true ones.
extern "C" void *__real_malloc(size_t Size);
extern "C" void *__real_calloc(size_t Count, size_t Size);
extern "C" void __real_free(void *Block);
extern "C" void *__wrap_malloc(size_t Size);
extern "C" void *__wrap_calloc(size_t Count, size_t Size);
extern "C" void __wrap_free(void *Block);

static int SuccessesLeft = -1; // negative: never fail
static long Frees = 0;
static void *Freed = nullptr;

void FailMallocAfter(int Successes) { SuccessesLeft = Successes; }

long FreeCount(void) { return Frees; }

void *LastFreed(void) { return Freed; }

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

void __wrap_free(void *Block) {
  Frees++;
  Freed = Block;
  __real_free(Block);
}
