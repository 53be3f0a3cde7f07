#ifndef RECURRENCE_SUM_H
#define RECURRENCE_SUM_H

// Returns the sum of the first SizeOfData elements of Data, by recursion on
// the tail: the tail's sum first, then the first element added, SizeOfData
// calls deep. Returns 0 and reads nothing when SizeOfData is 0 or less.
// The sum is an int and is not guarded against overflow.
int RecurrenceSum(const int *Data, int SizeOfData);

#endif
