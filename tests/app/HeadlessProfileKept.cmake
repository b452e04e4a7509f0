# The player's profile across runs of the real program: gold picked up since the last save is kept
# at quit, and a profile that cannot be read, with no backup, is kept aside with a status of 3.
file(REMOVE_RECURSE ${WORK})

# The gold of a status line ("... gold=25").
function(gold_of line out)
    if(NOT line MATCHES " gold=([0-9]+)")
        message(FATAL_ERROR "no gold in: ${line}")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# Seventeen seconds of seed 5: the last pickups landed after the last kill and the last spend,
# so only the quit saves them.
execute_process(COMMAND ${GAME} --headless --seconds 17 --seed 5 --autoplay win --data-dir ${WORK}/keep
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 240)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the first run exited with ${rc}\n${err}")
endif()
string(REGEX MATCHALL "t=[0-9]+s [^\n]*" lines "${out}")
list(GET lines -1 last)
gold_of("${last}" quitGold)
if(quitGold EQUAL 0)
    message(FATAL_ERROR "the first run picked up no gold:\n${out}")
endif()
execute_process(COMMAND ${GAME} --headless --seconds 3 --seed 5 --data-dir ${WORK}/keep
    OUTPUT_VARIABLE again ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT again MATCHES "t=3s [^\n]*")
    message(FATAL_ERROR "the second run exited with ${rc}\n${again}\n${err}")
endif()
gold_of("${CMAKE_MATCH_0}" restartGold)
if(NOT restartGold EQUAL quitGold)
    message(FATAL_ERROR "quit with ${quitGold} gold, restarted with ${restartGold}")
endif()

# An unreadable profile without a backup: a new profile is played, the old file is kept aside
# under the name the one line gives, and the run ends with 3. The next start plays it with 0.
file(WRITE ${WORK}/broken/Save/GameDataNew.sav "not a profile at all")
execute_process(COMMAND ${GAME} --headless --seconds 3 --seed 1 --data-dir ${WORK}/broken
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
set(said "The player's data was not kept: no readable profile was left; a new profile was started and the old files were kept as Save/GameDataNew.sav.unreadable\n")
string(FIND "${err}" "${said}" at)
if(NOT rc EQUAL 3 OR at EQUAL -1)
    message(FATAL_ERROR "an unreadable profile without a backup must end with 3 and its line, got ${rc}\n${err}")
endif()
file(READ ${WORK}/broken/Save/GameDataNew.sav.unreadable kept)
if(NOT kept STREQUAL "not a profile at all" OR NOT out MATCHES "t=3s")
    message(FATAL_ERROR "the unreadable profile was not kept aside, or the new one not played:\n${out}")
endif()
execute_process(COMMAND ${GAME} --headless --seconds 3 --seed 1 --data-dir ${WORK}/broken
    OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the new profile's next start must end with 0, got ${rc}\n${err}")
endif()
