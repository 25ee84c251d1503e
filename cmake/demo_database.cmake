# Prepares the installed demo database, as "make demo" does before it starts
# swbox (demo/run.sh): royal92.ged is imported into a new database by
# swgedcom, run headless; when that gives no persons, make_demo_db writes its
# small database instead. Either way an FOPTIONS.DT4 with an empty data path
# goes beside it, so swbox started in a copy of the directory goes straight to
# its menu.
#
#   cmake -DSWGEDCOM=... -DMAKE_DEMO_DB=... -DGEDCOM=royal92.ged -DOUT=DIR
#         -P demo_database.cmake
foreach(var SWGEDCOM MAKE_DEMO_DB GEDCOM OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "demo_database.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
get_filename_component(work ${OUT} DIRECTORY)
set(answers ${work}/demo-import.keys)
set(log ${work}/demo-import.log)

# The import's answers: Add, Continue, the current directory, the file, the
# current directory for long notes, PAF 2.1, titles into the occupation field
# (so that a name is the person's own: "Victoria Hanover", not "Victoria
# Hanover Queen of England", whose last word the search takes as the
# surname), ready.
file(WRITE ${answers} "A\nC\n\nROYAL92.GED\n\n1\n3\nY\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${GEDCOM} ${OUT}/ROYAL92.GED)
execute_process(
  COMMAND ${SWGEDCOM}
  WORKING_DIRECTORY ${OUT}
  INPUT_FILE ${answers}
  OUTPUT_FILE ${log}
  ERROR_FILE ${log}
  RESULT_VARIABLE import_status)
# The GEDCOM copy and the import's report beside it are not part of the demo.
file(REMOVE ${OUT}/ROYAL92.GED ${OUT}/ROYAL92.LOG)

set(persons 0)
if(EXISTS ${OUT}/FAMLFILE.DT4)
  file(SIZE ${OUT}/FAMLFILE.DT4 persons)
endif()
if(persons GREATER 0)
  execute_process(COMMAND ${MAKE_DEMO_DB} ${OUT} --options-only RESULT_VARIABLE status)
else()
  message(STATUS "swgedcom did not import royal92.ged (status ${import_status}, see ${log}); "
                 "the demo database is the small one of make_demo_db")
  file(GLOB databases ${OUT}/*)
  if(databases)
    file(REMOVE ${databases})
  endif()
  execute_process(COMMAND ${MAKE_DEMO_DB} ${OUT} --options RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_demo_db failed with status ${status}")
endif()
