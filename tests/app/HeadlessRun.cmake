# Runs the headless game twice with one seed: each run prints one line per second of game time,
# the two runs agree, and the data folder holds the log and a new profile.
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
    execute_process(COMMAND ${GAME} --headless --seconds 3 --seed 42 --data-dir ${WORK}/${run}
        OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run} RESULT_VARIABLE rc TIMEOUT 120)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "run ${run} exited with ${rc}\n${err_${run}}")
    endif()
    if(NOT EXISTS ${WORK}/${run}/engine.log)
        message(FATAL_ERROR "run ${run} left no engine log in its data folder")
    endif()
    if(NOT EXISTS ${WORK}/${run}/Save/GameDataNew.sav)
        message(FATAL_ERROR "run ${run} read the tables but left no profile in its data folder")
    endif()
endforeach()
string(REGEX MATCHALL "t=[0-9]+s frame=[0-9]+ objects=[0-9]+" lines "${out_a}")
list(LENGTH lines count)
if(NOT count EQUAL 3)
    message(FATAL_ERROR "expected three progress lines, got:\n${out_a}")
endif()
list(GET lines 0 first)
if(NOT first MATCHES "^t=1s frame=45 ")
    message(FATAL_ERROR "one second of game time is 45 frames, got: ${first}")
endif()
if(NOT out_a STREQUAL out_b)
    message(FATAL_ERROR "two runs with one seed differ:\n${out_a}\n---\n${out_b}")
endif()
execute_process(COMMAND ${GAME} --seconds nope RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 2)
    message(FATAL_ERROR "a bad option must exit with 2, got ${rc}")
endif()

# Numbers on the command line are read whole and strictly.
foreach(bad "0x2" " 2" "2 " "+2" "1e999" "inf" "nan" "0" "-1" "2s" "")
    execute_process(COMMAND ${GAME} --headless --seconds "${bad}" --data-dir ${WORK}/strict
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
    if(NOT rc EQUAL 2)
        message(FATAL_ERROR "--seconds '${bad}' must be refused with 2, got ${rc}")
    endif()
endforeach()
foreach(bad "0x2" " 2" "-1" "2.0" "18446744073709551616")
    execute_process(COMMAND ${GAME} --headless --seconds 1 --seed "${bad}" --data-dir ${WORK}/strict
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
    if(NOT rc EQUAL 2)
        message(FATAL_ERROR "--seed '${bad}' must be refused with 2, got ${rc}")
    endif()
endforeach()

# A run without a window has no last frame to write (the headless binary never has one), and a
# value that is an option is a forgotten value: both refused with 2 before anything runs.
foreach(args "--headless;--seconds;1;--screenshot;${WORK}/shot.png" "--seconds;1;--screenshot;${WORK}/shot.png"
        "--seconds;1;--data-dir;--headless")
    execute_process(COMMAND ${GAME} ${args} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
    if(NOT rc EQUAL 2 OR NOT err MATCHES "^--(screenshot needs a window|data-dir needs a value)")
        message(FATAL_ERROR "'${args}' must be refused with 2, got ${rc}\n${err}")
    endif()
    if(EXISTS ${WORK}/shot.png OR EXISTS ${CMAKE_CURRENT_BINARY_DIR}/--headless)
        message(FATAL_ERROR "'${args}' was refused but left a file behind")
    endif()
endforeach()

# A data folder that takes no file is refused at start (even for root, /proc takes none).
if(IS_DIRECTORY /proc/self)
    execute_process(COMMAND ${GAME} --headless --seconds 1 --data-dir /proc/self
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "Cannot write in the data folder")
        message(FATAL_ERROR "an unwritable data folder must be refused with 1, got ${rc}\n${err}")
    endif()
endif()

# A save folder that cannot be used ends the run with 3 and one line saying why, before any play.
file(MAKE_DIRECTORY ${WORK}/blocked)
file(WRITE ${WORK}/blocked/Save "a file where the save folder belongs")
execute_process(COMMAND ${GAME} --headless --seconds 3 --seed 1 --data-dir ${WORK}/blocked
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 3 OR NOT err MATCHES "The player's data was not kept: the save folder .*Save cannot be used")
    message(FATAL_ERROR "an unusable save folder must end the run with 3, got ${rc}\n${err}")
endif()
string(REGEX MATCHALL "The player's data was not kept" said "${err}")
list(LENGTH said times)
if(NOT times EQUAL 1)
    message(FATAL_ERROR "the unusable save folder must be said once, not ${times} times:\n${err}")
endif()
if(out MATCHES "t=3s")
    message(FATAL_ERROR "the run went on without a place to keep the profile:\n${out}")
endif()
