# The whole game headless with a stand-in player: the idle kills of map 1 come in, the boss fight
# starts from the boss button and is won (the idle map moves on to 2), or, with the player not
# firing, is lost when the road blocks fall (back on idle map 1).
file(REMOVE_RECURSE ${WORK})

function(play mode seconds seed out)
    execute_process(COMMAND ${GAME} --headless --autoplay ${mode} --seconds ${seconds} --seed ${seed}
        --data-dir ${WORK}/${mode} OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE rc TIMEOUT 900)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the ${mode} run exited with ${rc}\n${e}")
    endif()
    set(${out} "${o}" PARENT_SCOPE)
endfunction()

play(win 330 3 won)
string(FIND "${won}" "state=Boss map=1 " boss)
string(FIND "${won}" "state=Idle map=2 " next)
if(boss EQUAL -1 OR next EQUAL -1 OR next LESS boss)
    message(FATAL_ERROR "expected the boss fight of map 1 and then idle map 2:\n${won}")
endif()
string(REGEX MATCH "state=Idle map=1 [^\n]* kills=2[0-9]/30 " late "${won}")
string(FIND "${won}" "${late}" lateAt)
if(NOT late OR lateAt GREATER boss)
    message(FATAL_ERROR "the boss fight comes after the idle kills of map 1 near their 30:\n${won}")
endif()

play(lose 260 5 lost)
string(FIND "${lost}" "state=Boss map=1 " boss)
string(REGEX MATCH "state=Idle map=1 [^\n]* roadblock=0 " fallen "${lost}")
if(boss EQUAL -1 OR NOT fallen)
    message(FATAL_ERROR "expected the boss fight of map 1 lost with the road blocks down:\n${lost}")
endif()
string(FIND "${lost}" "${fallen}" at)
if(at LESS boss OR lost MATCHES "map=2 ")
    message(FATAL_ERROR "a lost fight goes back to idle map 1:\n${lost}")
endif()
