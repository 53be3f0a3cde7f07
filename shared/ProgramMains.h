#ifndef PROGRAM_MAINS_H
#define PROGRAM_MAINS_H

// Each program's main, as program_mains (cmake/ProgramVariants.cmake)
// renames it in the library of the program's sources: <Program>Main. Each
// returns its main's exit status; LCSDemoMain keeps its table until the
// process exits, as LCSDemo does.

int ListDemoMain(void);
int LCSDemoMain(void);
int SumDemoMain(void);

#endif
