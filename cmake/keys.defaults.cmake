# Development cipher keys (32 bytes each for AES-256). Never used by a release build.
set(LD_TABLE_KEY "dev-table-key-0123456789abcdefgh" CACHE STRING "AES-256 key of the designer tables (32 bytes)")
set(LD_SAVE_KEY "dev-save-key-0123456789abcdefghi" CACHE STRING "AES-256 key of the save file (32 bytes)")
foreach(key_var LD_TABLE_KEY LD_SAVE_KEY)
    string(LENGTH "${${key_var}}" key_len)
    if(NOT key_len EQUAL 32)
        message(FATAL_ERROR "${key_var} must be exactly 32 bytes long (it is ${key_len})")
    endif()
endforeach()
