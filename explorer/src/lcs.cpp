// The LCS worker's module: LCSDC.cpp compiled unchanged (main renamed) with
// -finstrument-function-entry-bare, the recursion's rule, and the entry
// points the worker calls. Only these bindings are the explorer's.
#include <stdint.h>
#include <stdio.h>
#include <string>

#include "Export.h"
#include "LCSDC.h"
#include "LCSModel.h"

// Every entry into a function of LCSDC.cpp calls this hook. While the
// worker runs LCS, which calls nothing else of that file, the entries are
// the calls into LCS. Every 2^22 of them the page hears how far the run is.
static uint64_t Entries = 0;

EM_JS(void, ReportProgress, (double Calls), { Module.onProgress(Calls); });

extern "C" void __cyg_profile_func_enter_bare(void) {
  if ((++Entries & ((uint64_t{1} << 22) - 1)) == 0)
    ReportProgress(static_cast<double>(Entries));
}

// Returns a table of Rows x Columns cells, each set to Marker, laid out as
// LCSDemo lays out its own; owned by the caller, released by FreeTable.
EXPORT MarkedTable *NewTable(int Rows, int Columns, int Marker) {
  return new MarkedTable(Rows, Columns, Marker);
}

// Releases a table from NewTable.
EXPORT void FreeTable(MarkedTable *T) { delete T; }

// Returns row i of the table, its cells still the table's.
EXPORT int *TableRow(MarkedTable *T, int i) { return T->Cells[i].data(); }

// Returns LCS's result from the full lengths, run on the caller's table;
// *Calls gets the calls counted.
EXPORT int RunLCS(const char *X, const char *Y, int LEN_X, int LEN_Y,
                  MarkedTable *T, double *Calls) {
  Entries = 0;
  const int Result = LCS(X, Y, LEN_X, LEN_Y, &T->Table);
  *Calls = static_cast<double>(Entries);
  return Result;
}

// Prints the table as LCS_PrintTable does, and flushes it to the worker;
// hands out nothing.
EXPORT void PrintTable(MarkedTable *T, const char *X, const char *Y, int LEN_X,
                       int LEN_Y) {
  LCS_PrintTable(&T->Table, X, Y, LEN_X, LEN_Y);
  fflush(stdout);
}

// Returns the calls into LCS by the recursion's rule, and writes how many
// times the plain recursion computes each cell, row by row, into the
// caller's Out of (|X| + 1) x (|Y| + 1) doubles. Exact below 2^53.
EXPORT double VisitsOfCells(const char *X, const char *Y, double *Out) {
  const std::vector<std::vector<double>> V = VisitsByRule<double>(X, Y);
  for (const std::vector<double> &Row : V)
    for (double Cell : Row)
      *Out++ = Cell;
  return Total(V);
}
