# The long game plays the scenes' own playthrough rows: their tables and gestures are built in here as well, and
# only the long game's tests are listed, so that theirs still run once, in their own folders.
file(GLOB LONG_GAME_ROWS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/process/playthrough_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/process/*_play_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/tuglet/playthrough_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/plinder/playthrough_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/ombrix/playthrough_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/zestrel/playthrough_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/zestrel/*_play_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/morvask/playthrough_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colouring/page_test.cpp)
target_sources(${TEST_TARGET} PRIVATE ${LONG_GAME_ROWS})
set(TEST_FILTER "LongGame.*")
