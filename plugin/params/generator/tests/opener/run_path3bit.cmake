# Runs the 3-bit path dialog opener on its script in a fresh folder and prints the exported table.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${OPENER} --data ${DATA} --script ${SCRIPT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the opener failed: ${status}")
endif()
file(STRINGS ${DATA}/path3bit.txt lines ENCODING UTF-8)
list(GET lines -1 last)
message("exported: ${last}")
