/* A stand-in for a demonstration program, for the checkers' self-tests. It
   prints standin.expected and finishes as the programs do, reporting a
   failed write on standard error, unless STANDIN_FAULT names one fault to
   put in:
     bytes     prints a byte other than expected;
     stderr    also writes to standard error on success;
     status    exits 3 on success, and 0 after reporting a write error;
     message   words a write error otherwise;
     noferror  misses a write error that only the stream's indicator shows;
     early     checks its output before its last line only;
     kept      keeps a 100-byte block that a global points to at exit;
     lost      loses a 100-byte block;
     badread   reads a block after freeing it;
     undefined branches on a value it never set;
     stackreturn reads a local of a function that has returned.
   Built with STANDIN_COSTLY=n, it also spends n turns of a loop, a few
   instructions each, for the budget check. */
#include <err.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *Fault;
static void *volatile Kept;
static void *volatile Lost;

static int Is(const char *Name) { return Fault && strcmp(Fault, Name) == 0; }

static int *volatile Escaped;
static __attribute__((noinline)) void Escape(void) {
  int Local[4] = {1, 2, 3, 4};
  int *volatile Address = Local;
  Escaped = Address;
}

static void WriteError(int WithReason) {
  if (Is("message"))
    warnx("cannot write");
  else if (WithReason)
    warn("write error");
  else
    warnx("write error");
}

static int FinishOutput(void) {
  if (fflush(stdout) != 0) {
    WriteError(1);
    return Is("status") ? 0 : 1;
  }
  if (!Is("noferror") && ferror(stdout)) {
    WriteError(0);
    return Is("status") ? 0 : 1;
  }
  if (Is("stderr"))
    fputs("a word on standard error\n", stderr);
  return Is("status") ? 3 : 0;
}

static void Misuse(void) {
  if (Is("kept"))
    Kept = malloc(100);
  if (Is("lost")) {
    Lost = malloc(100);
    Lost = NULL;
  }
  if (Is("badread")) {
    int *volatile Block = malloc(sizeof(int));
    if (Block == NULL)
      errx(EXIT_FAILURE, "out of memory");
    *Block = 1;
    free(Block);
    if (*Block == 2)
      puts("never");
  }
  if (Is("undefined")) {
    int *volatile Block = malloc(sizeof(int));
    if (Block == NULL)
      errx(EXIT_FAILURE, "out of memory");
    if (*Block == 2)
      puts("never");
    free(Block);
  }
  if (Is("stackreturn")) {
    Escape();
    if (Escaped[1] == 5)
      puts("never");
  }
}

int main(void) {
  Fault = getenv("STANDIN_FAULT");
#ifdef STANDIN_COSTLY
  for (volatile int i = 0; i < STANDIN_COSTLY; i++)
    ;
#endif
  printf("stand-in %s\n", Is("bytes") ? "Output" : "output");
  int Early = Is("early") ? FinishOutput() : 0;
  printf("for the checkers\n");
  Misuse();
  return Is("early") ? Early : FinishOutput();
}
