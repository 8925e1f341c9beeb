# Strict warnings for our own targets; Japanese literals must be explicit QStrings.
# CI builds with TAMO_WERROR=ON (./test.sh passes the environment variable of that name on), so a
# new warning fails there, while a local build only reports it.
option(TAMO_WERROR "Treat warnings in our own targets as errors" OFF)
function(tamo_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Woverloaded-virtual -Wsuggest-override)
  if(TAMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()
