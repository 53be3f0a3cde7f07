#ifndef LCS_STEP_H
#define LCS_STEP_H

// One step of a run of LCS, or of the explorer's other two ways to the same
// table, as a stepper plays it. What the step's frame is doing follows from
// i, j and the strings (LCSBranchOf, LCSStackAt in LCSSteps.h).

enum LCSStepKind {
  LCSStepCall,   // a call entered cell [i][j]
  LCSStepReturn, // the call at [i][j] wrote Value there and returned it
  LCSStepReuse,  // the call at [i][j] found Value computed and returned it
  LCSStepFill,   // cell [i][j] was filled with Value, no call made
};

struct LCSStep {
  int Kind;  // an LCSStepKind
  int i, j;  // the cell
  int Depth; // the frame's depth, 0 for the first call; 0 for a fill
  int Value; // what was written or returned; 0 for a call
  // The index in its run of a call step: for a call, its caller's (-1 for
  // the first call); for a return or a reuse, the call's that ends; -1 for
  // a fill. Following it from a step walks the stack outwards.
  int Parent;
};

#endif
