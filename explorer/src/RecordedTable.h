// LCSDC.cpp's table once more, for a build that records the run. Included
// ahead of LCSDC.cpp (-include), it stands in for LCSDC.h: the same record
// and declarations, but each cell reports every write LCS makes to it, as it
// makes it, to LCSCellWritten, which the build's user defines. Each call of
// LCS writes its own cell [i][j] once, just before it returns, so the writes
// in order are the calls' returns in order.
//
// The record's tag is its own, so that this build's LCS and LCS_PrintTable
// are functions of their own, which can be linked beside the program's.
// The helpers below are never instrumented: in a build that reports function
// entries, the only entries LCS makes are its own calls.
#ifndef LCSDC_H
#define LCSDC_H

#define NOT_INSTRUMENTED __attribute__((no_instrument_function))

// Called after LCS writes Value into cell [i][j].
void LCSCellWritten(int i, int j, int Value);

// One cell: reads as its int, and a write is reported.
struct RecordedCell {
  int *Cell;
  int i, j;
  NOT_INSTRUMENTED RecordedCell &operator=(int Value) {
    *Cell = Value;
    LCSCellWritten(i, j, Value);
    return *this;
  }
  NOT_INSTRUMENTED operator int() const { return *Cell; }
};

// One row pointer, as Data[i] is: assigned a row, read as the row.
struct RecordedRow {
  int **Slot;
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
  int **Rows;
  NOT_INSTRUMENTED RecordedRows &operator=(int **R) {
    Rows = R;
    return *this;
  }
  NOT_INSTRUMENTED RecordedRow operator[](int i) const { return {Rows + i, i}; }
};

typedef struct structRecordedLCSTable {
  RecordedRows Data;
} LCSTable;

int LCS(const char *X, const char *Y, int i, int j, LCSTable *Table);
void LCS_PrintTable(LCSTable *Table, const char *X, const char *Y, int LEN_X,
                    int LEN_Y);

#endif
