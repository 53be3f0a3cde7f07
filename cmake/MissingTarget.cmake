# add_missing_target(Target Message): where what Target builds lacks a
# tool, a target that fails saying Message. The message is read from a file
# written here rather than given on the command line, so that Ninja, which
# shows a failed command's line, shows the message once.
function(add_missing_target Target Message)
  set(File ${CMAKE_CURRENT_BINARY_DIR}/${Target}.missing)
  file(WRITE ${File} "${Message}\n")
  add_custom_target(${Target} COMMAND ${CMAKE_COMMAND} -E cat ${File}
                    COMMAND ${CMAKE_COMMAND} -E false
                    COMMENT "What ${Target} needs" VERBATIM)
endfunction()
