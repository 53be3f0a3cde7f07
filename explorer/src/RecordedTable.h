// LCSDC.cpp's table once more, for a build that records the run. Included
// ahead of LCSDC.cpp (-include), or of the explorer's other ways to its
// table (LCSWays.cpp), it stands in for LCSDC.h: LCSDC.h's own
// declarations, but over a record whose cells report every write made to
// them, as it is made, to LCSCellWritten, and every read to LCSCellRead,
// both of which the build's user defines. Each call of LCS writes its own
// cell [i][j] once, just before it returns, so the writes in order are the
// calls' returns in order.
//
// LCSDC.h is included here with its record, LCS and LCS_PrintTable renamed
// (LCSDCTable, LCSDeclared, LCS_PrintTableDeclared: declared, never
// defined); this build's LCS and LCS_PrintTable are then declared with the
// types of those declarations, the record swapped for the recording one.
// So a change to LCSDC.h's declarations reaches this build as it is, and
// LCSDC.h's include guard keeps LCSDC.cpp's own #include from declaring
// them again. The record's tag is its own, so that this build's LCS and
// LCS_PrintTable are functions of their own, which can be linked beside the
// program's.
//
// The helpers below are never instrumented: in a build that reports
// function entries, the only entries LCS makes are its own calls.
#ifndef RECORDED_TABLE_H
#define RECORDED_TABLE_H

#define structLCSTable structLCSDCTable
#define LCSTable LCSDCTable
#define LCS LCSDeclared
#define LCS_PrintTable LCS_PrintTableDeclared
#include "LCSDC.h"
#undef LCS_PrintTable
#undef LCS
#undef LCSTable
#undef structLCSTable

#define NOT_INSTRUMENTED __attribute__((no_instrument_function))

// Called after Value is written into cell [i][j].
void LCSCellWritten(int i, int j, int Value);

// Called when cell [i][j] is read, holding Value.
void LCSCellRead(int i, int j, int Value);

// What LCSDC.h's Data is: row pointers, each to a row of cells.
using LCSRows = decltype(LCSDCTable::Data);

// One cell: reads as its int; a read and a write are reported.
struct RecordedCell {
  int *Cell;
  int i, j;
  NOT_INSTRUMENTED RecordedCell &operator=(int Value) {
    *Cell = Value;
    LCSCellWritten(i, j, Value);
    return *this;
  }
  NOT_INSTRUMENTED operator int() const {
    LCSCellRead(i, j, *Cell);
    return *Cell;
  }
};

// One row pointer, as Data[i] is: assigned a row, read as the row.
struct RecordedRow {
  LCSRows Slot;
  int i;
  NOT_INSTRUMENTED RecordedRow &operator=(int *Row) {
    *Slot = Row;
    return *this;
  }
  NOT_INSTRUMENTED operator int *() const { return *Slot; }
  NOT_INSTRUMENTED RecordedCell operator[](int j) const {
    return {*Slot + j, i, j};
  }
};

// The array of row pointers, as Data is.
struct RecordedRows {
  LCSRows Rows;
  NOT_INSTRUMENTED RecordedRows &operator=(LCSRows R) {
    Rows = R;
    return *this;
  }
  NOT_INSTRUMENTED RecordedRow operator[](int i) const { return {Rows + i, i}; }
};

typedef struct structRecordedLCSTable {
  RecordedRows Data;
} LCSTable;

// The type of a function of LCSDC.h's, with each pointer to its record
// made a pointer to the recording one.
template <typename T> struct RecordedArgument { using Type = T; };
template <> struct RecordedArgument<LCSDCTable *> { using Type = LCSTable *; };
template <typename F> struct WithRecordedTable;
template <typename R, typename... A> struct WithRecordedTable<R(A...)> {
  using Type = R(typename RecordedArgument<A>::Type...);
};

WithRecordedTable<decltype(LCSDeclared)>::Type LCS;
WithRecordedTable<decltype(LCS_PrintTableDeclared)>::Type LCS_PrintTable;

#endif
