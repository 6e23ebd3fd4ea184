# The long game plays the scenes' own playthrough rows: each scene's table and the gesture files beside it are built
# in here as well, and only the long game's tests and the pop-up tests that play a row of each scene are listed, so
# that theirs still run once, in their own folders.
file(GLOB LONG_GAME_ROWS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/*/playthrough_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chores/*/*_play_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colouring/page_test.cpp)
target_sources(${TEST_TARGET} PRIVATE ${LONG_GAME_ROWS})
set(TEST_FILTER "LongGame.*:PopupFingersTest.*")
