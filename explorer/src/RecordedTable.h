// LCSDC.cpp's table once more, for a build that records the run. Included
// ahead of LCSDC.cpp (-include), it stands in for LCSDC.h: the same record
// and declarations, but each cell reports every write LCS makes to it, as it
// makes it, to LCSCellWritten, which the build's user defines. Each call of
// LCS writes its own cell [i][j] once, just before it returns, so the writes
// in order are the calls' returns in order.
#ifndef LCSDC_H
#define LCSDC_H

// Called after LCS writes Value into cell [i][j].
void LCSCellWritten(int i, int j, int Value);

// One cell: reads as its int, and a write is reported.
struct RecordedCell {
  int *Cell;
  int i, j;
  RecordedCell &operator=(int Value) {
    *Cell = Value;
    LCSCellWritten(i, j, Value);
    return *this;
  }
  operator int() const { return *Cell; }
};

// One row pointer, as Data[i] is: assigned a row, read as the row.
struct RecordedRow {
  int **Slot;
  int i;
  RecordedRow &operator=(int *Row) {
    *Slot = Row;
    return *this;
  }
  operator int *() const { return *Slot; }
  RecordedCell operator[](int j) const { return {*Slot + j, i, j}; }
};

// The array of row pointers, as Data is.
struct RecordedRows {
  int **Rows;
  RecordedRows &operator=(int **R) {
    Rows = R;
    return *this;
  }
  RecordedRow operator[](int i) const { return {Rows + i, i}; }
};

typedef struct structLCSTable {
  RecordedRows Data;
} LCSTable;

int LCS(const char *X, const char *Y, int i, int j, LCSTable *Table);
void LCS_PrintTable(LCSTable *Table, const char *X, const char *Y, int LEN_X,
                    int LEN_Y);

#endif
