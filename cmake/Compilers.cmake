# Included before project(): a compiler that a preset names but the machine
# lacks is said plainly, with the Debian package that has it.
foreach(Language C CXX)
  set(Compiler "${CMAKE_${Language}_COMPILER}")
  if(Compiler AND NOT IS_ABSOLUTE "${Compiler}")
    find_program(Found_${Language}_COMPILER "${Compiler}")
    if(NOT Found_${Language}_COMPILER)
      set(Package "${Compiler}") # gcc, g++
      if(Compiler MATCHES "^clang")
        set(Package clang) # clang and clang++ alike
      endif()
      message(FATAL_ERROR "The compiler ${Compiler} is not installed "
        "(Debian: ${Package}).")
    endif()
  endif()
endforeach()
