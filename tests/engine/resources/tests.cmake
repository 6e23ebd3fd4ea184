# The image tests write PNG fixtures of other layouts (grey, palette, 16 bit) with libpng directly.
target_link_libraries(${TEST_TARGET} PRIVATE PNG::PNG)
