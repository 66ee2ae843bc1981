# Run by CPack after it has written the package: recompresses the package's files with xz's
# largest window. The five plug-in binaries share their artwork, manual and most of their code;
# CPack's xz level has a window smaller than one binary and so stores every copy again, where a
# 64 MB window stores the shared bytes once (27 MB down to under 8 MB). Only the data member is
# replaced; the control member and the member order stay as CPack wrote them.
find_program(UMA_XZ xz REQUIRED)
find_program(UMA_AR ar REQUIRED)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  get_filename_component(work "${package}.recompress" ABSOLUTE)
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  execute_process(COMMAND "${UMA_AR}" x "${package}" data.tar.xz WORKING_DIRECTORY "${work}"
                  RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(NOT failed)
    execute_process(COMMAND "${UMA_XZ}" -dc data.tar.xz
                    COMMAND "${UMA_XZ}" -9 -T1 -c
                    OUTPUT_FILE data.tar.xz.new WORKING_DIRECTORY "${work}" RESULTS_VARIABLE results
                    ERROR_VARIABLE errors)
    set(failed 0)
    foreach(result IN LISTS results)
      if(NOT result EQUAL 0)
        set(failed "${result}")
      endif()
    endforeach()
  endif()
  if(NOT failed)
    file(RENAME "${work}/data.tar.xz.new" "${work}/data.tar.xz")
    # D: members get zero owners and times, so the same files give the same package.
    execute_process(COMMAND "${UMA_AR}" rD "${package}" data.tar.xz WORKING_DIRECTORY "${work}"
                    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  endif()
  file(REMOVE_RECURSE "${work}")
  if(failed)
    message(FATAL_ERROR "Recompressing ${package} failed (${failed}): ${errors}")
  endif()
endforeach()
