# Every build of a program's own sources other than the program itself:
# one function a variant, saying what it renames or reports, and why. Each
# makes the library Target of the sources that the program's
# add_demo_program lists, with the libraries the program links, built only
# when a target links it. The native tree makes its variants at its top,
# the explorer's tree its own; each is made once, where it is called.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/Demos.cmake)
set(DEMOS_SHARED_DIR ${DEMOS_SOURCE_DIR}/shared)
set(DEMOS_RECORDED_TABLE ${DEMOS_SOURCE_DIR}/explorer/src/RecordedTable.h)
set(DEMOS_CALL_COUNTER_DIR ${DEMOS_SOURCE_DIR}/tests/support)

# program_variant(Program Target Type Main): Program's sources as a library
# of Type, its main renamed Main, so that it links beside the program's
# other builds and beside a test's own main.
function(program_variant Program Target Type Main)
  get_target_property(Sources ${Program} SOURCES)
  get_target_property(Directory ${Program} SOURCE_DIR)
  get_target_property(Libraries ${Program} LINK_LIBRARIES)
  list(TRANSFORM Sources PREPEND ${Directory}/)
  add_library(${Target} ${Type} EXCLUDE_FROM_ALL ${Sources})
  target_compile_definitions(${Target} PRIVATE main=${Main})
  target_include_directories(${Target} PUBLIC ${Directory} ${DEMOS_SHARED_DIR})
  if(Libraries)
    target_link_libraries(${Target} PUBLIC ${Libraries})
  endif()
  demo_warnings(${Target})
endfunction()

# program_mains(Program Target): main renamed <Program>Main, declared in
# shared/ProgramMains.h, for the tests that run a main in-process, the
# tests and benchmarks of the program's functions, and the explorer's
# bindings.
function(program_mains Program Target)
  program_variant(${Program} ${Target} STATIC ${Program}Main)
endfunction()

# list_stepped(Target): ListDemo with its calls into the list module
# renamed Stepped<Name>, which the explorer's core (explorer/src/core/list_steps.cpp)
# defines, pausing a stepped run after each operation.
function(list_stepped Target)
  program_mains(ListDemo ${Target})
  foreach(Operation DLL_CreateNode DLL_DestroyNode DLL_AppendNode
          DLL_InsertAfter DLL_RemoveNode DLL_GetNodeAt DLL_GetNodeCount)
    target_compile_definitions(${Target} PRIVATE ${Operation}=Stepped${Operation})
  endforeach()
endfunction()

# sum_entries_reported(Target): SumDemo with each function entry reported
# to __cyg_profile_func_enter, which the native oracle wraps at link time,
# or, under Emscripten, to the bare hook the explorer's core counts (no
# address, which WebAssembly can't give cheaply). Optimised, the sum's
# recursion would become a loop (its recursive call is followed only by an
# addition), entered once: -fno-optimize-sibling-calls keeps each call a
# call, as the source writes it, so that the entries are its depth.
function(sum_entries_reported Target)
  program_mains(SumDemo ${Target})
  if(EMSCRIPTEN)
    target_compile_options(${Target} PRIVATE -finstrument-function-entry-bare)
  else()
    target_compile_options(${Target} PRIVATE -finstrument-functions)
  endif()
  target_compile_options(${Target} PRIVATE -fno-optimize-sibling-calls)
endfunction()

# lcs_entries_reported(Target): LCSDemo with each function entry reported,
# so that every call into LCS as compiled, inlined copies included, is
# counted. Natively to LCSCallCounter (tests/support), with the
# recursion's rule (lcs_model) to check the counts against; under
# Emscripten to the bare hook of the explorer's LCS module
# (explorer/src/lcs.cpp), optimised across files with it, so that counting
# costs an increment a call rather than a call (the browser tests check
# that every call is still counted).
function(lcs_entries_reported Target)
  program_mains(LCSDemo ${Target})
  if(EMSCRIPTEN)
    target_compile_options(${Target} PRIVATE -finstrument-function-entry-bare -flto)
  else()
    target_sources(${Target} PRIVATE ${DEMOS_CALL_COUNTER_DIR}/LCSCallCounter.cpp)
    target_compile_options(${Target} PRIVATE -finstrument-functions)
    target_include_directories(${Target} PUBLIC ${DEMOS_CALL_COUNTER_DIR})
    target_link_libraries(${Target} PUBLIC lcs_model)
  endif()
endfunction()

# RecordedTable.h, included ahead of LCSDC.cpp, makes its table's cells
# report each read and write; LCS_PrintTable, never called in such a
# build, would pass printf a cell.
function(table_recorded Target)
  target_compile_options(${Target} PRIVATE -include ${DEMOS_RECORDED_TABLE}
                         -Wno-format)
endfunction()

# lcs_table_recorded(Target): LCSDemo with its table recording each write,
# for the browser tests' oracle of how often LCS as compiled computed each
# cell (explorer/tests/recorder.cpp).
function(lcs_table_recorded Target)
  program_mains(LCSDemo ${Target})
  table_recorded(${Target})
endfunction()

# lcs_stepped(Target): LCSDemo for the explorer's stepper (explorer/src),
# main renamed LCSDemoSteppedMain (it links beside the other builds), its
# run reported as steps_recorded says, so that LCS's run is recorded as it
# was compiled. Object files, so that the hook and the instrumented LCS
# that calls it go into one archive and link in either order.
function(lcs_stepped Target)
  program_variant(LCSDemo ${Target} OBJECT LCSDemoSteppedMain)
  steps_recorded(${Target})
endfunction()

# steps_recorded(Target): Target's table recording each read and write and
# each entry into a function reported by the compiler, for the explorer's
# recorder (explorer/src/LCSRecorder.h): LCSDemo's stepped build, and the
# explorer's other two ways to its table. clang (and so Emscripten) reports
# entries bare, with no address; g++ with the function's address, to the
# hook that explorer/src picks to match.
function(steps_recorded Target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${Target} PRIVATE -finstrument-function-entry-bare)
  else()
    target_compile_options(${Target} PRIVATE -finstrument-functions)
  endif()
  table_recorded(${Target})
endfunction()

# calls_wrapped(Target Name...): a binding of the explorer (not a
# program's source) with its calls of each Name renamed Wrapped<Name>, for
# the page with wrapped answers (explorer/tests/wrapped_answers), whose
# wrappers alter each answer in a way a test can name. Renaming the calls
# wraps those calls alone: wasm-ld's --wrap would also wrap each recursive
# call, which WebAssembly makes through the symbol.
function(calls_wrapped Target)
  foreach(Name IN LISTS ARGN)
    target_compile_definitions(${Target} PRIVATE ${Name}=Wrapped${Name})
  endforeach()
endfunction()
